#include "commands/markers.h"

#include <array>
#include <string_view>

#include "commands/refusal.h"
#include "line/board.h"

namespace tramdesk {
namespace {

// The joining code of each marker's track, in marker order.
constexpr std::array<std::string_view, kMarkerCount> kJoiningCodes = {"CT", "CT", "CT", "CT",
                                                                      "CP", "CP", "CP", "CP"};
constexpr std::uint8_t kJoiningMinutes = 1;

}  // namespace

bool runMarkerCommand(Game& game, Marker marker, MarkerAction action) {
  LineState& state = game.state;
  if (state.isBlank(trackOf(marker).back)) {
    showRefusal(game);
    return false;
  }
  const int i = static_cast<int>(marker);
  switch (action) {
    case MarkerAction::kPair:
      state.marker(marker) = PairState::kPaired;
      redrawMarker(game, marker);
      return true;
    case MarkerAction::kClear:
      state.marker(marker) = PairState::kSingle;
      redrawMarker(game, marker);
      return true;
    case MarkerAction::kCouple:
      // Refused only for want of room in the list: the marker is left alone.
      if (state.movements.isFull()) {
        showRefusal(game);
        return false;
      }
      state.movements.appendMovement({.from = placeOf(trackOf(marker).front),
                                      .to = kJoiningCodes[i],
                                      .minutesLeft = kJoiningMinutes,
                                      .pairState = PairState::kJoining,
                                      .run2 = ""});
      return true;
  }
  return false;
}

}  // namespace tramdesk

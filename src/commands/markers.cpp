#include "commands/markers.h"

#include <array>
#include <string_view>

#include "commands/refusal.h"
#include "line/board.h"

namespace tramdesk {
namespace {

// The joining code of each marker's track.
struct JoiningCode {
  Marker marker;
  std::string_view code;
};

constexpr std::array<JoiningCode, kMarkerCount> kJoiningCodes = {{
    {Marker::kWzT, "CT"},
    {Marker::kLmT, "CT"},
    {Marker::kRmT, "CT"},
    {Marker::kHzT, "CT"},
    {Marker::kHzP, "CP"},
    {Marker::kRmP, "CP"},
    {Marker::kLmP, "CP"},
    {Marker::kWzP, "CP"},
}};
static_assert(keyedInOrder(kJoiningCodes, &JoiningCode::marker));
constexpr std::uint8_t kJoiningMinutes = 1;

}  // namespace

bool runMarkerCommand(Game& game, Marker marker, MarkerAction action) {
  LineState& state = game.state;
  // A track being coupled takes no command until the coupling is done.
  if (state.isBlank(trackOf(marker).back) || state.marker(marker) == PairState::kJoining) {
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
      if (!state.movements.appendMovement({.from = placeOf(trackOf(marker).front),
                                           .to = kJoiningCodes[i].code,
                                           .minutesLeft = kJoiningMinutes,
                                           .pairState = PairState::kJoining,
                                           .run2 = ""})) {
        showRefusal(game);
        return false;
      }
      // Shown at once, so that the track is seen to be held until the step.
      state.marker(marker) = PairState::kJoining;
      redrawMarker(game, marker);
      return true;
  }
  return false;
}

}  // namespace tramdesk

#include "commands/markers.h"

#include "commands/refusal.h"
#include "line/board.h"
#include "line/movement_table.h"

namespace tramdesk {

bool runMarkerCommand(Game& game, Marker marker, MarkerAction action) {
  LineState& state = game.state;
  // A track being coupled takes no command until the coupling is done.
  if (state.isBlank(trackOf(marker).back) || state.marker(marker) == PairState::kJoining) {
    showRefusal(game);
    return false;
  }
  switch (action) {
    case MarkerAction::kPair:
      state.marker(marker) = PairState::kPaired;
      redrawMarker(game, marker);
      return true;
    case MarkerAction::kClear:
      state.marker(marker) = PairState::kSingle;
      redrawMarker(game, marker);
      return true;
    case MarkerAction::kCouple: {
      // Refused only for want of room in the list: the marker is left alone.
      const MovementRow* joining = joiningOf(marker);
      if (joining == nullptr ||
          !state.movements.appendMovement({.from = joining->from,
                                           .to = joining->to,
                                           .minutesLeft = joining->minutesSingle,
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
  }
  return false;
}

}  // namespace tramdesk

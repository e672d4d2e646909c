#include "commands/markers.h"

#include "commands/refusal.h"
#include "commands/routes.h"
#include "line/board.h"
#include "line/movement_table.h"

namespace tramdesk {

bool runMarkerCommand(Game& game, Marker marker, MarkerAction action) {
  LineState& state = game.state;
  // A track being coupled takes no command until the coupling is done.
  const Track& track = trackOf(marker);
  if (state.isBlank(track.back)) {
    return refuse(game, reason::kNoPair, {placeOf(track), trackName(track)});
  }
  if (state.marker(marker) == PairState::kJoining) {
    return refuse(game, reason::kCouplingUnderWay, {placeOf(track), trackName(track)});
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
      if (joining == nullptr) {
        return refuse(game, reason::kNoSuchCommand,
                      {placeOf(track), secondCodesOf(placeOf(track))});
      }
      if (!state.movements.appendMovement({.from = joining->from,
                                           .to = joining->to,
                                           .minutesLeft = joining->minutesSingle,
                                           .pairState = PairState::kJoining,
                                           .run2 = ""})) {
        return refuse(game, reason::kListFull, {MovementList::kCapacity});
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

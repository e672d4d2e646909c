// The pair marker commands over one track: both tests read the track's back
// cell and its marker; pairing and parting only redraw the marker, coupling
// appends the coupling's movement as well.
#include "commands/markers.h"

#include "commands/refusal.h"
#include "commands/routes.h"
#include "line/board.h"
#include "line/movement_table.h"

namespace tramdesk {

bool runMarkerCommand(Game& game, Marker marker, MarkerAction action) {
  LineState& state = game.state;
  const Track& track = trackOf(marker);
  if (state.isBlank(track.back)) {
    return refuse(game, reason::kNoPair, {track.place, track.name});
  }
  // A track being coupled takes no command until the coupling is done.
  if (state.marker(marker) == PairState::kCoupling) {
    return refuse(game, reason::kCouplingUnderWay, {track.place, track.name});
  }
  switch (action) {
    case MarkerAction::kPair:
      state.marker(marker) = PairState::kPaired;
      redrawMarker(game, marker);
      return true;
    case MarkerAction::kUnpair:
      state.marker(marker) = PairState::kSingle;
      redrawMarker(game, marker);
      return true;
    case MarkerAction::kCouple: {
      // Refused only for want of room in the list: the marker is left alone.
      const MovementRow* coupling = couplingOf(marker);
      if (coupling == nullptr) {
        return refuse(game, reason::kNoSuchCommand, {track.place, secondCodesOf(track.place)});
      }
      if (!state.movements.appendMovement({.from = coupling->from,
                                           .to = coupling->to,
                                           .minutesLeft = coupling->minutes.single,
                                           .pairState = PairState::kCoupling,
                                           .run2 = ""})) {
        return refuse(game, reason::kListFull, {MovementList::kCapacity});
      }
      // Shown at once, so that the track is seen to be held until the step.
      state.marker(marker) = PairState::kCoupling;
      redrawMarker(game, marker);
      return true;
    }
  }
  return false;
}

}  // namespace tramdesk

// Every through move is the move of its second leg tested in advance, then its
// first leg carried out as its own command. The second leg's section is tested
// but not taken: it is painted when the movement goes on, and a command that
// takes it from the other side meanwhile cancels the flag, so the tram stops
// halfway instead.
#include "commands/through.h"

#include "commands/admission.h"
#include "commands/moves.h"
#include "commands/refusal.h"
#include "line/paths.h"

namespace tramdesk {

bool moveThrough(Game& game, MovementKind firstKind) {
  LineState& state = game.state;
  const MovementRow& first = movementRow(firstKind);
  const MovementRow& second = secondLegOf(firstKind);
  const bool pair =
      first.sourceTrack && state.marker(first.sourceTrack->marker) != PairState::kSingle;

  // Room at the far end, and both cells of the place between, which the tram
  // passes through without stopping.
  CellSet room{second.destinationTrack->back, second.sourceTrack->front, second.sourceTrack->back};
  if (pair) room.add(second.destinationTrack->front);
  const CellSet between{second.sourceTrack->front, second.sourceTrack->back};
  if (!between.allBlankIn(state.cells)) return refuseNoGoingThrough(game, *second.sourceTrack);
  if (!room.allBlankIn(state.cells)) return refuseNoRoom(game, *second.destinationTrack);
  if (!isFree(game.screen, second.path->tested)) return refuseTakenSection(game, second);

  const bool carriedOut =
      first.sourceTrack ? moveOverSection(game, firstKind, room) : admit(game, room);
  if (!carriedOut) return false;
  state.movements.last().through = true;
  cancelOpposingThrough(state, second);
  return true;
}

}  // namespace tramdesk

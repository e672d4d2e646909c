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

bool moveThrough(Game& game, const ThroughMove& move) {
  LineState& state = game.state;
  const SectionMove& second = *move.second;
  const bool pair =
      move.first != nullptr && state.marker(move.first->source.marker) != PairState::kSingle;

  // Room at the far end, and both cells of the place between, which the tram
  // passes through without stopping.
  CellSet room{second.destination.back, second.source.front, second.source.back};
  if (pair) room.add(second.destination.front);
  if (!room.allBlankIn(state.cells) ||
      !isFree(game.screen, findPath(second.from, second.to)->tested)) {
    showRefusal(game);
    return false;
  }

  const bool carriedOut =
      move.first == nullptr ? admit(game, room) : moveOverSection(game, *move.first, room);
  if (!carriedOut) return false;
  state.movements.last().through = true;
  state.movements.cancelThrough(second.opposingFrom, second.opposingTo);
  return true;
}

}  // namespace tramdesk

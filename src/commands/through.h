// The through moves: a tram, or a pair, sent over two places in one command.
// The first leg is the ordinary command; the movement it appends carries the
// through flag and turns into the second leg when it reaches the place between.
#pragma once

#include "commands/moves.h"
#include "line/game.h"

namespace tramdesk {

// A through move is named by its first leg, the kind of movement it appends;
// the second is that leg's continuation in the movement table.
constexpr const MovementRow& secondLegOf(MovementKind first) {
  return movementRow(*movementRow(first).next.kind);
}

bool moveThrough(Game& game, MovementKind first);

// The handler of one row, for the routing table: the first leg's move, going
// on through the place it reaches.
template <MovementKind First>
bool throughCommand(Game& game) {
  static_assert(movementRow(First).next.kind.has_value());
  return moveThrough(game, First);
}

}  // namespace tramdesk

// The through moves: a tram, or a pair, sent over two places in one command.
// The first leg is the ordinary command; the movement it appends carries the
// through flag and turns into the second leg when it reaches the place between.
#pragma once

#include "commands/moves.h"
#include "line/game.h"

namespace tramdesk {

// Named by its first leg; the second is that leg's continuation in the
// movement table.
struct ThroughMove {
  MovementKind first;  // from WP, the admission
};

inline constexpr ThroughMove kWpToLm{MovementKind::kWpToWz};  // through WZ
inline constexpr ThroughMove kWzToRm{MovementKind::kWzToLm};  // via LM, track P
inline constexpr ThroughMove kLmToHz{MovementKind::kLmToRm};  // via RM, track P
inline constexpr ThroughMove kRmToWz{MovementKind::kRmToLm};  // via LM, track T
inline constexpr ThroughMove kHzToLm{MovementKind::kHzToRm};  // via RM, track T

// The leg a through move goes on with.
constexpr const MovementRow& secondLegOf(const ThroughMove& move) {
  return movementRow(*movementRow(move.first).next.kind);
}

bool moveThrough(Game& game, const ThroughMove& move);

// The handler of one row, for the routing table.
template <const ThroughMove& M>
bool throughCommand(Game& game) {
  return moveThrough(game, M);
}

}  // namespace tramdesk

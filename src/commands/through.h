// The through moves: a tram, or a pair, sent over two places in one command.
// The first leg is the ordinary command; the movement it appends carries the
// through flag and turns into the second leg when it reaches the place between.
#pragma once

#include <string_view>

#include "commands/moves.h"
#include "line/game.h"

namespace tramdesk {

struct ThroughMove {
  std::string_view from;
  const SectionMove* first;  // none from WP: the first leg is the admission
  const SectionMove* second;
};

inline constexpr ThroughMove kWpToLm{"WP", nullptr, &kWzToLm};   // through WZ
inline constexpr ThroughMove kWzToRm{"WZ", &kWzToLm, &kLmToRm};  // via LM, track P
inline constexpr ThroughMove kLmToHz{"LM", &kLmToRm, &kRmToHz};  // via RM, track P
inline constexpr ThroughMove kRmToWz{"RM", &kRmToLm, &kLmToWz};  // via LM, track T
inline constexpr ThroughMove kHzToLm{"HZ", &kHzToRm, &kRmToLm};  // via RM, track T

bool moveThrough(Game& game, const ThroughMove& move);

// The handler of one row, for the routing table.
template <const ThroughMove& M>
bool throughCommand(Game& game) {
  return moveThrough(game, M);
}

}  // namespace tramdesk

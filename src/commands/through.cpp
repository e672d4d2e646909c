// Every through move is the move of its second leg tested in advance, then its
// first leg carried out as its own command. The second leg's section is tested
// but not taken: it is painted when the movement goes on, and a command that
// takes it from the other side meanwhile cancels the flag, so the tram stops
// halfway instead.
#include "commands/through.h"

#include <string_view>

#include "commands/admission.h"
#include "commands/moves.h"
#include "commands/refusal.h"
#include "line/paths.h"

namespace tramdesk {
namespace {

constexpr std::string_view kEntry = "WP";

bool throughMove(Game& game, std::string_view from, std::string_view via, std::string_view to) {
  LineState& state = game.state;
  const SectionMove& second = sectionMove(via, to);
  const bool fromEntry = from == kEntry;
  const bool pair = !fromEntry && state.marker(sectionMove(from, via).source.marker) != kClear;

  // Room at the far end, and both cells of the place between, which the tram
  // passes through without stopping.
  CellSet room{second.destination.back, second.source.front, second.source.back};
  if (pair) room.add(second.destination.front);
  if (!room.allBlankIn(state.cells) || !isFree(game.screen, findPath(via, to)->tested)) {
    showRefusal(game);
    return false;
  }

  const bool carriedOut =
      fromEntry ? admit(game, room) : moveOverSection(game, sectionMove(from, via), room);
  if (!carriedOut) return false;
  state.movements.last().through = 1;
  state.movements.cancelThrough(second.opposingFrom, second.opposingTo);
  return true;
}

}  // namespace

bool admitThrough(Game& game) {
  return throughMove(game, "WP", "WZ", "LM");
}
bool throughWzToRm(Game& game) {
  return throughMove(game, "WZ", "LM", "RM");
}
bool throughLmToHz(Game& game) {
  return throughMove(game, "LM", "RM", "HZ");
}
bool throughRmToWz(Game& game) {
  return throughMove(game, "RM", "LM", "WZ");
}
bool throughHzToLm(Game& game) {
  return throughMove(game, "HZ", "RM", "LM");
}

}  // namespace tramdesk

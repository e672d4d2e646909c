// The moves that send a tram, or a pair, from where it stands to the next
// place: over the three single-track sections in both directions, out of the
// line at WT, into the terminal loop HP and out of it onto track T; and the
// technical car's moves into and out of its siding GT. Each one returns
// whether it was carried out, that is, whether it appended a movement.
#pragma once

#include <cstdint>
#include <string_view>

#include "line/game.h"
#include "movements/arrivals.h"

namespace tramdesk {

// One move over a single-track section. Its tested and painted characters are
// those of the path of the movement it starts.
struct SectionMove {
  std::string_view from;
  std::string_view to;
  Track source;
  Track destination;
  std::uint8_t minutesSingle;
  std::uint8_t minutesPaired;
  std::uint8_t minutesJoined;
  // Movements coming the other way that would go on into this section when
  // they arrive: they stop there instead.
  std::string_view opposingFrom;
  std::string_view opposingTo;
};

// `alsoBlank` is room that a command going on beyond this move needs: it is
// tested with this move's own room in the pass that counts trams under way.
bool moveOverSection(Game& game, const SectionMove& move, const CellSet& alsoBlank = {});
const SectionMove& sectionMove(std::string_view from, std::string_view to);

bool moveWzToLm(Game& game);
bool moveLmToWz(Game& game);
bool moveLmToRm(Game& game);
bool moveRmToLm(Game& game);
bool moveRmToHz(Game& game);
bool moveHzToRm(Game& game);
bool moveWzToWt(Game& game);
bool moveHzToHp(Game& game);
bool moveHpToHz(Game& game);
bool moveHzToGt(Game& game);
bool moveHpToGt(Game& game);
bool moveGtToHp(Game& game);

// The tests a command makes after all of its own: its room test once more with
// every tram under way counted as arrived, since two arrivals must never meet
// in one cell, and room in the movement list for one more movement.
template <typename RoomTest>
bool passesFinalTests(const LineState& state, RoomTest hasRoom) {
  return hasRoom(cellsAfterArrivals(state)) && !state.movements.isFull();
}

}  // namespace tramdesk

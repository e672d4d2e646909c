// The moves that send a tram, or a pair, from where it stands to the next
// place: over the three single-track sections in both directions, out of the
// line at WT, into the terminal loop HP and out of it onto track T; and the
// technical car's moves into and out of its siding GT. Each one returns
// whether it was carried out, that is, whether it appended a movement.
#pragma once

#include <cstdint>
#include <optional>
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

// One row per direction: from, to, source and destination tracks, minutes
// single / paired / joined, and the opposing movement whose through flag is
// cancelled.
inline constexpr SectionMove kWzToLm{"WZ", "LM", kWzTrackP, kLmTrackP, 2, 3, 2, "RM", "LM"};
inline constexpr SectionMove kLmToWz{"LM", "WZ", kLmTrackT, kWzTrackT, 2, 3, 2, "WP", "WZ"};
inline constexpr SectionMove kLmToRm{"LM", "RM", kLmTrackP, kRmTrackP, 7, 8, 7, "HZ", "RM"};
inline constexpr SectionMove kRmToLm{"RM", "LM", kRmTrackT, kLmTrackT, 7, 8, 7, "WZ", "LM"};
inline constexpr SectionMove kRmToHz{"RM", "HZ", kRmTrackP, kHzTrackP, 4, 5, 4, "HP", "HZ"};
// Slower out of HZ as a pair than alone, unlike every other section.
inline constexpr SectionMove kHzToRm{"HZ", "RM", kHzTrackT, kRmTrackT, 2, 5, 4, "LM", "RM"};

// `alsoBlank` is room that a command going on beyond this move needs: it is
// tested with this move's own room in the pass that counts trams under way.
bool moveOverSection(Game& game, const SectionMove& move, const CellSet& alsoBlank = {});

// The moves of one vehicle to a place with a single cell, or off the line:
// out at WT, into the loop, and the technical car's moves into and out of its
// siding. The cell it leaves (with the track whose back tram moves up, where
// there is one), the cell it goes to, minutes, and whether only the technical
// car may make it.
struct SingleMove {
  std::string_view from;
  std::string_view to;
  Cell source;
  std::optional<Track> sourceTrack;
  std::optional<Cell> destination;  // none: it leaves the line
  std::uint8_t minutes;
  bool technicalCarOnly;
};

// Nothing is tested on the exit track, so a tram may follow one still on its way out.
inline constexpr SingleMove kWzToWt{"WZ", "WT", Cell::kWzT1, kWzTrackT, std::nullopt, 2, false};
inline constexpr SingleMove kHzToHp{"HZ", "HP", Cell::kHzP1, kHzTrackP, Cell::kHp, 2, false};
inline constexpr SingleMove kHzToGt{"HZ", "GT", Cell::kHzP1, kHzTrackP, Cell::kGt, 2, true};
inline constexpr SingleMove kHpToGt{"HP", "GT", Cell::kHp, std::nullopt, Cell::kGt, 1, true};
inline constexpr SingleMove kGtToHp{"GT", "HP", Cell::kGt, std::nullopt, Cell::kHp, 1, true};

// Single vehicles only: a pair standing at the source has to be parted first.
bool moveSingle(Game& game, const SingleMove& move);

// The handler of one row, for the routing table.
template <const SectionMove& M>
bool sectionCommand(Game& game) {
  return moveOverSection(game, M);
}
template <const SingleMove& M>
bool singleCommand(Game& game) {
  return moveSingle(game, M);
}

// The tram turns in the loop and leaves it onto track T.
bool moveHpToHz(Game& game);

// The test a command makes after all of its own: its room test once more with
// every tram under way counted as arrived, since two arrivals must never meet
// in one cell. Room in the movement list is the append's own test.
template <typename RoomTest>
bool passesFinalTests(const LineState& state, RoomTest hasRoom) {
  return hasRoom(cellsAfterArrivals(state));
}

}  // namespace tramdesk

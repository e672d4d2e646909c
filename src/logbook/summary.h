// The few lines printed after the shift: the seed to play the day again,
// the minutes played, the points and trams by cause, the rating in words, the
// trams that cost most, what the bot scores on the same day and minutes, and
// how the shift stands in the record. Fits 80 columns, in the player's
// language.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "line/charges.h"
#include "logbook/shift_record.h"

namespace tramdesk {

struct ShiftFacts {
  std::uint32_t seed = 0;
  std::string command = "tramdesk";  // runs the game again, as the shell takes it
  unsigned minutesPlayed = 0;        // T, from 4.20
  bool rated = false;                // a tram was admitted
  unsigned penaltyPoints = 0;        // as the status line shows them
  int rating = 0;                    // 1 dismissed .. 6 excellent
  bool demo = false;                 // played by the demo to the end: not recorded
  bool replay = false;               // a journal played again to the end: not recorded
  // The clock the player took the desk at, from a demo or a replay; 0: none.
  unsigned takenOverAt = 0;
  int resumes = 0;              // times the shift was taken up after an interruption
  std::optional<unsigned> par;  // the bot's points on the same seed and minutes
  std::string day;              // "2026-12-26" for the day's shift of --daily
  std::vector<Charge> charges;
  std::array<std::uint16_t, kTramsPerDay> entryTimes{};
  bool utf8 = false;  // the locale can print the day's picture in block characters
};

// One tram's cost: named by its run and scheduled entry time.
struct TramCost {
  RunText run;
  std::uint16_t entryTime = 0;
  unsigned long points = 0;
  bool operator==(const TramCost&) const = default;
};

// The `count` trams that cost most, most first; equal costs in entry order.
std::vector<TramCost> costliestTrams(const ShiftFacts& facts, std::size_t count);

// The points charged in each hour of the clock from the start of play to
// the last minute played, first hour first.
std::vector<unsigned long> pointsByHour(const ShiftFacts& facts);

// The hours as a row of bars, one character each, the highest the worst
// hour's; an hour without points stands on the lowest. In block characters
// (UTF-8), or in ASCII.
std::string hourBars(const std::vector<unsigned long>& points, bool utf8);

// The command that runs this game again as it was started: `program` (argv[0])
// when it names a path, quoted for the shell where it needs it, or the name
// the shell found on PATH.
std::string replayCommand(std::string_view program);

// The standing is left out when the record was not read.
std::string shiftSummary(const ShiftFacts& facts, const Standing& standing);

}  // namespace tramdesk

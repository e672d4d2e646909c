// The day's timetable as data: blocks of entries with a fixed headway, and the
// entries each run serves. Times are minutes of the day, indices 1 to 50.
#include "timetable/timetables.h"

#include <array>
#include <cstdint>
#include <string_view>

#include "line/board.h"

namespace tramdesk {

namespace {

// Entries first..last run every `headway` minutes from `firstTime` on.
struct EntryBlock {
  std::uint8_t first;
  std::uint8_t last;
  std::uint16_t firstTime;
  std::uint16_t headway;
};

inline constexpr std::array<EntryBlock, 7> kEntryBlocks = {{
    {1, 3, 266, 16},
    {4, 15, 330, 16},
    {16, 22, 538, 32},
    {23, 38, 746, 16},
    {39, 48, 1018, 32},
    {49, 49, 1349, 0},
    {50, 50, 1410, 0},
}};

// The entries served by one run; 0 ends a shorter list.
struct RunEntries {
  std::string_view run;
  std::array<std::uint8_t, 9> entries;
};

inline constexpr std::array<RunEntries, kRuns> kRunEntries = {{
    {"27/1", {7, 15, 19, 24, 32, 39, 43, 47, 50}},
    {"27/2", {1, 8, 25, 33}},
    {"27/3", {2, 9, 16, 20, 26, 34, 40, 44, 48}},
    {"27/4", {3, 10, 27, 35}},
    {"27/5", {11, 17, 21, 28, 36, 41, 45, 49}},
    {"27/6", {4, 12, 29, 37}},
    {"27/7", {5, 13, 18, 22, 30, 38, 42, 46}},
    {"27/8", {6, 14, 23, 31}},
}};

inline constexpr std::array<std::string_view, kRuns> kTurnedRuns = {
    "<27/1", "<27/2", "<27/3", "<27/4", "<27/5", "<27/6", "<27/7", "<27/8",
};

// The loop departure and the exit arrival follow the entry by fixed minutes.

// 1-based position of `run` among `names`, 0 when it is none of them.
template <typename Names, typename Name>
int positionIn(const Names& names, const RunText& run, Name nameOf) {
  for (int i = 0; i < static_cast<int>(names.size()); ++i) {
    if (run == nameOf(names[i])) return i + 1;
  }
  return 0;
}

}  // namespace

void buildEntryTimetable(LineState& state) {
  for (const EntryBlock& block : kEntryBlocks) {
    for (int i = block.first; i <= block.last; ++i) {
      state.entryTimetable[i - 1].time =
          static_cast<std::uint16_t>(block.firstTime + block.headway * (i - block.first));
    }
  }
  for (const RunEntries& row : kRunEntries) {
    for (std::uint8_t i : row.entries) {
      if (i != 0) state.entryTimetable[i - 1].run = row.run;
    }
  }
  state.entryIndex = 1;
  state.incomingDelay = 0;
}

void buildLoopTimetable(LineState& state) {
  for (int i = 0; i < kTramsPerDay; ++i) {
    state.loopTimetable[i] =
        static_cast<std::uint16_t>(state.entryTimetable[i].time + kLoopAfterEntry);
  }
  state.loopIndex = 1;
}

void buildExitTimetable(LineState& state) {
  for (int i = 0; i < kTramsPerDay; ++i) {
    state.exitTimetable[i] =
        static_cast<std::uint16_t>(state.entryTimetable[i].time + kExitAfterEntry);
  }
  state.exitIndex = 1;
}

int runNumber(const RunText& run) {
  return positionIn(kRunEntries, run, [](const RunEntries& row) { return row.run; });
}

int turnedRunNumber(const RunText& run) {
  return positionIn(kTurnedRuns, run, [](std::string_view name) { return name; });
}

void setUpLine(Game& game) {
  buildEntryTimetable(game.state);
  buildLoopTimetable(game.state);
  buildExitTimetable(game.state);
  clearLine(game.state);
  drawBoard(game.screen);
}

}  // namespace tramdesk

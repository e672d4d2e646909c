/*
 * Checks the built entry, loop and exit timetables against values written out by hand, and the two
 * lookups that turn a run's text into its number. Three tests read a fully built state from one
 * helper; the index test dirties a state first and builds over it. Entry numbers are 1-based while
 * the arrays are 0-based, hence the shifts by one. A wrong block edge or run list shows up as a
 * mismatch with the literals.
 */
#include "timetable/timetables.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "line/line_state.h"

namespace tramdesk {
namespace {

// The entry timetable must be built first: the loop and exit builders add their fixed offsets to
// the entry times already in the state.
LineState builtTimetables() {
  LineState state;
  buildEntryTimetable(state);
  buildLoopTimetable(state);
  buildExitTimetable(state);
  return state;
}

TEST(Timetables, RowsOfTheDay) {
  struct Row {
    int index;
    const char* run;
    std::uint16_t entry;
  };
  // The block edges, the irregular last two entries and the gap at 5:14.
  const Row rows[] = {
      {1, "27/2", 266},   {2, "27/3", 282},   {3, "27/4", 298},   {4, "27/6", 330},
      {11, "27/5", 442},  {15, "27/1", 506},  {16, "27/3", 538},  {22, "27/7", 730},
      {23, "27/8", 746},  {38, "27/7", 986},  {39, "27/1", 1018}, {48, "27/3", 1306},
      {49, "27/5", 1349}, {50, "27/1", 1410},
  };
  const LineState state = builtTimetables();
  // Entry 15, for example, lies in the block from 4 on: 330 + 16 * (15 - 4) = 506, so its loop
  // time is 527 and its exit time 544.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.index);
    const EntryRecord& entry = state.entryTimetable[row.index - 1];
    EXPECT_EQ(entry.run, row.run);
    EXPECT_EQ(entry.time, row.entry);
    EXPECT_EQ(state.loopTimetable[row.index - 1], row.entry + 21);
    EXPECT_EQ(state.exitTimetable[row.index - 1], row.entry + 38);
  }
}

TEST(Timetables, EveryEntryHasOneRunAndTimesRise) {
  const LineState state = builtTimetables();
  int served[kRuns + 1] = {};
  for (int i = 0; i < kTramsPerDay; ++i) {
    SCOPED_TRACE(i + 1);
    const int run = runNumber(state.entryTimetable[i].run);
    EXPECT_NE(run, 0) << state.entryTimetable[i].run.str();
    ++served[run];
    if (i > 0) {
      EXPECT_GT(state.entryTimetable[i].time, state.entryTimetable[i - 1].time);
    }
  }
  // Slot 0 counts entries with an unknown run. The odd runs serve 9 + 9 + 8 + 8 and the even runs
  // 4 each, together the day's 50.
  const int expected[kRuns + 1] = {0, 9, 4, 9, 4, 8, 4, 8, 4};
  for (int run = 1; run <= kRuns; ++run) EXPECT_EQ(served[run], expected[run]) << "run " << run;
}

// Run numbers entry by entry, one block of the day per line: off peak (16 to
// 22 and 39 to 50) only the odd runs come.
TEST(Timetables, RunOfEveryEntry) {
  // The literals join into one string, so character i is the run of entry i + 1.
  const std::string runs =
      "234"
      "678123456781"
      "3571357"
      "8123456781234567"
      "1357135713"
      "5"
      "1";
  const LineState state = builtTimetables();
  ASSERT_EQ(runs.size(), static_cast<std::size_t>(kTramsPerDay));
  for (int i = 0; i < kTramsPerDay; ++i) {
    SCOPED_TRACE(i + 1);
    EXPECT_EQ(state.entryTimetable[i].run, std::string("27/") + runs[i]);
  }
}

TEST(Timetables, BuildingSetsTheIndicesAndTheIncomingDelay) {
  LineState state;
  state.entryIndex = 30;
  state.loopIndex = 20;
  state.exitIndex = 10;
  state.incomingDelay = 7;
  state.recordedDelay[2] = 4;
  buildEntryTimetable(state);
  buildLoopTimetable(state);
  buildExitTimetable(state);
  EXPECT_EQ(state.entryIndex, 1);
  EXPECT_EQ(state.loopIndex, 1);
  EXPECT_EQ(state.exitIndex, 1);
  EXPECT_EQ(state.incomingDelay, 0);
  EXPECT_EQ(state.recordedDelay[2], 4);  // a run's delay outlives the set-up
}

TEST(Timetables, RunNumbersMatchExactly) {
  struct Case {
    RunText text;
    int run;
    int turned;
  };
  const Case cases[] = {
      {"27/1", 1, 0},  {"27/8", 8, 0},  {"<27/1", 0, 1}, {"<27/8", 0, 8}, {"27/9", 0, 0},
      {"27/0", 0, 0},  {"27/1>", 0, 0}, {"<27/9", 0, 0}, {"TECH.", 0, 0}, {"", 0, 0},
      {"     ", 0, 0}, {"27/", 0, 0},   {"<27/", 0, 0},  {" 27/1", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("'" + c.text.str() + "'");
    EXPECT_EQ(runNumber(c.text), c.run);
    EXPECT_EQ(turnedRunNumber(c.text), c.turned);
  }
}

}  // namespace
}  // namespace tramdesk

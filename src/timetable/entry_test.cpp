/*
 * Checks what happens to a tram before and around its admission at WP: the arrival panel, the
 * approach notice with its log entry and bell, the charge for a tram left waiting, the delay
 * recorded for a run, and the draw of the next delay. The cases set entryIndex, incomingDelay and
 * the clock, from which the due time follows, then compare screen and state. The delay draw runs
 * on a scripted random source, so both its results and the draws it asks for can be compared.
 */
#include "timetable/entry.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "line/board.h"
#include "line_fixture.h"
#include "snapshot.h"
#include "timetable/timetables.h"

namespace tramdesk {
namespace {

const std::string kBlankPanelRow(20, ' ');

class EntryTest : public PlayStartFixture {};

TEST_F(EntryTest, NextArrivalPanel) {
  struct Case {
    std::uint8_t entryIndex;
    std::int8_t delay;
    std::string row19;
    std::string row20;
  };
  // The first row gives the scheduled time without the delay, so entry 1 reads 4.26 even when five
  // minutes late. At index 51 no tram is left, and the panel is blank although a delay of 7 is
  // still set.
  const Case cases[] = {
      {1, 0, "  4.26        27/2  ", "      O czasie      "},
      {1, 5, "  4.26        27/2  ", "  Opozniony 5 min.  "},
      {2, -2, "  4.42        27/3  ", "  2 min. wczesniej  "},
      {16, 12, "  8.58        27/3  ", "  Opozniony 12 min. "},
      {50, 0, " 23.30        27/1  ", "      O czasie      "},
      // Twenty characters take the cursor past the last row: the panel scrolls.
      {4, 117, "  Opozniony 117 min.", kBlankPanelRow},
      {51, 7, kBlankPanelRow, kBlankPanelRow},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.entryIndex));
    SetUp();
    state.entryIndex = 1;
    state.incomingDelay = -99;  // leaves a longer text for the next draw to clear
    showNextArrival(game);
    state.entryIndex = c.entryIndex;
    state.incomingDelay = c.delay;
    showNextArrival(game);
    EXPECT_EQ(row(1, 19), c.row19);
    EXPECT_EQ(row(1, 20), c.row20);
    for (int r = 19; r <= 20; ++r) {
      for (int column = 1; column <= 20; ++column) {
        ASSERT_EQ(screen.attributeAt(column, r), kCellAttribute) << column << "," << r;
      }
    }
    // Columns 21 to 80 beside the panel stay blank, also when a full row makes it scroll.
    EXPECT_EQ(row(21, 19, 60), std::string(60, ' '));
    EXPECT_EQ(screen.cursorColumn(), 1);
    EXPECT_EQ(screen.cursorRow(), 1);
    screen.moveCursor(80, 25);  // the whole screen is the window again
    EXPECT_EQ(screen.cursorRow(), 25);
    // An early delay is shown without its sign, but drawing must not change the stored value.
    EXPECT_EQ(state.incomingDelay, c.delay);
  }
}

TEST_F(EntryTest, ApproachNotice) {
  struct Case {
    const char* name;
    std::uint8_t entryIndex;
    std::int8_t delay;
    std::uint16_t clock;
    std::string notice;  // columns 1 to 20 of row 21
    std::uint8_t attribute;
    std::uint8_t signal;  // attribute of "WP" and its arrow
    std::uint32_t bells;
  };
  const std::string untouched(20, '#');
  // Entry 1 is scheduled at 4.26, minute 266. A delay of 3 makes it due at 269 and one of -2 at
  // 264; the green notice belongs to that minute alone, the red one to every later minute.
  const Case cases[] = {
      {"due", 1, 0, 266, "  Zblizyl sie do WZ ", kLightGreen, kOccupiedTrack, 0},
      {"waiting", 1, 0, 267, "    Stoi przed WZ   ", kLightRed, kFreeTrack, 1},
      {"long waiting", 1, 0, 400, "    Stoi przed WZ   ", kLightRed, kFreeTrack, 1},
      {"early", 1, 0, 265, untouched, kYellow, kFreeTrack, 0},
      {"due when late", 1, 3, 269, "  Zblizyl sie do WZ ", kLightGreen, kOccupiedTrack, 0},
      {"before a late due time", 1, 3, 268, untouched, kYellow, kFreeTrack, 0},
      {"due when early", 1, -2, 264, "  Zblizyl sie do WZ ", kLightGreen, kOccupiedTrack, 0},
      {"all admitted", 51, 0, 1400, untouched, kYellow, kFreeTrack, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    screen.moveCursor(1, kNoticeRow);
    // The row is filled in yellow on black and the background then turned to cyan. A notice must
    // therefore set black itself, and a call that writes nothing leaves both the filler and its
    // colour in place.
    screen.setTextColour(kYellow);
    screen.setBackground(kBlack);
    screen.write(untouched);
    screen.setBackground(kCyan);
    state.entryIndex = c.entryIndex;
    state.incomingDelay = c.delay;
    state.clock = c.clock;
    const std::uint32_t bells = screen.bellCount();
    const LineState before = state;
    showApproachNotice(game);
    EXPECT_EQ(row(1, kNoticeRow), c.notice);
    for (int column = 1; column <= 20; ++column) {
      ASSERT_EQ(screen.attributeAt(column, kNoticeRow), c.attribute) << "column " << column;
    }
    // The notice is exactly 20 columns wide, and the bell character sent before the waiting text
    // must not push it into column 21.
    EXPECT_EQ(screen.charAt(21, kNoticeRow), ' ');
    for (int column = 1; column <= 3; ++column) {
      EXPECT_EQ(screen.attributeAt(column, kEntryRow), c.signal) << "column " << column;
    }
    EXPECT_EQ(screen.attributeAt(4, kEntryRow), kFreeTrack);
    EXPECT_EQ(screen.bellCount() - bells, c.bells);
    // Apart from the message log the notice may change nothing in the state, so drawing it cannot
    // shift the due time or admit the tram.
    EXPECT_EQ(withoutLog(state), withoutLog(before));
    EXPECT_EQ(state.messageLog.messages.size(), c.notice == untouched ? 0u : 1u) << "logged";
  }
}

TEST_F(EntryTest, WaitingTramRingsAtEveryNotice) {
  // Four minutes past 266 the first tram is waiting. The log is keyed by entryIndex * 2 + 1 for a
  // waiting tram, which stays 3 over the calls, so only the first adds a message while each one
  // rings.
  state.clock = 270;
  showApproachNotice(game);
  showApproachNotice(game);
  showApproachNotice(game);
  EXPECT_EQ(state.messageLog.messages.size(), 1u) << "logged once";
  EXPECT_EQ(screen.bellCount(), 3u);
}

// The end of the shift charges the tram left waiting past its due time (the
// second tram, 27/3, due at 4.42 plus its delay), as admitting it would have.
TEST_F(EntryTest, TramLeftWaitingIsChargedAtTheEnd) {
  // The charge is the clock less the due time: with a delay of 4 the tram is due at 282 + 4 = 286,
  // and at 291 it has waited 5 minutes, taking 3 points to 8. In the saturating case 65000 + 1157
  // stops at 65535.
  const struct {
    const char* name;
    std::uint8_t shiftStarted;
    std::uint8_t entryIndex;
    std::int8_t delay;
    std::uint16_t clock;
    std::uint16_t points;
    std::uint16_t after;
  } cases[] = {
      {"waited 5 minutes", 1, 2, 0, 287, 3, 8},
      {"waited 5 minutes behind its delay", 1, 2, 4, 291, 3, 8},
      {"early tram waited from its due time", 1, 2, -3, 284, 0, 5},
      {"due in the last minute, not yet late", 1, 2, 0, 282, 3, 3},
      {"not due yet", 1, 2, 0, 270, 3, 3},
      {"no tram ever admitted", 0, 1, 0, 1439, 0, 0},
      {"all fifty admitted", 1, 51, 0, 1439, 9, 9},
      {"saturates", 1, 2, 0, 1439, 65000, 65535},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    state.shiftStarted = c.shiftStarted;
    state.entryIndex = c.entryIndex;
    state.incomingDelay = c.delay;
    state.clock = c.clock;
    state.penaltyPoints = c.points;
    // A charge is at least one minute, so below the ceiling the result is true exactly when the
    // total has changed.
    EXPECT_EQ(chargeWaitingTram(state), c.after != c.points);
    EXPECT_EQ(state.penaltyPoints, c.after);
  }
}

TEST_F(EntryTest, RecordRunDelay) {
  struct Case {
    RunText run;
    std::int8_t delay;
    std::int8_t delayAfter;
    std::array<std::int8_t, kRuns> recorded;
  };
  // The delay goes into the slot one below the run number, so 27/2 fills the second. 27/9, 27/2>
  // and TECH. yield no run number and leave all slots alone, yet a negative delay is raised to
  // zero for them too, as the -3 of 27/2> shows.
  const Case cases[] = {
      {"27/2", 5, 5, {9, 5, 9, 9, 9, 9, 9, 9}},  {"27/8", 0, 0, {9, 9, 9, 9, 9, 9, 9, 0}},
      {"27/2", -2, 0, {9, 0, 9, 9, 9, 9, 9, 9}}, {"27/2", -126, 0, {9, 0, 9, 9, 9, 9, 9, 9}},
      {"27/9", 5, 5, {9, 9, 9, 9, 9, 9, 9, 9}},  {"27/2>", -3, 0, {9, 9, 9, 9, 9, 9, 9, 9}},
      {"TECH.", 4, 4, {9, 9, 9, 9, 9, 9, 9, 9}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.run.str());
    // Filling with 9, which no case records, makes a write to a wrong slot visible.
    state.recordedDelay.fill(9);
    state.incomingDelay = c.delay;
    recordRunDelay(game, c.run);
    EXPECT_EQ(state.incomingDelay, c.delayAfter);
    EXPECT_EQ(state.recordedDelay, c.recorded);
  }
}

// A carried delay above the gap less four makes the tram follow the one before it: 13 over a gap
// of 16 with the longest follow of 6 gives 13 + 6 - 16 = 3. At 12 the delay is drawn afresh. The
// usual follow of 2 needs no second draw, so its script holds a single value.
TEST_F(EntryTest, DrawIncomingDelay) {
  struct Case {
    const char* name;
    std::uint8_t entryIndex;  // the tram the delay is drawn for
    std::int8_t carried;
    std::vector<std::uint32_t> script;
    std::vector<std::uint32_t> bounds;
    std::int8_t delay;
  };
  // Gaps: 16 before entry 2, 32 before entry 4, 43 before 49, 61 before 50.
  const Case cases[] = {
      {"carry-over, longest follow", 2, 13, {0, 4}, {2, 5}, 3},
      {"carry-over, shortest follow", 2, 13, {0, 0}, {2, 5}, -1},
      {"carry-over, usual follow", 2, 13, {1}, {2}, -1},
      {"gap minus four is fresh", 2, 12, {2, 1}, {5, 5}, 0},
      {"fresh late", 2, 0, {1, 15}, {5, 16}, 15},
      {"fresh late zero", 2, 0, {0, 0}, {5, 16}, 0},
      {"fresh on time", 2, 3, {4, 4}, {5, 5}, 0},
      {"fresh early", 2, 0, {2, 0, 2}, {5, 5, 3}, -2},
      {"fresh early by nothing", 2, 0, {3, 0, 0}, {5, 5, 3}, 0},
      {"carry-over over 32", 4, 30, {0, 4}, {2, 5}, 4},
      {"carry-over over 32, usual", 4, 30, {1}, {2}, 0},
      {"no carry-over at 28 of 32", 4, 28, {2, 1}, {5, 5}, 0},
      {"carry-over over 43", 49, 40, {1}, {2}, -1},
      {"no carry-over at 39 of 43", 49, 39, {2, 1}, {5, 5}, 0},
      {"carry-over over 61", 50, 58, {0, 2}, {2, 5}, 1},
      {"three digits", 2, 127, {0, 4}, {2, 5}, 117},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedRandom scripted;
    for (std::uint32_t v : c.script) scripted.script({v});
    Game g{state, screen, keyboard, scripted};
    g.state.entryIndex = c.entryIndex;
    g.state.incomingDelay = c.carried;
    drawIncomingDelay(g);
    // Comparing the bounds fixes the number and order of the draws as well as the outcome; an
    // extra or swapped draw would make a seed replay a different day.
    EXPECT_EQ(scripted.bounds, c.bounds);
    EXPECT_EQ(g.state.incomingDelay, c.delay);
  }
}

}  // namespace
}  // namespace tramdesk

#include "timetable/entry.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game_fixture.h"
#include "line/board.h"

namespace tramdesk {
namespace {

const std::string kBlankPanelRow(20, ' ');

class EntryTest : public GameFixture {
 protected:
  void SetUp() override {
    setUpLine(game);
    redrawBoard(game);
    state.clock = kPlayStartClock;
  }

  std::string row(int column, int row, int length = 20) const {
    return screen.textAt(column, row, length);
  }

  // Everything but row 23 of the store.
  std::vector<std::uint8_t> storeWithoutMessageRow() const {
    std::vector<std::uint8_t> bytes(screen.store().begin(), screen.store().end());
    const int first = (kMessageRow - 1) * kScreenColumns * 2;
    bytes.erase(bytes.begin() + first, bytes.begin() + first + kScreenColumns * 2);
    return bytes;
  }
};

TEST_F(EntryTest, NextArrivalPanel) {
  struct Case {
    std::uint8_t entryIndex;
    std::int8_t delay;
    std::string row19;
    std::string row20;
  };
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
    EXPECT_EQ(row(21, 19, 60), std::string(60, ' '));
    EXPECT_EQ(screen.cursorColumn(), 1);
    EXPECT_EQ(screen.cursorRow(), 1);
    screen.moveCursor(80, 25);  // the whole screen is the window again
    EXPECT_EQ(screen.cursorRow(), 25);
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
    EXPECT_EQ(screen.charAt(21, kNoticeRow), ' ');
    for (int column = 1; column <= 3; ++column) {
      EXPECT_EQ(screen.attributeAt(column, kEntryRow), c.signal) << "column " << column;
    }
    EXPECT_EQ(screen.attributeAt(4, kEntryRow), kFreeTrack);
    EXPECT_EQ(screen.bellCount() - bells, c.bells);
    EXPECT_EQ(state, before);
  }
}

TEST_F(EntryTest, WaitingTramRingsAtEveryNotice) {
  state.clock = 270;
  showApproachNotice(game);
  showApproachNotice(game);
  showApproachNotice(game);
  EXPECT_EQ(screen.bellCount(), 3u);
}

struct AdmitCase {
  const char* name;
  std::int8_t delay;
  std::uint16_t clock;
  std::uint8_t minutesLeft;
  std::string message;
  std::uint16_t points;
  std::int8_t recorded;  // of run 27/2
};

const AdmitCase kAdmitCases[] = {
    {"at the start of play", 0, 260, 8, "", 0, 0},
    {"ten minutes early", 0, 256, 12, "", 0, 0},
    {"on time", 0, 266, 2, "", 0, 0},
    {"late by three on a delay of five", 5, 274, 2, "Otrzymujesz 3 pkt kar. za opoznienie tramwaju",
     3, 8},
    {"due early", -2, 264, 2, "", 0, 0},
    {"early on an early tram", -2, 260, 6, "", 0, 0},
    {"lateness past eight bits", 0, 396, 2, "Otrzymujesz 130 pkt kar. za opoznienie tramwaju", 130,
     0},
};

TEST_F(EntryTest, AdmitSendsTheTramToWz) {
  for (const AdmitCase& c : kAdmitCases) {
    SCOPED_TRACE(c.name);
    SetUp();
    random.bounds.clear();
    state.incomingDelay = c.delay;
    state.clock = c.clock;
    state.penaltyPoints = 4;
    state.recordedDelay[1] = 99;
    screen.moveCursor(1, kMessageRow);
    screen.write(std::string(60, '#'));
    screen.moveCursor(1, kNoticeRow);
    screen.write("    Stoi przed WZ   ");

    const std::string status = row(43, kStatusRow, 38);

    ASSERT_TRUE(admit(game));

    // The main loop shows the new points after the command, not admit.
    EXPECT_EQ(row(43, kStatusRow, 38), status);
    ASSERT_EQ(state.movements.count(), 1);
    EXPECT_EQ(state.movements.at(1),
              (Movement{"WP", "WZ", c.minutesLeft, 0, "27/2", kBlankCell, 0}));
    EXPECT_EQ(state.penaltyPoints, 4 + c.points);
    EXPECT_EQ(state.recordedDelay[1], c.recorded);
    EXPECT_EQ(state.shiftStarted, 1);
    EXPECT_EQ(state.entryIndex, 2);
    const std::string shown = c.message.empty() ? std::string(60, '#') : c.message;
    EXPECT_EQ(row(1, kMessageRow, static_cast<int>(shown.size())), shown);
    for (int column = 1; column <= static_cast<int>(c.message.size()); ++column) {
      ASSERT_EQ(screen.attributeAt(column, kMessageRow) % 16, kLightRed) << "column " << column;
    }
    for (int column = 1; column <= 4; ++column) {
      EXPECT_EQ(screen.attributeAt(column, kEntryRow), kOccupiedTrack) << "column " << column;
    }
    EXPECT_EQ(screen.attributeAt(5, kEntryRow), kCellAttribute);
    EXPECT_EQ(row(1, kNoticeRow), kBlankPanelRow);
    EXPECT_EQ(row(1, 19), "  4.42        27/3  ");
    // The next tram's delay is drawn fresh: with every draw 0 it is late 0.
    EXPECT_EQ(random.bounds, (std::vector<std::uint32_t>{5, 16}));
    EXPECT_EQ(state.incomingDelay, 0);
    EXPECT_EQ(row(1, 20), "      O czasie      ");
  }
}

TEST_F(EntryTest, LateAdmissionCarriesTheLatenessToTheNextDraw) {
  // Admitted 13 minutes after 4:26: 13 > 16 - 4, so the next tram runs behind it.
  state.clock = 279;
  random.script({1});
  ASSERT_TRUE(admit(game));
  EXPECT_EQ(state.recordedDelay[1], 13);
  EXPECT_EQ(random.bounds, (std::vector<std::uint32_t>{2}));
  EXPECT_EQ(state.incomingDelay, 13 + 2 - 16);
  EXPECT_EQ(row(1, 20), "  1 min. wczesniej  ");
}

TEST_F(EntryTest, LatenessPointsSaturate) {
  state.penaltyPoints = 65500;
  state.clock = 396;  // 130 minutes after 4:26
  ASSERT_TRUE(admit(game));
  EXPECT_EQ(state.penaltyPoints, 65535);
}

TEST_F(EntryTest, TwoTramsMayBeOnTheirWayToWz) {
  state.clock = 266;
  ASSERT_TRUE(admit(game));
  state.clock = 272;  // the second tram, 4:42, may come ten minutes early
  ASSERT_TRUE(admit(game));
  ASSERT_EQ(state.movements.count(), 2);
  EXPECT_EQ(state.movements.at(2).run, "27/3");
  EXPECT_EQ(state.movements.at(2).minutesLeft, 12);
}

TEST_F(EntryTest, FiftiethAdmissionDrawsNothingAndEmptiesThePanel) {
  state.entryIndex = 50;
  state.clock = 1410;
  ASSERT_TRUE(admit(game));
  EXPECT_EQ(state.entryIndex, kAllAdmitted);
  EXPECT_TRUE(random.bounds.empty());
  EXPECT_EQ(row(1, 19), kBlankPanelRow);
  EXPECT_EQ(row(1, 20), kBlankPanelRow);
  EXPECT_EQ(state.movements.at(1).run, "27/1");
}

TEST_F(EntryTest, RefusedAdmissionChangesNothing) {
  struct Case {
    const char* name;
    std::function<void(LineState&)> given;
    std::string message;
  };
  const std::string refusal = "To nie jest mozliwe";
  const std::string early = "Jest zbyt wczesnie - ponad 10 minut";
  auto fillList = [](LineState& s) {
    while (!s.movements.isFull())
      s.movements.appendMovement("LM", "RM", 3, 0, "27/5", 0, kBlankCell);
  };
  const Case cases[] = {
      {"eleven minutes early", [](LineState& s) { s.clock = 255; }, early},
      {"early on a late tram",
       [](LineState& s) {
         s.incomingDelay = 20;
         s.clock = 275;
       },
       early},
      {"WZ-P2 taken for a waiting tram",
       [](LineState& s) {
         s.clock = 300;
         s.cell(Cell::kWzP1) = "27/8>";
         s.cell(Cell::kWzP2) = "27/7>";
       },
       refusal},
      {"WZ-P2 taken beats too early",
       [](LineState& s) {
         s.clock = 250;
         s.cell(Cell::kWzP2) = "27/7>";
       },
       refusal},
      {"a tram on its way fills the last room",
       [](LineState& s) {
         s.clock = 266;
         s.cell(Cell::kWzP1) = "27/8>";
         s.movements.appendMovement("WP", "WZ", 2, 0, "27/1", 0, kBlankCell);
       },
       refusal},
      {"too early beats a tram on its way",
       [](LineState& s) {
         s.clock = 250;
         s.cell(Cell::kWzP1) = "27/8>";
         s.movements.appendMovement("WP", "WZ", 2, 0, "27/1", 0, kBlankCell);
       },
       early},
      {"movement list full",
       [&](LineState& s) {
         s.clock = 266;
         fillList(s);
       },
       refusal},
      {"too early beats a full list",
       [&](LineState& s) {
         s.clock = 250;
         fillList(s);
       },
       early},
      {"all fifty admitted",
       [](LineState& s) {
         s.entryIndex = kAllAdmitted;
         s.clock = 1420;
       },
       refusal},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    random.bounds.clear();
    c.given(state);
    screen.moveCursor(1, kPromptRow);
    const LineState before = state;
    const auto store = storeWithoutMessageRow();
    EXPECT_FALSE(admit(game));
    EXPECT_EQ(row(1, kMessageRow, static_cast<int>(c.message.size()) + 1), c.message + " ");
    EXPECT_EQ(screen.attributeAt(1, kMessageRow) % 16, kLightRed);
    EXPECT_EQ(state, before);
    EXPECT_EQ(storeWithoutMessageRow(), store);
    EXPECT_TRUE(random.bounds.empty());
  }
}

TEST_F(EntryTest, RecordRunDelay) {
  struct Case {
    RunText run;
    std::int8_t delay;
    std::int8_t delayAfter;
    std::array<std::int8_t, kRuns> recorded;
  };
  const Case cases[] = {
      {"27/2", 5, 5, {9, 5, 9, 9, 9, 9, 9, 9}},  {"27/8", 0, 0, {9, 9, 9, 9, 9, 9, 9, 0}},
      {"27/2", -2, 0, {9, 0, 9, 9, 9, 9, 9, 9}}, {"27/2", -126, 0, {9, 0, 9, 9, 9, 9, 9, 9}},
      {"27/9", 5, 5, {9, 9, 9, 9, 9, 9, 9, 9}},  {"27/2>", -3, 0, {9, 9, 9, 9, 9, 9, 9, 9}},
      {"TECH.", 4, 4, {9, 9, 9, 9, 9, 9, 9, 9}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.run.str());
    state.recordedDelay.fill(9);
    state.incomingDelay = c.delay;
    recordRunDelay(game, c.run);
    EXPECT_EQ(state.incomingDelay, c.delayAfter);
    EXPECT_EQ(state.recordedDelay, c.recorded);
  }
}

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
    EXPECT_EQ(scripted.bounds, c.bounds);
    EXPECT_EQ(g.state.incomingDelay, c.delay);
  }
}

}  // namespace
}  // namespace tramdesk

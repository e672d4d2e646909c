/*
 * Exercises admit by setting the clock, the incoming delay and the cells by hand, calling it
 * directly, and reading back the movement list, points, logs and screen. Accepted admissions are
 * followed through to the draw of the next tram's delay and the arrival panel. Refused ones are
 * compared with copies of the state and screen taken just before the call. No minute step runs
 * here, so time passes only when a test sets the clock, and a movement stays in the list once
 * appended. Tests that loop over cases call SetUp themselves so that one case does not start from
 * the last one's line.
 */
#include "commands/admission.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "line/board.h"
#include "line_fixture.h"
#include "snapshot.h"
#include "timetable/timetables.h"

namespace tramdesk {
namespace {

const std::string kBlankPanelRow(20, ' ');

class AdmissionTest : public PlayStartFixture {
 protected:
  // Everything but row 23 of the store.
  std::vector<std::uint8_t> storeWithoutMessageRow() const {
    // The store holds two bytes for a screen position, and rows count from 1, hence the minus one
    // and the factor of two below.
    std::vector<std::uint8_t> bytes(screen.store().begin(), screen.store().end());
    const int first = (kMessageRow - 1) * kScreenColumns * 2;
    bytes.erase(bytes.begin() + first, bytes.begin() + first + kScreenColumns * 2);
    return bytes;
  }
};

struct AdmitCase {
  const char* name;
  std::int8_t delay;
  std::uint16_t clock;
  // The wait until the due time plus the entry run of 2: at 260 for a tram due at 266 that is 6 +
  // 2 = 8. A late tram has only the 2.
  std::uint8_t minutesLeft;
  // Empty means that the message row must stay as it was.
  std::string message;
  std::uint16_t points;
  std::int8_t recorded;  // of run 27/2
};

// The due time is 266 plus the delay. With a delay of 5 it is 271, so 274 is late by 3 and the
// tram enters with 5 + 3 = 8. A tram running early is recorded as 0. In the last row 130 points
// are charged in full, while the delay, kept in eight signed bits, wraps to -126 and is also
// recorded as 0.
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

TEST_F(AdmissionTest, AdmitSendsTheTramToWz) {
  for (const AdmitCase& c : kAdmitCases) {
    SCOPED_TRACE(c.name);
    SetUp();
    // Emptied so that the check of the bounds below sees only the draws made by this admission.
    random.bounds.clear();
    state.incomingDelay = c.delay;
    state.clock = c.clock;
    // Starts above zero to show that the charge is added to the points, not stored over them.
    state.penaltyPoints = 4;
    // A value no case expects, so that a recorded 0 proves the entry was written.
    state.recordedDelay[1] = 99;
    screen.moveCursor(1, kMessageRow);
    // Filler that shows whether the message row was touched: without lateness it must survive.
    screen.write(std::string(60, '#'));
    screen.moveCursor(1, kNoticeRow);
    screen.write("    Stoi przed WZ   ");

    const std::string status = row(43, kStatusRow, 38);

    ASSERT_TRUE(admit(game));

    // The main loop shows the new points after the command, not admit.
    EXPECT_EQ(row(43, kStatusRow, 38), status);
    ASSERT_EQ(state.movements.count(), 1);
    EXPECT_EQ(state.movements.at(1),
              (Movement{.from = "WP", .to = "WZ", .minutesLeft = c.minutesLeft, .run = "27/2"}));
    EXPECT_EQ(state.penaltyPoints, 4 + c.points);
    EXPECT_EQ(state.recordedDelay[1], c.recorded);
    // Logged for the report: against its own entry, 4.26.
    std::vector<Charge> charged;
    if (c.points > 0) {
      // The 266 is the timetable's time without the delay, so the tram due at 271 is still logged
      // against 266. The last number is the total after the charge.
      charged.push_back(Charge{c.clock, ChargeCause::kLateAdmission, "27/2", 1, 1, 266, c.clock,
                               c.points, static_cast<std::uint16_t>(4 + c.points)});
    }
    EXPECT_EQ(state.chargeLog.charges, charged);
    EXPECT_EQ(state.chargeLog.admittedAs[1], 1);
    EXPECT_EQ(state.shiftStarted, 1);
    EXPECT_EQ(state.entryIndex, 2);
    const std::string shown = c.message.empty() ? std::string(60, '#') : c.message;
    EXPECT_EQ(row(1, kMessageRow, static_cast<int>(shown.size())), shown);
    for (int column = 1; column <= static_cast<int>(c.message.size()); ++column) {
      // Modulo 16 keeps the low four bits, so the upper bits of the attribute are not tested.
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

TEST_F(AdmissionTest, LateAdmissionCarriesTheLatenessToTheNextDraw) {
  // Admitted 13 minutes after 4:26: 13 > 16 - 4, so the next tram runs behind it.
  state.clock = 279;
  random.script({1});
  ASSERT_TRUE(admit(game));
  EXPECT_EQ(state.recordedDelay[1], 13);
  EXPECT_EQ(random.bounds, (std::vector<std::uint32_t>{2}));
  // Gives -1, which the panel shows as one minute early.
  EXPECT_EQ(state.incomingDelay, 13 + 2 - 16);
  EXPECT_EQ(row(1, 20), "  1 min. wczesniej  ");
}

TEST_F(AdmissionTest, LatenessPointsSaturate) {
  state.penaltyPoints = 65500;
  state.clock = 396;  // 130 minutes after 4:26
  ASSERT_TRUE(admit(game));
  // 65500 + 130 is 65630, beyond sixteen bits; a plain addition would wrap round to 94.
  EXPECT_EQ(state.penaltyPoints, 65535);
}

TEST_F(AdmissionTest, TwoTramsMayBeOnTheirWayToWz) {
  state.clock = 266;
  ASSERT_TRUE(admit(game));
  state.clock = 272;  // the second tram, 4:42, may come ten minutes early
  ASSERT_TRUE(admit(game));
  // The first tram is still under way, so the second passes only because WZ has room for both.
  ASSERT_EQ(state.movements.count(), 2);
  EXPECT_EQ(state.movements.at(2).run, "27/3");
  // Due at 282 and admitted at 272: 10 minutes of waiting plus the entry run of 2.
  EXPECT_EQ(state.movements.at(2).minutesLeft, 12);
}

TEST_F(AdmissionTest, FiftiethAdmissionDrawsNothingAndEmptiesThePanel) {
  // The last entry: admission moves the index on to kAllAdmitted, and no tram is left to draw a
  // delay for.
  state.entryIndex = 50;
  state.clock = 1410;
  ASSERT_TRUE(admit(game));
  EXPECT_EQ(state.entryIndex, kAllAdmitted);
  EXPECT_TRUE(random.bounds.empty());
  EXPECT_EQ(row(1, 19), kBlankPanelRow);
  EXPECT_EQ(row(1, 20), kBlankPanelRow);
  EXPECT_EQ(state.movements.at(1).run, "27/1");
}

TEST_F(AdmissionTest, RefusedAdmissionChangesNothing) {
  struct Case {
    const char* name;
    std::function<void(LineState&)> given;
    std::string message;
  };
  const std::string refusal = "To nie jest mozliwe";
  const std::string early = "Jest zbyt wczesnie - ponad 10 minut";
  // These movements run from LM to RM and take no room at WZ, so the full list alone causes the
  // refusal.
  auto fillList = [](LineState& s) {
    while (!s.movements.isFull())
      s.movements.appendMovement({.from = "LM", .to = "RM", .minutesLeft = 3, .run = "27/5"});
  };
  // Cases with two obstacles pin the order of the checks by the message shown: a taken WZ-P2 comes
  // before the time, and the time before trams under way and a full list.
  const Case cases[] = {
      {"eleven minutes early", [](LineState& s) { s.clock = 255; }, early},
      {"early on a late tram",
       [](LineState& s) {
         // Due at 286, so admission opens at 276 and 275 is one minute short.
         s.incomingDelay = 20;
         s.clock = 275;
       },
       early},
      {"WZ-P2 taken for a waiting tram",
       [](LineState& s) {
         // The tram is 34 minutes late here, yet a refusal must not charge it.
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
         // WZ-P2 is still blank now; only counting the tram on its way shows that it will be
         // taken.
         s.cell(Cell::kWzP1) = "27/8>";
         s.movements.appendMovement({.from = "WP", .to = "WZ", .minutesLeft = 2, .run = "27/1"});
       },
       refusal},
      {"too early beats a tram on its way",
       [](LineState& s) {
         s.clock = 250;
         s.cell(Cell::kWzP1) = "27/8>";
         s.movements.appendMovement({.from = "WP", .to = "WZ", .minutesLeft = 2, .run = "27/1"});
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
    // The extra blank catches text left over after the end of the message.
    EXPECT_EQ(row(1, kMessageRow, static_cast<int>(c.message.size()) + 1), c.message + " ");
    EXPECT_EQ(screen.attributeAt(1, kMessageRow) % 16, kLightRed);
    // The log is left out because a refusal does add one message to it, which the next check
    // counts.
    EXPECT_EQ(withoutLog(state), withoutLog(before));
    EXPECT_EQ(state.messageLog.messages.size(), before.messageLog.messages.size() + 1);
    EXPECT_EQ(storeWithoutMessageRow(), store);
    EXPECT_TRUE(random.bounds.empty());
  }
}

}  // namespace
}  // namespace tramdesk

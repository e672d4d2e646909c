/*
 * Checks the judgement of trams leaving the loop and arriving at WT: the deviation in minutes, the
 * penalty text on the message row, the points and the charge log. A judgement reads the timetable
 * entry at loopIndex or exitIndex and then moves that index on, whichever run is passing. The two
 * stages share recordedDelay: a late loop departure stores its lateness there, and the exit
 * arrival deducts it, so the same minutes are not charged twice. Expected values come from the
 * clock, the entry's minute and the recorded delay.
 */
#include "timetable/punctuality.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game_fixture.h"
#include "line/board.h"
#include "timetable/timetables.h"

namespace tramdesk {
namespace {

const std::string kEarly = " pkt kar. za zbyt wczesny odjazd tramwaju";
const std::string kLate = " pkt kar. za opoznienie tramwaju";
const std::string kFiller(kScreenColumns, '#');

class PunctualityTest : public GameFixture {
 protected:
  void SetUp() override {
    setUpLine(game);
    screen.moveCursor(1, kMessageRow);
    screen.setTextColour(kYellow);
    // The filler shows how far a message reaches and whether one was written at all.
    screen.write(std::string(kScreenColumns - 1, '#'));
  }

  std::string messageRow() const { return screen.textAt(1, kMessageRow, kScreenColumns - 1); }

  // Row 23 after a message: the text from column 1, the rest left standing.
  static std::string afterMessage(const std::string& message) {
    if (message.empty()) return std::string(kScreenColumns - 1, '#');
    // The message must fit in the 79 columns read back, as the unsigned subtraction would wrap for
    // a longer one.
    return message + std::string(kScreenColumns - 1 - message.size(), '#');
  }
};

// The deviation is the clock less the entry's minute less one, and a late turned run is also
// allowed its recorded delay. At 293 against 287 that is 5, less 3 recorded leaves 2 points, and 5
// is recorded. At 291 the lateness of 3 less 5 gives -2, which is charged as an early departure.
struct LoopCase {
  const char* name;
  std::uint8_t loopIndex;
  std::uint16_t clock;  // the minute step after the departure command
  RunText run;
  std::int8_t recordedBefore;  // of run 27/2
  std::int16_t deviation;
  std::string message;
  std::uint16_t points;
  // An early departure leaves the recorded delay alone. A late one stores its whole lateness in
  // eight signed bits, so 200 becomes -56 while the charge stays 200.
  std::int8_t recordedAfter;
  std::uint8_t loopIndexAfter;
};

// Loop entry 1 is 4:47 (287), entry 5 is 6:07 (367).
const LoopCase kLoopCases[] = {
    {"on time", 1, 288, "<27/2", 0, 0, "", 0, 0, 2},
    {"two early", 1, 286, "<27/2", 4, -2, "Otrzymujesz 2" + kEarly, 2, 4, 2},
    {"late beyond recorded", 1, 293, "<27/2", 3, 2, "Otrzymujesz 2" + kLate, 2, 5, 2},
    {"late as recorded", 1, 293, "<27/2", 5, 0, "", 0, 5, 2},
    {"late below recorded", 1, 291, "<27/2", 5, -2, "Otrzymujesz 2" + kEarly, 2, 3, 2},
    {"command at 4:49", 1, 290, "<27/2", 0, 2, "Otrzymujesz 2" + kLate, 2, 2, 2},
    {"judged by order not run", 5, 370, "<27/2", 0, 2, "Otrzymujesz 2" + kLate, 2, 2, 6},
    {"not a turned run", 1, 292, "27/2>", 5, 4, "Otrzymujesz 4" + kLate, 4, 5, 2},
    {"technical car", 1, 300, "TECH.", 5, 0, "", 0, 5, 1},
    {"recorded keeps low 8 bits", 1, 488, "<27/2", 0, 200, "Otrzymujesz 200" + kLate, 200, -56, 2},
};

TEST_F(PunctualityTest, LoopDeparture) {
  for (const LoopCase& c : kLoopCases) {
    SCOPED_TRACE(c.name);
    SetUp();
    state.loopIndex = c.loopIndex;
    state.clock = c.clock;
    state.recordedDelay[1] = c.recordedBefore;
    // Starting from 10 shows that points are added to the total and do not replace it.
    state.penaltyPoints = 10;
    checkLoopDeparture(game, c.run);
    EXPECT_EQ(messageRow(), afterMessage(c.message));
    for (int i = 0; i < static_cast<int>(c.message.size()); ++i) {
      ASSERT_EQ(screen.attributeAt(1 + i, kMessageRow), kLightRed) << "column " << 1 + i;
    }
    EXPECT_EQ(state.penaltyPoints, 10 + c.points);
    EXPECT_EQ(state.recordedDelay[1], c.recordedAfter);
    EXPECT_EQ(state.loopIndex, c.loopIndexAfter);
    // The status line and the departures box are up to date at once.
    EXPECT_EQ(screen.textAt(56, 1, 3),
              (c.points + 10 < 100 ? " " : "") + std::to_string(10 + c.points));
    EXPECT_EQ(screen.attributeAt(56, 1), kWhite);
    // The box starts at the index after the judgement, so the tram just judged has left it; for
    // the technical car the index stays at 1 and 4.47 remains.
    EXPECT_EQ(screen.textAt(61, 19, 18), std::string(" ") +
                                             (c.loopIndexAfter == 1   ? " 4.47"
                                              : c.loopIndexAfter == 2 ? " 5.03"
                                                                      : " 6.23") +
                                             " Gavrel Zaj.");
  }
}

TEST_F(PunctualityTest, LoopDepartureOfOtherRunsLeavesRun2Alone) {
  // The lateness is 295 - 287 - 1 = 7, one less than the 8 that 27/8 brought with it.
  state.clock = 295;
  state.recordedDelay = {1, 2, 3, 4, 5, 6, 7, 8};
  EXPECT_EQ(recordLoopDeparture(game, "<27/8"), 7 - 8);
  EXPECT_EQ(state.recordedDelay[7], 7);
  for (int n = 0; n < 7; ++n) EXPECT_EQ(state.recordedDelay[n], n + 1);
}

// The exit uses the clock without the one minute taken off at the loop: 311 - 304 = 7, less 5
// recorded, is 2 points. Being early costs nothing but still uses up the entry, while the
// technical car leaves the index where it was. The run 27/2 without its leading sign gets no
// allowance and pays the full 3.
struct ExitCase {
  const char* name;
  std::uint16_t clock;
  RunText run;
  std::int8_t recorded;  // of run 27/2
  std::string message;
  std::uint16_t points;
  std::uint8_t exitIndexAfter;
};

// Exit entry 1 is 5:04 (304).
const ExitCase kExitCases[] = {
    {"seven after, recorded five", 311, "<27/2", 5, "Otrzymujesz 2" + kLate, 2, 2},
    {"five after, recorded five", 309, "<27/2", 5, "", 0, 2},
    {"early", 300, "<27/2", 0, "", 0, 2},
    {"arrival at 5:07, recorded two", 307, "<27/2", 2, "Otrzymujesz 1" + kLate, 1, 2},
    {"not a turned run", 307, "27/2", 5, "Otrzymujesz 3" + kLate, 3, 2},
    {"technical car", 400, "TECH.", 0, "", 0, 1},
};

TEST_F(PunctualityTest, ExitArrival) {
  for (const ExitCase& c : kExitCases) {
    SCOPED_TRACE(c.name);
    SetUp();
    state.clock = c.clock;
    state.recordedDelay[1] = c.recorded;
    state.penaltyPoints = 10;
    // The status text is kept from before the call because the exit check adds points without
    // redrawing them, unlike the loop check.
    const std::string status = screen.textAt(43, 1, 38);
    // The minute step may just have drawn a cell in white on cyan.
    screen.setAttribute(kCellAttribute);
    checkExitArrival(game, c.run);
    EXPECT_EQ(messageRow(), afterMessage(c.message));
    for (int i = 0; i < static_cast<int>(c.message.size()); ++i) {
      ASSERT_EQ(screen.attributeAt(1 + i, kMessageRow), kLightRed) << "column " << 1 + i;
    }
    EXPECT_EQ(state.penaltyPoints, 10 + c.points);
    // The exit only reads the recorded delay; the loop departure is what updates it.
    EXPECT_EQ(state.recordedDelay[1], c.recorded);
    EXPECT_EQ(state.exitIndex, c.exitIndexAfter);
    // The status line waits for its next redraw.
    EXPECT_EQ(screen.textAt(43, 1, 38), status);
  }
}

TEST_F(PunctualityTest, ExitJudgesAgainstTheEntryAtTheExitIndex) {
  state.exitIndex = 50;  // 1448, after the end of the shift
  // Ten minutes before the last entry there is no charge, but the index still moves to 51, one
  // past the table. Another timetabled run must not be judged at the exit after that.
  state.clock = 1438;
  checkExitArrival(game, "<27/1");
  EXPECT_EQ(state.penaltyPoints, 0);
  EXPECT_EQ(state.exitIndex, 51);
  state.exitIndex = 4;  // 368
  state.clock = 380;
  state.recordedDelay[3] = 2;
  // The deviation is 380 - 368 - 2 = 10. Called directly, the function leaves the index and the
  // recorded delay unchanged.
  EXPECT_EQ(exitDeviation(game, "<27/4"), 10);
  EXPECT_EQ(state.recordedDelay[3], 2);
}

TEST_F(PunctualityTest, PointsSaturate) {
  state.penaltyPoints = 65530;
  // Minute 300 is 12 late at the loop, and 65530 + 12 would pass the 16-bit limit. Those 12
  // minutes are recorded for 27/3 and come off its exit lateness below.
  state.clock = 300;
  checkLoopDeparture(game, "<27/3");
  EXPECT_EQ(state.penaltyPoints, 65535);
  state.clock = 400;
  checkExitArrival(game, "<27/3");
  EXPECT_EQ(state.penaltyPoints, 65535);
  // The log keeps the points as charged; only the total stops.
  ASSERT_EQ(state.chargeLog.charges.size(), 2u);
  EXPECT_EQ(state.chargeLog.charges[0].points, 12u);
  EXPECT_EQ(state.chargeLog.charges[1].points, 84u);  // 96 late, 12 of them carried
  EXPECT_EQ(state.chargeLog.charges[1].total, 65535);
}

// 27/3 (entry 2) overtook 27/2 (entry 1): each is charged as itself, judged
// against the other's timetable entry.
TEST_F(PunctualityTest, ChargesNameTheTramAndTheEntryJudgedAgainst) {
  // The slots are indexed by run number less one: 27/2 was admitted as tram 1 and 27/3 as tram 2.
  // A charge takes its tram from here and its run name from that tram's entry, so <27/3 is logged
  // as 27/3.
  state.chargeLog.admittedAs[1] = 1;
  state.chargeLog.admittedAs[2] = 2;
  state.clock = 286;  // left at 4.45 against 4.47
  checkLoopDeparture(game, "<27/3");
  state.clock = 310;  // left at 5.09 against 5.03
  checkLoopDeparture(game, "<27/2");
  // The early departure recorded no delay for 27/3, so all 320 - 304 = 16 minutes are charged and
  // the running total goes from 8 to 24.
  state.clock = 320;  // at WT at 5.20 against 5.04, 27/3 carrying no delay
  checkExitArrival(game, "<27/3");
  state.clock = 330;
  state.exitIndex = 2;
  // The technical car adds no charge, so three are expected from four checks.
  checkExitArrival(game, "TECH.");
  const std::vector<Charge> expected = {
      {286, ChargeCause::kEarlyDeparture, "27/3", 1, 2, 287, 285, 2, 2},
      {310, ChargeCause::kLateDeparture, "27/2", 2, 1, 303, 309, 6, 8},
      {320, ChargeCause::kLateExit, "27/3", 1, 2, 304, 320, 16, 24},
  };
  EXPECT_EQ(state.chargeLog.charges, expected);
}

}  // namespace
}  // namespace tramdesk

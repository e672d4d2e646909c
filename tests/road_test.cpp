// One tram's whole road through the real main loop: run "27/2" admitted on
// time, over the single tracks into the loop, back, and out at WT.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "game_fixture.h"
#include "line/board.h"
#include "shift/shift.h"

namespace tramdesk {
namespace {

constexpr std::uint64_t kMinute = kPollsPerMinute;

// Polls at which the minute showing h.mm is running (4.20 is the first).
std::uint64_t during(int hour, int minute, std::uint64_t poll = 100) {
  return (hour * 60 + minute - kPlayStartClock) * kMinute + poll;
}

// A command typed at the prompt: space, the place code, the second code.
std::string command(const char* place, const char* second) {
  return std::string(" ") + place + "\r" + second + "\r";
}

// Steps the main loop one minute at a time by quitting at a chosen minute of
// a copy of the game: each check looks at the shift as it stands after the
// minute step of that minute.
class Road : public GameFixture {
 protected:
  void SetUp() override {
    startShift(game);
    device.keysAt(during(4, 26), command("wp", "wz"));
    device.keysAt(during(4, 28), command("wz", "lm"));
    device.keysAt(during(4, 30), command("lm", "rm"));
    device.keysAt(during(4, 37), command("rm", "hz"));
    device.keysAt(during(4, 41), command("hz", "hp"));
    device.keysAt(during(4, 49), command("hp", "hz"));
    device.keysAt(during(4, 52), command("hz", "rm"));
    device.keysAt(during(4, 54), command("rm", "lm"));
    device.keysAt(during(5, 1), command("lm", "wz"));
    device.keysAt(during(5, 5), command("wz", "wt"));
  }
  // Runs the shift until "q" in the minute showing h.mm; the quit runs that
  // minute's step, so the state is as after the step of h.mm + 1.
  void runUntilQuitAt(int hour, int minute) {
    device.keysAt(during(hour, minute, 11000), "q");
    runShift(game);
  }
  std::string cellText(Cell c) const {
    const Position p = kCellPositions[static_cast<int>(c)];
    return screen.textAt(p.column, p.row, 5);
  }
};

TEST_F(Road, ArrivesAtWelmarkaTwoMinutesAfterAdmission) {
  runUntilQuitAt(4, 27);  // the step of 4.28
  EXPECT_EQ(state.cell(Cell::kWzP1), "27/2>");
  EXPECT_EQ(cellText(Cell::kWzP1), "27/2>");
  EXPECT_EQ(state.penaltyPoints, 0);
  EXPECT_EQ(state.recordedDelay[1], 0);
  EXPECT_EQ(state.entryIndex, 2);
  EXPECT_EQ(screen.textAt(1, kNoticeRow, 20), std::string(20, ' '));
}

TEST_F(Road, StandsInTheLoop) {
  runUntilQuitAt(4, 42);  // the step of 4.43
  EXPECT_EQ(state.cell(Cell::kHp), "27/2>");
  EXPECT_EQ(state.movements.count(), 0);
  for (Cell c : {Cell::kWzP1, Cell::kLmP1, Cell::kRmP1, Cell::kHzP1}) EXPECT_TRUE(state.isBlank(c));
}

TEST_F(Road, LateDepartureFromTheLoopCostsTwoPoints) {
  runUntilQuitAt(4, 49);  // the step of 4.50 judges the departure given at 4.49
  EXPECT_EQ(state.penaltyPoints, 2);
  EXPECT_EQ(state.recordedDelay[1], 2);
  EXPECT_EQ(state.loopIndex, 2);
  EXPECT_EQ(screen.textAt(1, kMessageRow, 45), "Otrzymujesz 2 pkt kar. za opoznienie tramwaju");
  EXPECT_EQ(screen.textAt(56, 1, 3), "  2");
  EXPECT_EQ(screen.textAt(61, 19, 18), "  5.03 Gavrel Zaj.");
}

TEST_F(Road, BackAtWelmarkaTurned) {
  runUntilQuitAt(5, 2);  // the step of 5.03
  EXPECT_EQ(state.cell(Cell::kWzT1), "<27/2");
  EXPECT_EQ(cellText(Cell::kWzT1), "<27/2");
}

TEST_F(Road, LateArrivalAtTheExitCostsOnePoint) {
  runUntilQuitAt(5, 6);  // the step of 5.07
  EXPECT_EQ(state.penaltyPoints, 3);
  EXPECT_EQ(state.exitIndex, 2);
  EXPECT_EQ(state.movements.count(), 0);
  for (int i = 0; i < kCellCount; ++i) {
    if (static_cast<Cell>(i) != Cell::kGt) {
      EXPECT_EQ(state.cells[i], kBlankCell);
    }
  }
  EXPECT_EQ(screen.textAt(1, kMessageRow, 45), "Otrzymujesz 1 pkt kar. za opoznienie tramwaju");
  for (int column = 1; column <= 4; ++column) EXPECT_EQ(screen.attributeAt(column, 11), kFreeTrack);
  EXPECT_TRUE(device.scriptDone());
}

}  // namespace
}  // namespace tramdesk

// The technical car: its three moves, its round over the whole line with the
// ordinary moves, and the panel that says where it is.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "commands/moves.h"
#include "line/technical_car.h"
#include "line_fixture.h"
#include "movements/minute_step.h"
#include "snapshot.h"

namespace tramdesk {
namespace {

using enum MovementKind;

// Adds to the line fixture the passing of minutes and the reading of the car's panel, columns 31
// to 50 of rows 19 and 20.
class TechnicalCarTest : public LineFixture {
 protected:
  // The clock moves on before the step runs, so a movement of n minutes has arrived once steps(n)
  // returns.
  void steps(int n) {
    for (int i = 0; i < n; ++i) {
      ++state.clock;
      runMinuteStep(game);
    }
  }

  // The panel's first row as shown, and whether the whole panel is white on cyan.
  std::string panel() {
    // Redraws the panel first, so the text read is that of the state now and not of an earlier
    // call.
    showTechnicalCar(game);
    return screen.textAt(31, 19, 20);
  }
  // Does not redraw: it judges the panel as panel() or expectPanel() last drew it.
  bool panelIsWhiteOnCyan() const {
    for (int row = 19; row <= 20; ++row) {
      for (int column = 31; column <= 50; ++column) {
        if (screen.attributeAt(column, row) != kCellAttribute) return false;
      }
    }
    return true;
  }

  // Pads to the panel's full 20 columns, so the tail of a longer earlier text fails the test: "
  // Stoi w HP" is 10 characters and must be followed by 10 blanks, with nothing left of " Jedzie
  // GT-HP". The text may not exceed 20 characters, as the subtraction is unsigned.
  void expectPanel(const std::string& text) {
    EXPECT_EQ(panel(), text + std::string(20 - text.size(), ' '));
  }
};

TEST_F(TechnicalCarTest, StartsInTheSidingAndThePanelSaysSo) {
  EXPECT_EQ(state.cell(Cell::kGt), "TECH.");
  EXPECT_EQ(screen.textAt(66, 12, 5), "TECH.");
  expectPanel(" Stoi w GT");
  EXPECT_TRUE(panelIsWhiteOnCyan());
  EXPECT_EQ(screen.textAt(31, 20, 20), std::string(20, ' '));
  // The window is the whole screen again.
  screen.moveCursor(1, 25);
  // Row 25 lies below the two-row panel, so the x lands there just when the panel's window is no
  // longer in force.
  screen.write("x");
  EXPECT_EQ(screen.charAt(1, 25), 'x');
}

// Out of the siding into the loop, round it onto track T with its name kept,
// all the way out at WT, then back in from HZ-P to the siding: never judged.
TEST_F(TechnicalCarTest, WholeRoundWithoutPointsOrTimetable) {
  ASSERT_TRUE(singleCommand<kGtToHp>(game));
  // The siding is empty from the moment of departure; the loop gets the car a minute later.
  EXPECT_EQ(state.cell(Cell::kGt), kBlankCell);
  expectPanel(" Jedzie GT-HP");
  steps(1);
  EXPECT_EQ(state.cell(Cell::kHp), "TECH.");
  expectPanel(" Stoi w HP");

  ASSERT_TRUE(singleCommand<kHpToGt>(game));
  expectPanel(" Jedzie HP-GT");
  steps(1);
  EXPECT_EQ(state.cell(Cell::kGt), "TECH.");
  // Brings the car back into the loop, where the first leg of the road below starts.
  ASSERT_TRUE(singleCommand<kGtToHp>(game));
  steps(1);

  // Each leg starts where the one before it ended, so the order of the rows matters. The last leg
  // leaves the line, and its arrival cell is not read.
  const struct {
    bool (*move)(Game&);
    int minutes;
    Cell arrival;
    const char* panel;
  } road[] = {
      {moveHpToHz, 3, Cell::kHzT1, " Stoi w HZ"},
      {sectionCommand<kHzToRm>, 2, Cell::kRmT1, " Stoi w RM"},
      {sectionCommand<kRmToLm>, 7, Cell::kLmT1, " Stoi w LM"},
      {sectionCommand<kLmToWz>, 2, Cell::kWzT1, " Stoi w WZ"},
      {singleCommand<kWzToWt>, 2, Cell::kWzT1, " Poza linia"},
  };
  for (const auto& leg : road) {
    SCOPED_TRACE(leg.panel);
    ASSERT_TRUE(leg.move(game));
    EXPECT_EQ(state.movements.last().run, "TECH.");
    steps(leg.minutes);
    if (leg.move != singleCommand<kWzToWt>) {
      EXPECT_EQ(state.cell(leg.arrival), "TECH.");
    }
    expectPanel(leg.panel);
  }
  // After the whole round both indexes still read 1: the car has used up no timetable entry.
  EXPECT_EQ(state.penaltyPoints, 0);
  EXPECT_EQ(state.loopIndex, 1);
  EXPECT_EQ(state.exitIndex, 1);
  EXPECT_EQ(state.movements.count(), 0);
}

TEST_F(TechnicalCarTest, FromHzIntoTheSidingTheTramBehindMovesUp) {
  // The line starts with the car in the siding, which must be empty here or the move to GT would
  // be refused.
  state.cell(Cell::kGt) = kBlankCell;
  place(Cell::kHzP1, "TECH.");
  place(Cell::kHzP2, "27/5>");
  ASSERT_TRUE(singleCommand<kHzToGt>(game));
  EXPECT_EQ(state.cell(Cell::kHzP1), "27/5>");
  EXPECT_EQ(state.cell(Cell::kHzP2), kBlankCell);
  EXPECT_EQ(occupiedTrack(), trackPositions({{64, 65, 12}}));
  const Movement& m = state.movements.last();
  EXPECT_EQ(m.from, "HZ");
  EXPECT_EQ(m.to, "GT");
  // The tram behind stays at HZ, so the movement carries no second vehicle.
  EXPECT_EQ(m.run2, kBlankCell);
  steps(2);
  EXPECT_EQ(state.cell(Cell::kGt), "TECH.");
  EXPECT_EQ(occupiedTrack(), trackPositions({}));
}

TEST_F(TechnicalCarTest, MovesBetweenLoopAndSidingTakeTheLoopExitAndReturnTrack) {
  ASSERT_TRUE(singleCommand<kGtToHp>(game));
  EXPECT_EQ(
      occupiedTrack(),
      trackPositions(
          {{73, 74, 11}, {71, 72, 12}, {75, 75, 12}, {75, 75, 13}, {75, 75, 14}, {74, 75, 15}}));
  steps(1);
  EXPECT_EQ(occupiedTrack(), trackPositions({}));
}

TEST_F(TechnicalCarTest, Refusals) {
  const struct {
    const char* name;
    bool (*move)(Game&);
    std::function<void()> setUp;
  } cases[] = {
      {"a tram at HZ is not the car", singleCommand<kHzToGt>,
       [this] {
         state.cell(Cell::kGt) = kBlankCell;
         place(Cell::kHzP1, "27/5>");
       }},
      {"a name one character short", singleCommand<kHzToGt>,
       [this] {
         state.cell(Cell::kGt) = kBlankCell;
         place(Cell::kHzP1, "TECH");
       }},
      {"paired at HZ", singleCommand<kHzToGt>,
       [this] {
         state.cell(Cell::kGt) = kBlankCell;
         place(Cell::kHzP1, "TECH.");
         place(Cell::kHzP2, "27/5>");
         setMarker(Marker::kHzP, PairState::kPaired);
       }},
      {"coupled at HZ", singleCommand<kHzToGt>,
       [this] {
         state.cell(Cell::kGt) = kBlankCell;
         place(Cell::kHzP1, "TECH.");
         place(Cell::kHzP2, "27/5>");
         setMarker(Marker::kHzP, PairState::kCoupled);
       }},
      {"the siding is taken", singleCommand<kHzToGt>, [this] { place(Cell::kHzP1, "TECH."); }},
      {"the siding link is taken", singleCommand<kHzToGt>,
       [this] {
         state.cell(Cell::kGt) = kBlankCell;
         place(Cell::kHzP1, "TECH.");
         // Column 65 is one of the two characters, 64 and 65, that HZ-GT takes.
         setAttributeAt(65, 12, kOccupiedTrack);
       }},
      {"a tram in the loop is not the car", singleCommand<kHpToGt>,
       [this] { place(Cell::kHp, "27/5>"); }},
      {"the car in the loop, the siding taken", singleCommand<kHpToGt>,
       [this] {
         place(Cell::kHp, "TECH.");
         place(Cell::kGt, "TECH.");
       }},
      {"the return track is taken", singleCommand<kHpToGt>,
       [this] {
         state.cell(Cell::kGt) = kBlankCell;
         place(Cell::kHp, "TECH.");
         setAttributeAt(74, 11, kOccupiedTrack);
       }},
      {"a tram in the loop", singleCommand<kGtToHp>, [this] { place(Cell::kHp, "27/5>"); }},
      {"a tram just left the loop", singleCommand<kGtToHp>,
       [this] {
         place(Cell::kHp, "27/5>");
         // An ASSERT that fails in here leaves the lambda, not the whole test.
         ASSERT_TRUE(moveHpToHz(game));
       }},
      {"a tram on its way into the loop", singleCommand<kGtToHp>,
       [this] {
         place(Cell::kHzP1, "27/5>");
         ASSERT_TRUE(singleCommand<kHzToHp>(game));
       }},
      {"nothing in the siding", singleCommand<kGtToHp>,
       [this] { state.cell(Cell::kGt) = kBlankCell; }},
      {"nine under way", singleCommand<kGtToHp>,
       [this] { appendCouplings(MovementList::kCapacity); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    resetLine();
    c.setUp();
    // Taken after setUp, which may itself run commands, so the comparison sees just what the
    // refused move did.
    const Snapshot before = takeSnapshot(game);
    EXPECT_FALSE(c.move(game));
    EXPECT_TRUE(refusedWithoutChange(before, game));
  }
}

TEST_F(TechnicalCarTest, PanelFollowsTheCarCarriedBehindATram) {
  state.cell(Cell::kGt) = kBlankCell;
  place(Cell::kRmP1, "27/5>");
  place(Cell::kRmP2, "TECH.");
  // The coupled marker makes the move take both vehicles, so the panel has to find the car as the
  // second of the movement, behind 27/5>.
  setMarker(Marker::kRmP, PairState::kCoupled);
  ASSERT_TRUE(sectionCommand<kRmToHz>(game));
  expectPanel(" Jedzie RM-HZ");
}

}  // namespace
}  // namespace tramdesk

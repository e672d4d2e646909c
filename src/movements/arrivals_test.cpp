/*
 * Checks the arrival rule in three stages: which cells a pair of codes leads to, how one tram or
 * pair is written into them, and what a whole movement list makes of the cells. The first two
 * stages run through tables of cases, and SCOPED_TRACE names the row that fails. The last builds
 * one LineState in which standing trams, movements that fill nothing and two trams for the same
 * track meet, because there the list order decides the result.
 */
#include "movements/arrivals.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace tramdesk {
namespace {

TEST(Arrivals, EveryKindFillsItsOwnTrack) {
  struct Case {
    const char* from;
    const char* to;
    std::optional<Cell> front;  // none: the movement fills no cell
    std::optional<Cell> back;
  };
  // WT, CP and CT belong to movements that stand no tram in a cell, and LM to HZ skips a place. In
  // both situations destinationOf has to come back empty.
  const Case cases[] = {
      {"WP", "WZ", Cell::kWzP1, Cell::kWzP2},   {"WZ", "LM", Cell::kLmP1, Cell::kLmP2},
      {"LM", "RM", Cell::kRmP1, Cell::kRmP2},   {"RM", "HZ", Cell::kHzP1, Cell::kHzP2},
      {"HP", "HZ", Cell::kHzT1, Cell::kHzT2},   {"HZ", "RM", Cell::kRmT1, Cell::kRmT2},
      {"RM", "LM", Cell::kLmT1, Cell::kLmT2},   {"LM", "WZ", Cell::kWzT1, Cell::kWzT2},
      {"HZ", "HP", Cell::kHp, std::nullopt},    {"GT", "HP", Cell::kHp, std::nullopt},
      {"HZ", "GT", Cell::kGt, std::nullopt},    {"HP", "GT", Cell::kGt, std::nullopt},
      {"WZ", "WT", std::nullopt, std::nullopt}, {"WZ", "CP", std::nullopt, std::nullopt},
      {"HZ", "CT", std::nullopt, std::nullopt}, {"LM", "HZ", std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.from) + "->" + c.to);
    Movement m;
    m.from = c.from;
    m.to = c.to;
    const std::optional<Destination> d = destinationOf(m);
    // An assertion that stops the test, because the lines below dereference both optionals.
    ASSERT_EQ(d.has_value(), c.front.has_value());
    if (!d) continue;
    EXPECT_EQ(d->front, *c.front);
    EXPECT_EQ(d->back, c.back);
  }
}

TEST(Arrivals, PlaceArrivalFollowsTheArrivalRule) {
  struct Case {
    const char* name;
    Destination destination;
    PairState pairState;
    const char* frontBefore;
    const char* backBefore;
    const char* frontAfter;
    const char* backAfter;
  };
  const Destination track{Cell::kRmP1, Cell::kRmP2};
  const Destination single{Cell::kGt, std::nullopt};
  const Case cases[] = {
      {"single, blank track", track, PairState::kSingle, "     ", "     ", "27/1", "     "},
      {"single, front taken", track, PairState::kSingle, "27/5", "     ", "27/5", "27/1"},
      {"single overwrites the back", track, PairState::kSingle, "27/5", "27/6", "27/5", "27/1"},
      {"paired", track, PairState::kPaired, "     ", "     ", "27/1", "27/2"},
      {"coupled", track, PairState::kCoupled, "     ", "     ", "27/1", "27/2"},
      {"single cell", single, PairState::kSingle, "TECH.", "     ", "27/1", "     "},
      {"single cell takes only the front run", single, PairState::kCoupled, "     ", "     ",
       "27/1", "     "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Cells cells;
    cells.fill(RunText(kBlankCell));
    // A single cell has no back, so kHp serves as a spare that is blank before and after. It
    // cannot clash with the front, which is kGt in those cases.
    const Cell back = c.destination.back.value_or(Cell::kHp);
    cells[static_cast<int>(c.destination.front)] = c.frontBefore;
    cells[static_cast<int>(back)] = c.backBefore;
    // Starting from a full copy makes the final comparison cover the whole array, so a write to an
    // unrelated cell fails too.
    Cells expected = cells;
    expected[static_cast<int>(c.destination.front)] = c.frontAfter;
    expected[static_cast<int>(back)] = c.backAfter;
    Movement m;
    m.run = "27/1";
    m.run2 = c.pairState != PairState::kSingle ? "27/2" : kBlankCell;
    m.pairState = c.pairState;
    placeArrival(cells, c.destination, m);
    EXPECT_EQ(cells, expected);
  }
}

TEST(Arrivals, CellsAfterArrivalsPlacesEveryMovementInListOrder) {
  LineState state;
  state.cells.fill(RunText(kBlankCell));
  // The coupled pair from HZ will replace this tram, since a pair takes front and back without
  // looking at what they hold.
  state.cell(Cell::kRmT1) = "<27/7";
  state.movements.appendMovement({.from = "WZ", .to = "LM", .minutesLeft = 2, .run = "27/1"});
  // This coupling and the exit movement after it stand between the two trams for LM. They must
  // place nothing and must not stop the walk.
  state.movements.appendMovement(
      {.from = "LM", .to = "CP", .minutesLeft = 1, .pairState = PairState::kCoupling, .run2 = ""});
  state.movements.appendMovement({.from = "WZ", .to = "WT", .minutesLeft = 2, .run = "<27/3"});
  state.movements.appendMovement({.from = "WZ", .to = "LM", .minutesLeft = 3, .run = "27/2"});
  state.movements.appendMovement({.from = "HZ",
                                  .to = "RM",
                                  .minutesLeft = 4,
                                  .pairState = PairState::kCoupled,
                                  .run = "<27/4",
                                  .run2 = "<27/5"});
  // Bound to go on at RM, it still counts where it is bound now.
  state.movements.appendMovement(
      {.from = "LM", .to = "RM", .minutesLeft = 3, .run = "27/6", .through = true});
  const LineState before = state;

  Cells expected = state.cells;
  expected[static_cast<int>(Cell::kLmP1)] = "27/1";
  expected[static_cast<int>(Cell::kLmP2)] = "27/2";
  expected[static_cast<int>(Cell::kRmT1)] = "<27/4";
  expected[static_cast<int>(Cell::kRmT2)] = "<27/5";
  expected[static_cast<int>(Cell::kRmP1)] = "27/6";
  EXPECT_EQ(cellsAfterArrivals(state), expected);
  EXPECT_EQ(state, before);
}

}  // namespace
}  // namespace tramdesk

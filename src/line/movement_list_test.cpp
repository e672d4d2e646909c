/*
 * Checks the list that holds the line's movements: what an append stores or refuses, how removal
 * closes the gap, which through flags a cancellation clears and when two lists are equal.
 * Positions run from 1 to count(). Several tests copy the list before the call under test, then
 * compare whole lists or records with ==, so a change to a field nobody meant to touch fails too.
 * Those tests therefore lean on the equality that ListsCompareOnlyThePositionsInUse pins down.
 */
#include "line/movement_list.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "line/line_state.h"

namespace tramdesk {
namespace {

// A list of single trams from WZ to LM, one per run, in the given order.
MovementList listOf(const std::vector<const char*>& runs) {
  MovementList list;
  // Counting up gives each record its own minutes, so records differ in more than their run. The
  // append's result is not looked at here: runs beyond the capacity would be dropped without a
  // failure.
  std::uint8_t minutes = 1;
  for (const char* run : runs)
    list.appendMovement({.from = "WZ", .to = "LM", .minutesLeft = minutes++, .run = run});
  return list;
}

std::vector<std::string> runsOf(const MovementList& list) {
  std::vector<std::string> runs;
  for (int i = 1; i <= list.count(); ++i) runs.push_back(list.at(i).run.str());
  return runs;
}

TEST(MovementList, AppendKeepsEveryFieldWhereItBelongs) {
  MovementList list;
  list.appendMovement({.from = "RM",
                       .to = "HZ",
                       .minutesLeft = 7,
                       .pairState = PairState::kCoupled,
                       .run = "27/3",
                       .run2 = "27/4",
                       .through = true});
  // ASSERT rather than EXPECT, so that last() is not read from a list of the wrong length.
  ASSERT_EQ(list.count(), 1);
  const Movement& m = list.last();
  EXPECT_EQ(m.from, "RM");
  EXPECT_EQ(m.to, "HZ");
  EXPECT_EQ(m.minutesLeft, 7);
  // The flag goes in as true and is read back as the number 1.
  EXPECT_EQ(m.through, 1);
  EXPECT_EQ(m.run, "27/3");
  EXPECT_EQ(m.pairState, PairState::kCoupled);
  EXPECT_EQ(m.run2, "27/4");
}

// The capacity guard holds in a release build too: a tenth movement is
// turned away and the nine stay as they were.
TEST(MovementList, FullListRefusesATenthAndKeepsTheNine) {
  // Eight runs leave exactly one place, so the next append is the last one accepted.
  MovementList list = listOf({"27/1", "27/2", "27/3", "27/4", "27/5", "27/6", "27/7", "27/8"});
  EXPECT_FALSE(list.isFull());
  EXPECT_TRUE(list.appendMovement({.from = "WZ", .to = "LM", .minutesLeft = 2, .run = "27/9"}));
  ASSERT_TRUE(list.isFull());
  const MovementList nine = list;
  EXPECT_FALSE(list.appendMovement({.from = "WZ", .to = "LM", .minutesLeft = 2, .run = "27/10"}));
  EXPECT_EQ(list, nine);
  EXPECT_EQ(list.last().run, "27/9");
}

TEST(MovementList, RemovalMovesLaterMovementsDownInOrder) {
  struct Case {
    std::vector<const char*> runs;
    int removed;
    std::vector<std::string> left;
  };
  // The only movement, then the first, the middle and the last of three.
  const Case cases[] = {
      {{"27/1"}, 1, {}},
      {{"27/1", "27/2", "27/3"}, 1, {"27/2", "27/3"}},
      {{"27/1", "27/2", "27/3"}, 2, {"27/1", "27/3"}},
      {{"27/1", "27/2", "27/3"}, 3, {"27/1", "27/2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.runs.size()) + " remove " + std::to_string(c.removed));
    MovementList list = listOf(c.runs);
    const MovementList before = list;
    list.removeMovement(c.removed);
    EXPECT_EQ(runsOf(list), c.left);
    // Whole records move, not just their runs.
    for (int i = 1; i <= list.count(); ++i) {
      // Positions below the removed one stay, later ones come from one higher: with 2 removed from
      // three, position 1 was 1 and position 2 was 3.
      const int was = i < c.removed ? i : i + 1;
      EXPECT_EQ(list.at(i), before.at(was));
    }
  }
}

TEST(MovementList, CancelThroughMatchesFromAndToInThatOrder) {
  struct Case {
    const char* from;
    const char* to;
    std::vector<int> stillThrough;  // positions
  };
  // RM to LM clears positions 2 and 3, the coupled pair included, but not 4, which shares only its
  // destination. The last two cases match one end of some movements but never both, so nothing is
  // cleared.
  const Case cases[] = {
      {"RM", "LM", {1, 4}},
      {"LM", "RM", {2, 3, 4}},
      {"HZ", "RM", {1, 2, 3, 4}},
      {"LM", "LM", {1, 2, 3, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.from) + "->" + c.to);
    MovementList list;
    list.appendMovement(
        {.from = "LM", .to = "RM", .minutesLeft = 7, .run = "27/1", .through = true});
    list.appendMovement(
        {.from = "RM", .to = "LM", .minutesLeft = 7, .run = "27/2", .through = true});
    list.appendMovement({.from = "RM",
                         .to = "LM",
                         .minutesLeft = 6,
                         .pairState = PairState::kCoupled,
                         .run = "27/3",
                         .run2 = "27/4",
                         .through = true});
    list.appendMovement(
        {.from = "WZ", .to = "LM", .minutesLeft = 2, .run = "27/5", .through = true});
    MovementList expected = list;
    // Clear all four flags, then set those the case lists; the other fields keep their values from
    // before the call.
    for (int i = 1; i <= 4; ++i) expected.at(i).through = 0;
    for (int i : c.stillThrough) expected.at(i).through = 1;
    list.cancelThrough(c.from, c.to);
    EXPECT_EQ(list, expected);
  }
}

TEST(MovementList, CancelThroughOnAnEmptyListDoesNothing) {
  MovementList list;
  list.cancelThrough("RM", "LM");
  EXPECT_EQ(list.count(), 0);
}

TEST(MovementList, TextsKeepTheirFirstCharacters) {
  MovementList list;
  // Each text is one character too long: places keep two characters, runs five, and the "<" counts
  // as one of them.
  list.appendMovement({.from = "WZX",
                       .to = "LMX",
                       .minutesLeft = 2,
                       .pairState = PairState::kPaired,
                       .run = "27/123",
                       .run2 = "<27/45"});
  const Movement& m = list.last();
  EXPECT_EQ(m.from, "WZ");
  EXPECT_EQ(m.to, "LM");
  EXPECT_EQ(m.run, "27/12");
  EXPECT_EQ(m.run2, "<27/4");
}

// A coupling carries empty texts, a single tram five blanks as its
// second run: the two must never compare equal.
TEST(MovementList, EmptyTextIsNotFiveBlanks) {
  MovementList list;
  list.appendMovement(
      {.from = "LM", .to = "CP", .minutesLeft = 1, .pairState = PairState::kCoupling, .run2 = ""});
  // run2 is left out here, which must give five blanks and not an empty text.
  list.appendMovement({.from = "LM", .to = "RM", .minutesLeft = 7, .run = "27/1"});
  EXPECT_TRUE(list.at(1).run2.empty());
  EXPECT_NE(list.at(1).run2, kBlankCell);
  EXPECT_NE(list.at(1).run2, list.at(2).run2);
  EXPECT_EQ(list.at(2).run2, kBlankCell);
}

// Positions above the count hold stale records; comparing lists, as the
// refusal tests do with snapshots, must ignore them.
TEST(MovementList, ListsCompareOnlyThePositionsInUse) {
  MovementList shortened = listOf({"27/1", "27/2"});
  shortened.removeMovement(2);
  EXPECT_EQ(shortened, listOf({"27/1"}));
  // The removed record still matches the second one of this fresh list, minutes included, so only
  // the count tells the two apart.
  EXPECT_NE(shortened, listOf({"27/1", "27/2"}));
  MovementList cleared = listOf({"27/1"});
  cleared.clearMovements();
  EXPECT_EQ(cleared, MovementList());
}

TEST(MovementList, FillsToCapacity) {
  MovementList list;
  // The list must report full at kCapacity and not one append sooner. The same record goes in each
  // time, so duplicates must be accepted.
  for (int i = 0; i < MovementList::kCapacity; ++i) {
    EXPECT_FALSE(list.isFull());
    list.appendMovement({.from = "WP", .to = "WZ", .minutesLeft = 2, .run = "27/1"});
  }
  EXPECT_TRUE(list.isFull());
  EXPECT_EQ(list.count(), MovementList::kCapacity);
}

}  // namespace
}  // namespace tramdesk

#include "line/paths.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game_fixture.h"
#include "line/board.h"
#include "line/movement_table.h"

namespace tramdesk {
namespace {

using Char = std::pair<int, int>;  // (column,row)

// Every movement but a coupling has a path.
std::vector<const MovementRow*> movingRows() {
  std::vector<const MovementRow*> rows;
  for (const MovementRow& row : kMovementRows) {
    if (!isCoupling(row)) rows.push_back(&row);
  }
  return rows;
}

std::string nameOf(const MovementRow& row) {
  return std::string(row.from) + "->" + std::string(row.to);
}

// How many times each character appears in the spans.
std::map<Char, int> countChars(const Spans& spans, std::map<Char, int> counts = {}) {
  for (const Span& s : spans) {
    for (int column = s.first; column <= s.last; ++column) ++counts[{column, s.row}];
  }
  return counts;
}

std::set<Char> charsOf(const Spans& spans) {
  std::set<Char> chars;
  for (const auto& [c, n] : countChars(spans)) chars.insert(c);
  return chars;
}

TEST(Paths, TestedCharactersAreTakenByTheirOwnMovement) {
  for (const MovementRow* row : movingRows()) {
    SCOPED_TRACE(nameOf(*row));
    const Path& path = pathOf(*row);
    const std::set<Char> occupied = charsOf(path.occupied);
    for (const Char& c : charsOf(path.tested)) {
      EXPECT_TRUE(occupied.count(c)) << "(" << c.first << "," << c.second << ")";
    }
  }
}

// Whatever a movement paints must be freed again, and freed once: a character
// freed early could let an opposing movement in before this one has cleared it.
TEST(Paths, EveryOccupiedCharacterIsFreedExactlyOnce) {
  for (const MovementRow* row : movingRows()) {
    SCOPED_TRACE(nameOf(*row));
    const Path& path = pathOf(*row);
    const std::map<Char, int> occupied = countChars(path.occupied);
    for (const auto& [c, n] : occupied) EXPECT_EQ(n, 1);
    // A one-minute movement arrives at its first step, so its arrival frees everything.
    if (row->minutes.single == 1) {
      EXPECT_EQ(countChars(path.freedAt[0]), occupied);
      for (const Char& c : charsOf(path.freedAt[1])) EXPECT_TRUE(occupied.count(c));
      EXPECT_EQ(path.freedAt[2].count, 0);
      continue;
    }
    std::map<Char, int> freed;
    for (const Spans& phase : path.freedAt) freed = countChars(phase, freed);
    EXPECT_EQ(freed, occupied);
  }
}

// Paths run only over track characters, never over a cell, a marker or the
// characters that belong to no path.
class PathsOnBoard : public GameFixture {};

TEST_F(PathsOnBoard, PathsLieOnTheTrackPicture) {
  clearLine(state);
  drawBoard(screen);
  const std::set<Char> neverInAPath = {{20, 11}, {36, 11}, {52, 11}, {16, 12}, {32, 12}, {48, 12}};
  for (const MovementRow* row : movingRows()) {
    SCOPED_TRACE(nameOf(*row));
    for (const Char& c : charsOf(pathOf(*row).occupied)) {
      SCOPED_TRACE("(" + std::to_string(c.first) + "," + std::to_string(c.second) + ")");
      EXPECT_NE(screen.charAt(c.first, c.second), ' ');
      EXPECT_EQ(screen.attributeAt(c.first, c.second), kFreeTrack);
      EXPECT_FALSE(neverInAPath.count(c));
    }
  }
}

TEST(Paths, IsFreeOnlyWhenEveryCharacterIsFree) {
  TextScreen screen;
  const Spans spans{Span{16, 19, 11}, Span{20, 20, 12}};
  for (int column = 16; column <= 20; ++column) {
    for (int row = 11; row <= 12; ++row) screen.markFree(column, row);
  }
  EXPECT_TRUE(isFree(screen, spans));
  for (const Char& c : charsOf(spans)) {
    SCOPED_TRACE(c.first);
    screen.markOccupied(c.first, c.second);
    EXPECT_FALSE(isFree(screen, spans));
    screen.markFree(c.first, c.second);
  }
  // Only the whole byte 14 is free: yellow blinking is not.
  screen.moveCursor(20, 12);
  screen.setAttribute(kFreeTrack + kBlinkBit);
  screen.write("\\");
  EXPECT_FALSE(isFree(screen, spans));
}

}  // namespace
}  // namespace tramdesk

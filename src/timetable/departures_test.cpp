/*
 * Draws the departures box with showDepartures and one departure line with writeDeparture, then
 * reads the text, attributes and cursor back from the screen. The box is expected at columns 61 to
 * 80 of rows 19 to 21, and state.loopIndex sets its first row. The tests cover the box as the
 * day's trams run out, the cells around it, and the line format away from any panel.
 */
#include "timetable/departures.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "game_fixture.h"
#include "line/board.h"
#include "timetable/timetables.h"

namespace tramdesk {
namespace {

class DeparturesTest : public GameFixture {
 protected:
  void SetUp() override { setUpLine(game); }
  std::string boxRow(int row) const { return screen.textAt(61, row, 20); }
};

TEST_F(DeparturesTest, BoxShowsTheNextThreeFromTheLoopIndex) {
  struct Case {
    std::uint8_t loopIndex;
    std::string rows[3];
  };
  const std::string blank(20, ' ');
  // The day has 50 departures: index 49 still shows entries 49 and 50, while 51 means that none is
  // left.
  const Case cases[] = {
      {1, {"  4.47 Gavrel Zaj.  ", "  5.03 Gavrel Zaj.  ", "  5.19 Gavrel Zaj.  "}},
      {48, {" 22.07 Gavrel Zaj.  ", " 22.50 Gavrel Zaj.  ", " 23.51 Gavrel Zaj.  "}},
      {49, {" 22.50 Gavrel Zaj.  ", " 23.51 Gavrel Zaj.  ", blank}},
      {50, {" 23.51 Gavrel Zaj.  ", blank, blank}},
      {51, {blank, blank, blank}},
  };
  for (const Case& c : cases) {
    // The cast makes the trace print a number; a uint8_t would come out as a character.
    SCOPED_TRACE(static_cast<int>(c.loopIndex));
    // Leftovers of an earlier, longer box must go.
    state.loopIndex = 1;
    showDepartures(game);
    state.loopIndex = c.loopIndex;
    showDepartures(game);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(boxRow(19 + i), c.rows[i]);
      for (int column = 61; column <= 80; ++column) {
        EXPECT_EQ(screen.attributeAt(column, 19 + i), kCellAttribute) << "column " << column;
      }
    }
  }
}

TEST_F(DeparturesTest, BoxStaysInsideItsCornerAndRestoresTheWindow) {
  const auto before = screen.store();
  showDepartures(game);
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      if (row >= 19 && row <= 21 && column >= 61) continue;
      // Each cell takes two elements of the store, and both must be unchanged: column 1 of row 2
      // starts at (80 + 0) * 2 = 160.
      const int at = ((row - 1) * kScreenColumns + column - 1) * 2;
      ASSERT_EQ(screen.store()[at], before[at]) << column << "," << row;
      ASSERT_EQ(screen.store()[at + 1], before[at + 1]) << column << "," << row;
    }
  }
  EXPECT_EQ(screen.cursorColumn(), 1);
  EXPECT_EQ(screen.cursorRow(), 1);
  EXPECT_EQ(screen.attribute(), kCellAttribute);
  // The window is the whole screen again: the cursor reaches any row.
  screen.moveCursor(80, 25);
  EXPECT_EQ(screen.cursorColumn(), 80);
  EXPECT_EQ(screen.cursorRow(), 25);
}

TEST_F(DeparturesTest, DepartureLineFormats) {
  struct Case {
    std::uint16_t minute;
    std::string line;
  };
  // The hour does not wrap at midnight: 1448 is 24 * 60 + 8 and reads 24.08.
  const Case cases[] = {
      {287, "  4.47 Gavrel Zaj."},  {303, "  5.03 Gavrel Zaj."},  {600, " 10.00 Gavrel Zaj."},
      {1431, " 23.51 Gavrel Zaj."}, {1448, " 24.08 Gavrel Zaj."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.minute);
    TextScreen s;
    s.moveCursor(3, 5);
    writeDeparture(s, c.minute);
    EXPECT_EQ(s.textAt(3, 5, 18), c.line);
    // One space, five columns of time and twelve of text make 18, so a line begun at column 3
    // leaves the cursor at 21.
    EXPECT_EQ(s.cursorColumn(), 21);
    EXPECT_EQ(s.cursorRow(), 5);
  }
}

}  // namespace
}  // namespace tramdesk

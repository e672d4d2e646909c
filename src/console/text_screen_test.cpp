/*
 * Checks the screen store through its public operations: each test draws on a fresh TextScreen,
 * then reads back characters, attributes, cursor and counters. Console operations are given
 * window-relative positions while the read-back uses screen coordinates, so a case with a window
 * set has to translate between the two. Cases that share their steps sit in tables, and
 * SCOPED_TRACE names the one that failed.
 */
#include "console/text_screen.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

namespace tramdesk {
namespace {

// Reads columns `first` to `last` of a screen row, both included, whatever the window is.
std::string rowOf(const TextScreen& s, int row, int first = 1, int last = kScreenColumns) {
  return s.textAt(first, row, last - first + 1);
}

TEST(TextScreen, StoreLayoutIsThePcBuffer) {
  TextScreen s;
  s.markOccupied(18, 11);
  s.markFree(75, 14);
  // An attribute is the odd byte of its cell: (18,11) is ((11 - 1) * 80 + 17) * 2 + 1 = 1635, and
  // (75,14) is (13 * 80 + 74) * 2 + 1 = 2229.
  EXPECT_EQ(s.store()[1635], kOccupiedTrack);
  EXPECT_EQ(s.store()[2229], kFreeTrack);
  s.moveCursor(3, 2);
  s.writeChar('x');
  EXPECT_EQ(s.store()[(1 * 80 + 2) * 2], 'x');
}

// Writing in a small window: wrap at its right edge, scroll inside it, and
// leave everything outside alone.
TEST(TextScreen, WritingWrapsAndScrollsInsideTheWindow) {
  // The window is 20 columns by 2 rows. Twenty A's fill its first row and wrap to the second;
  // twenty B's fill that one and scroll, so the A's are lost, the B's move up to screen row 19 and
  // row 20 is blank in the current attribute.
  TextScreen s;
  s.setAttribute(kYellow);
  s.moveCursor(1, 18);
  s.write(std::string(80, '#'));  // the row just above the window
  s.setAttribute(kWhite + 16 * kCyan);
  s.setWindow(1, 19, 20, 20);
  s.clearWindow();
  s.write(std::string(20, 'A'));
  EXPECT_EQ(s.cursorColumn(), 1);
  EXPECT_EQ(s.cursorRow(), 2);
  s.write(std::string(20, 'B'));  // the last character takes the cursor past the last row
  EXPECT_EQ(rowOf(s, 19, 1, 20), std::string(20, 'B'));
  EXPECT_EQ(rowOf(s, 20, 1, 20), std::string(20, ' '));
  EXPECT_EQ(s.attributeAt(5, 20), kWhite + 16 * kCyan);
  EXPECT_EQ(rowOf(s, 18), std::string(80, '#'));
  EXPECT_EQ(rowOf(s, 19, 21, 80), std::string(60, ' '));
  EXPECT_EQ(s.cursorRow(), 2);
  EXPECT_EQ(s.cursorColumn(), 1);
}

// One control code written from a given cursor position, with the cursor and the bell count
// expected after it.
struct ControlCase {
  const char* name;
  int startColumn;
  int startRow;
  std::uint8_t code;
  int column;  // expected cursor, window-relative
  int row;
  std::uint32_t bells;
};

// Control codes in a 20x3 window at (61,19); the window's last row is 3.
TEST(TextScreen, ControlCharacters) {
  const ControlCase cases[] = {
      {"bell rings and prints nothing", 5, 2, 7, 5, 2, 1},
      {"backspace moves left", 5, 2, 8, 4, 2, 0},
      {"backspace stops at the left edge", 1, 2, 8, 1, 2, 0},
      {"line feed moves down in the same column", 5, 2, 10, 5, 3, 0},
      {"line feed on the last row scrolls", 5, 3, 10, 5, 3, 0},
      {"carriage return goes to the first column", 5, 2, 13, 1, 2, 0},
  };
  for (const ControlCase& c : cases) {
    SCOPED_TRACE(c.name);
    TextScreen s;
    s.setWindow(61, 19, 80, 21);
    s.moveCursor(1, 1);
    s.write("top");
    s.moveCursor(c.startColumn, c.startRow);
    // A copy of the whole store, to show that a code which does not scroll changes no cell,
    // attributes included.
    const auto before = s.store();
    s.writeChar(c.code);
    EXPECT_EQ(s.cursorColumn(), c.column);
    EXPECT_EQ(s.cursorRow(), c.row);
    EXPECT_EQ(s.bellCount(), c.bells);
    // Only a line feed on the last row scrolls; it pushes "top" out of the window and the blank
    // second row takes its place.
    const bool scrolled = c.code == 10 && c.startRow == 3;
    EXPECT_EQ(s.textAt(61, 19, 3), scrolled ? "   " : "top");
    if (!scrolled) {
      EXPECT_EQ(s.store(), before);
    }
  }
}

// The four codes that writeChar acts on land in the store as characters here: the cursor advances
// from column 1 to 5 and no bell is counted.
TEST(TextScreen, GlyphWritingShowsControlCodes) {
  TextScreen s;
  for (std::uint8_t c : {7, 8, 10, 13}) s.writeGlyph(c);
  EXPECT_EQ(s.textAt(1, 1, 4), "\a\b\n\r");
  EXPECT_EQ(s.cursorColumn(), 5);
  EXPECT_EQ(s.bellCount(), 0u);
}

// Rows 1..4 of a window (1,2)-(80,5) hold "1".."4"; the cursor stands on row 2.
TEST(TextScreen, DeleteAndInsertLineStayInsideTheWindow) {
  // The "x" and "y" on screen rows 1 and 6 lie just outside the window and must survive both
  // operations.
  struct Case {
    const char* name;
    std::function<void(TextScreen&)> op;
    const char* rows;  // the first character of screen rows 1..6
  };
  const Case cases[] = {
      {"delete line", [](TextScreen& s) { s.deleteLine(); }, "x134 y"},
      {"insert line", [](TextScreen& s) { s.insertLine(); }, "x1 23y"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TextScreen s;
    s.moveCursor(1, 1);
    s.write("x");
    s.moveCursor(1, 6);
    s.write("y");
    s.setWindow(1, 2, 80, 5);
    for (const char* line : {"1", "2", "3", "4"}) {
      s.write(line);
      // No line end after "4": on the window's last row it would scroll "1" away.
      if (*line != '4') s.endLine();
    }
    // Column 7 shows that neither operation returns the cursor to the left edge.
    s.moveCursor(7, 2);
    s.setAttribute(kWhite + 16 * kRed);
    c.op(s);
    EXPECT_EQ(s.cursorColumn(), 7);
    EXPECT_EQ(s.cursorRow(), 2);
    std::string firsts;
    for (int row = 1; row <= 6; ++row) firsts += static_cast<char>(s.charAt(1, row));
    EXPECT_EQ(firsts, c.rows);
    // The position of the blank in `rows`, made 1-based, is the screen row that was emptied: index
    // 4 of "x134 y" is row 5, index 2 of "x1 23y" is row 3. That row must carry the attribute
    // current at the time of the operation.
    const int blankRow = std::string(c.rows).find(' ') + 1;
    EXPECT_EQ(s.attributeAt(40, blankRow), kWhite + 16 * kRed);
  }
}

TEST(TextScreen, IntegersAreRightAligned) {
  const struct {
    long value;
    int width;
    const char* text;
  } cases[] = {
      {0, 3, "  0"}, {5, 3, "  5"},     {999, 3, "999"}, {1234, 3, "1234"},   {-7, 3, " -7"},
      {42, 0, "42"}, {-120, 2, "-120"}, {4, 2, " 4"},    {65535, 1, "65535"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    TextScreen s;
    s.moveCursor(10, 3);
    s.writeInt(c.value, c.width);
    // Eight cells are compared, the expected text filled up with blanks, so stray characters after
    // the number would show as well.
    EXPECT_EQ(s.textAt(10, 3, 8), (c.text + std::string(8, ' ')).substr(0, 8));
  }
}

// Attributes are the sum of blink 128, background times 16 and foreground: 143 is blinking white
// on black, 63 is white on cyan. Background 12 is taken as 4, so 15 becomes 15 + 64 = 79.
TEST(TextScreen, ColourRules) {
  const struct {
    const char* name;
    std::uint8_t start;
    std::function<void(TextScreen&)> op;
    std::uint8_t result;
  } cases[] = {
      {"text colour clears blink", 143, [](TextScreen& s) { s.setTextColour(15); }, 15},
      {"text colour keeps background", 63, [](TextScreen& s) { s.setTextColour(14); }, 62},
      {"text colour of 16 or more blinks", 63, [](TextScreen& s) { s.setTextColour(20); }, 180},
      {"background keeps foreground and blink", 143, [](TextScreen& s) { s.setBackground(3); },
       143 + 48},
      {"background is taken mod 8", 15, [](TextScreen& s) { s.setBackground(12); }, 79},
      {"background 0 keeps the foreground", 63, [](TextScreen& s) { s.setBackground(0); }, 15},
      {"whole attribute sets every bit", 0, [](TextScreen& s) { s.setAttribute(138); }, 138},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TextScreen s;
    s.setAttribute(c.start);
    c.op(s);
    EXPECT_EQ(s.attribute(), c.result);
    // Writing a character shows that the attribute reaches the store unaltered and is not merely
    // remembered.
    s.writeChar('z');
    EXPECT_EQ(s.attributeAt(1, 1), c.result);
  }
}

TEST(TextScreen, AttributeOperationsTouchOnlyAttributes) {
  TextScreen s;
  // Yellow on black is attribute 14, the free track value, so track drawn in this colour is free
  // as soon as it is written.
  s.setTextColour(kYellow);
  s.moveCursor(16, 11);
  s.write("_____");
  EXPECT_EQ(s.attributeAt(18, 11), kFreeTrack);
  // The window and cursor are placed away from row 11, to show that marking ignores the window and
  // leaves the cursor alone.
  s.setWindow(61, 19, 80, 21);
  s.moveCursor(4, 2);
  s.setAttribute(kWhite + 16 * kCyan);

  s.markOccupiedSpan(17, 19, 11);
  s.markOccupiedSpan(20, 19, 11);  // first > last: nothing
  s.markOccupied(40, 11);          // a cell that holds a blank works the same
  EXPECT_EQ(s.textAt(16, 11, 5), "_____");
  EXPECT_EQ(s.attributeAt(16, 11), kFreeTrack);
  for (int column : {17, 18, 19, 40}) EXPECT_EQ(s.attributeAt(column, 11), kOccupiedTrack);
  EXPECT_EQ(s.attributeAt(20, 11), kFreeTrack);
  EXPECT_EQ(s.cursorColumn(), 4);
  EXPECT_EQ(s.cursorRow(), 2);
  EXPECT_EQ(s.attribute(), kWhite + 16 * kCyan);

  s.markFreeSpan(16, 19, 11);
  for (int column = 16; column <= 19; ++column) EXPECT_EQ(s.attributeAt(column, 11), kFreeTrack);
}

TEST(TextScreen, CursorOutsideTheWindowIsIgnored) {
  TextScreen s;
  s.moveCursor(40, 10);
  s.setWindow(1, 19, 20, 20);  // takes the cursor to the window's top left
  EXPECT_EQ(s.cursorColumn(), 1);
  EXPECT_EQ(s.cursorRow(), 1);
  s.writeChar('x');
  EXPECT_EQ(s.charAt(1, 19), 'x');
  s.moveCursor(3, 2);
  // Each position is one step outside the 20x2 window, beyond its right, bottom, left and top edge
  // in turn; the cursor must stay at (3,2).
  for (auto [column, row] : {std::pair{21, 1}, {1, 3}, {0, 1}, {1, 0}}) s.moveCursor(column, row);
  EXPECT_EQ(s.cursorColumn(), 3);
  EXPECT_EQ(s.cursorRow(), 2);
}

TEST(TextScreen, ChangeCounterMovesOnlyWithTheStore) {
  TextScreen s;
  const auto start = s.changeCount();
  s.moveCursor(5, 5);
  s.setAttribute(kWhite);
  s.markFree(3, 3);  // not 14 yet: a change
  const auto afterMark = s.changeCount();
  EXPECT_NE(afterMark, start);
  // The cell already holds 14, so marking it again must not count.
  s.markFree(3, 3);
  EXPECT_EQ(s.changeCount(), afterMark);
}

}  // namespace
}  // namespace tramdesk

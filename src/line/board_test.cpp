/*
 * Checks the board's drawing functions against literal text, glyphs and attribute bytes read back
 * from the in-memory screen. The fixture tests write to `state` and redraw through `game`, so they
 * rely on both reaching the same LineState. Most tests first draw the whole board, then compare
 * single columns or change one thing and look again. Attribute bytes are checked as strictly as
 * characters, because track occupancy is read from them. The marker, cell and status line tests
 * use a fresh TextScreen for each case instead, so that nothing left by an earlier case can hide a
 * missing write.
 */
#include "line/board.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game_fixture.h"

namespace tramdesk {
namespace {

class BoardTest : public GameFixture {
 protected:
  // The order matters: clearLine puts the technical car in GT, and redrawBoard then shows the
  // cells and markers from that state. drawBoard draws neither, so without the last step their
  // columns would hold no cyan fields.
  void setUpAndDraw() {
    clearLine(state);
    drawBoard(screen);
    redrawBoard(game);
  }

  // The end of a cell is exclusive: a cell at column 5 covers 5 to 9, its marker stands at 10, the
  // second cell covers 11 to 15, and column 16 is track again.
  bool isCellOrMarkerColumn(int column, int row) const {
    for (const Position& p : kCellPositions) {
      if (p.row == row && column >= p.column && column < p.column + 5) return true;
    }
    for (const Position& p : kMarkerPositions) {
      if (p.row == row && column == p.column) return true;
    }
    return false;
  }
};

TEST_F(BoardTest, TextsStandInTheirColumns) {
  setUpAndDraw();
  struct Text {
    int column;
    int row;
    std::string text;
    std::uint8_t attribute;
  };
  // The attribute is background times 16 plus foreground: 78 is 4 * 16 + 14, yellow on red, while
  // 15, 14 and 2 are white, yellow and green on black.
  const Text texts[] = {
      {1, 1, " tramdesk ", 78},
      {43, 1, "Punkty karne:", 15},
      {70, 1, "Czas:", 15},
      {6, 6, "Welmarka", 14},
      {22, 6, "Lorvianek", 14},
      {39, 6, "Rastelo", 14},
      {54, 6, "Hollebark", 14},
      {65, 6, "Hollebark", 14},
      {7, 7, "Zakret", 14},
      {23, 7, "Mijanka", 14},
      {39, 7, "Mijanka", 14},
      {55, 7, "Zakret", 14},
      {67, 7, "Petla", 14},
      {9, 9, "WZ", 14},
      {25, 9, "LM", 14},
      {41, 9, "RM", 14},
      {57, 9, "HZ", 14},
      {69, 9, "HP", 14},
      {68, 13, "GT", 14},
      {1, 18, "Najblizszy przyjazd:", 2},
      {31, 18, "Woz techniczny:", 2},
      {61, 18, "Odjazdy:", 2},
  };
  for (const Text& t : texts) {
    SCOPED_TRACE(t.text);
    EXPECT_EQ(screen.textAt(t.column, t.row, static_cast<int>(t.text.size())), t.text);
    for (int i = 0; i < static_cast<int>(t.text.size()); ++i) {
      EXPECT_EQ(screen.attributeAt(t.column + i, t.row), t.attribute) << "column " << t.column + i;
    }
  }
  // The texts end where the layout says and nothing follows them.
  EXPECT_EQ(screen.textAt(74, 6, 7), "       ");
  // "Petla" takes five columns from 67 and ends at 71, so the nine columns from 72 to 80 must be
  // blank.
  EXPECT_EQ(screen.textAt(72, 7, 9), "         ");
  EXPECT_EQ(screen.textAt(71, 9, 10), "          ");
  EXPECT_EQ(screen.textAt(69, 18, 12), "            ");
}

TEST_F(BoardTest, TitleWritesNothingButItsTenColumns) {
  setUpAndDraw();
  // Between the labels row 1 keeps the blanks of the cleared screen.
  const std::uint8_t cleared = screen.attributeAt(1, 2);
  // The columns sit at the edges of the labels: 11 follows the title, 42 and 56 enclose "Punkty
  // karne:" (43 to 55), 69 and 75 enclose "Czas:" (70 to 74). Columns 56 and 75 are where the
  // points and the clock start, and they stay blank here because drawing the board does not write
  // the values.
  for (int column : {11, 30, 42, 56, 60, 69, 75, 80}) {
    SCOPED_TRACE(column);
    EXPECT_EQ(screen.charAt(column, 1), ' ');
    EXPECT_EQ(screen.attributeAt(column, 1), cleared);
  }
}

TEST_F(BoardTest, EmptyRowsStayEmpty) {
  // Whatever was on the screen before, in any colours, is cleared to black.
  screen.setTextColour(kYellow);
  screen.setBackground(kBlue);
  for (int row = 1; row <= kScreenRows; ++row) {
    screen.moveCursor(1, row);
    // The last row is filled one column short, since a character in its last column would scroll
    // the screen and move the rows already filled.
    screen.write(std::string(row == kScreenRows ? kScreenColumns - 1 : kScreenColumns, '#'));
  }
  setUpAndDraw();
  for (int row : {2, 3, 4, 5, 8, 10, 16, 17, 19, 20, 21, 22, 23, 24, 25}) {
    SCOPED_TRACE(row);
    EXPECT_EQ(screen.textAt(1, row, kScreenColumns), std::string(kScreenColumns, ' '));
    for (int column = 1; column <= kScreenColumns; ++column) {
      // Dividing by 16 drops the foreground, which does not show on a blank. The blink bit stays
      // in the quotient, so a blinking blank fails as well.
      ASSERT_EQ(screen.attributeAt(column, row) / 16, kBlack) << "column " << column;
    }
  }
}

TEST_F(BoardTest, TrackPictureIsYellowAndFree) {
  setUpAndDraw();
  struct Glyph {
    int column;
    int row;
    std::uint8_t c;
  };
  // Every non-blank character of rows 11 to 15.
  std::vector<Glyph> glyphs = {
      {1, 11, 'W'},   {2, 11, 'T'},   {3, 11, 27},   {4, 11, '_'},   {1, 12, 'W'},  {2, 12, 'P'},
      {3, 12, 26},    {4, 12, '_'},   {16, 12, '/'}, {20, 12, '\\'}, {32, 12, '/'}, {36, 12, '\\'},
      {48, 12, '/'},  {52, 12, '\\'}, {64, 12, '_'}, {65, 12, '_'},  {71, 12, '_'}, {72, 12, '/'},
      {75, 12, '\\'}, {64, 13, '\\'}, {68, 13, 'G'}, {69, 13, 'T'},  {75, 13, 179}, {65, 14, '\\'},
      {75, 14, 179},  {66, 15, '\\'}, {67, 15, '_'}, {68, 15, '_'},  {74, 15, '_'}, {75, 15, '/'},
  };
  // Track T between two places is five underscores, 16 to 20, 32 to 36 and 48 to 52, exactly the
  // gaps between one place's second cell and the next one's first.
  for (int first : {16, 32, 48}) {
    for (int column = first; column < first + 5; ++column) glyphs.push_back({column, 11, '_'});
  }
  for (int column = 64; column <= 74; ++column) glyphs.push_back({column, 11, '_'});

  auto expected = [&](int column, int row) -> int {
    for (const Glyph& g : glyphs) {
      if (g.column == column && g.row == row) return g.c;
    }
    // A position not listed must be blank, so a stray character in the picture fails too.
    return ' ';
  };
  for (int row = 11; row <= 15; ++row) {
    for (int column = 1; column <= 75; ++column) {
      // Cells and markers are skipped because they carry the cell attribute, not a track colour.
      // The blanks of the picture are not skipped: they must be in the free colour as well.
      if (isCellOrMarkerColumn(column, row)) continue;
      SCOPED_TRACE(testing::Message() << "(" << column << "," << row << ")");
      EXPECT_EQ(screen.charAt(column, row), expected(column, row));
      EXPECT_EQ(screen.attributeAt(column, row), kFreeTrack);
    }
    // The picture ends at column 75. The free colour beyond it would extend the occupancy map past
    // the track.
    for (int column = 76; column <= kScreenColumns; ++column) {
      EXPECT_EQ(screen.charAt(column, row), ' ');
      EXPECT_NE(screen.attributeAt(column, row), kFreeTrack) << "column " << column;
    }
  }
}

TEST_F(BoardTest, CellsAndMarkersAreWhiteOnCyanBlanks) {
  setUpAndDraw();
  for (const Position& p : kCellPositions) {
    SCOPED_TRACE(testing::Message() << "cell at (" << p.column << "," << p.row << ")");
    // GT is recognised by its position because the loop runs over positions, not over Cell values.
    // It is the one cell that clearLine leaves filled.
    const bool siding = p.column == kCellPositions[static_cast<int>(Cell::kGt)].column &&
                        p.row == kCellPositions[static_cast<int>(Cell::kGt)].row;
    EXPECT_EQ(screen.textAt(p.column, p.row, 5), siding ? "TECH." : "     ");
    for (int i = 0; i < 5; ++i) EXPECT_EQ(screen.attributeAt(p.column + i, p.row), kCellAttribute);
  }
  for (const Position& p : kMarkerPositions) {
    SCOPED_TRACE(testing::Message() << "marker at (" << p.column << "," << p.row << ")");
    EXPECT_EQ(screen.charAt(p.column, p.row), ' ');
    EXPECT_EQ(screen.attributeAt(p.column, p.row), kCellAttribute);
  }
}

TEST_F(BoardTest, RedrawBoardShowsEveryCellAndMarkerInItsPlace) {
  clearLine(state);
  drawBoard(screen);
  // The texts follow the order of Cell and no two are alike, so two swapped positions would show
  // up. The last has four characters, which is why the comparison below takes its length from the
  // cell.
  const char* texts[kCellCount] = {"<27/1", "<27/2", "<27/3", "<27/4", "<27/5", "<27/6",
                                   "<27/7", "<27/8", "TECH.", "27/5>", "27/1>", "27/2>",
                                   "27/3>", "27/4>", "27/6>", "27/7>", "27/8>", "27/5"};
  for (int i = 0; i < kCellCount; ++i) state.cells[i] = texts[i];
  // Each value from 0 to 3 appears twice. Values 2 and 3 share the plus sign and differ only in
  // the attribute: 191 is 63 + 128, white on cyan with the blink bit set.
  const std::uint8_t values[kMarkerCount] = {1, 3, 2, 0, 3, 1, 0, 2};
  for (int i = 0; i < kMarkerCount; ++i) state.markers[i] = static_cast<PairState>(values[i]);
  redrawBoard(game);
  for (int i = 0; i < kCellCount; ++i) {
    const Position p = kCellPositions[i];
    EXPECT_EQ(screen.textAt(p.column, p.row, static_cast<int>(state.cells[i].size())), texts[i]);
  }
  const std::uint8_t glyphs[kMarkerCount] = {4, '+', '+', ' ', '+', 4, ' ', '+'};
  for (int i = 0; i < kMarkerCount; ++i) {
    const Position p = kMarkerPositions[i];
    EXPECT_EQ(screen.charAt(p.column, p.row), glyphs[i]) << "marker " << i + 1;
    EXPECT_EQ(screen.attributeAt(p.column, p.row),
              static_cast<PairState>(values[i]) == PairState::kCoupling ? 191 : 63)
        << "marker " << i + 1;
  }
  // HP is the last thing drawn.
  EXPECT_EQ(screen.cursorColumn(), kCellPositions[static_cast<int>(Cell::kHp)].column + 5);
  EXPECT_EQ(screen.cursorRow(), 15);
}

TEST_F(BoardTest, MarkerValuesAndTheirGlyphs) {
  struct Case {
    PairState value;
    std::uint8_t glyph;
    std::uint8_t attribute;
  };
  const Case cases[] = {
      {PairState::kSingle, ' ', 63},        {PairState::kPaired, 4, 63},
      {PairState::kCoupling, '+', 191},     {PairState::kCoupled, '+', 63},
      {static_cast<PairState>(4), 'x', 14},  // an unknown value draws nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.value));
    TextScreen s;
    s.setTextColour(kYellow);
    s.moveCursor(26, 12);
    // The yellow x on black, attribute 14, is what must survive when the value is unknown and no
    // glyph is drawn.
    s.write("x");
    drawMarker(s, c.value, 26, 12);
    EXPECT_EQ(s.charAt(26, 12), c.glyph);
    EXPECT_EQ(s.attributeAt(26, 12), c.attribute);
    // Whatever is written next without new colours comes out on cyan.
    s.write("y");
    // The column is taken from the cursor, since an unknown value may leave it elsewhere than a
    // drawn glyph does. The remainder by 8 removes the blink bit: 191 / 16 is 11, and 11 % 8 is 3,
    // cyan.
    EXPECT_EQ(s.attributeAt(s.cursorColumn() - 1, 12) / 16 % 8, kCyan);
  }
}

TEST_F(BoardTest, DrawCellWritesAtMostFiveCharactersAndNoLineEnd) {
  struct Case {
    RunText text;
    std::string shown;
  };
  const Case cases[] = {
      {"27/1", "27/1x"}, {"<27/8", "<27/8"}, {"", "xxxxx"}, {"TECH.+more", "TECH."}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    TextScreen s;
    s.moveCursor(21, 11);
    // Six characters lie under a five-column cell, so the sixth shows whether anything was written
    // past its end. A short text is not padded: "27/1" leaves the x in the fifth column, and an
    // empty text leaves all five.
    s.write("xxxxxx");
    drawCell(s, c.text, 21, 11);
    EXPECT_EQ(s.textAt(21, 11, 6), c.shown + "x");
    EXPECT_EQ(s.cursorRow(), 11);
    // The cursor stops right after the text, at 25 for "27/1", and at 21 for an empty one.
    EXPECT_EQ(s.cursorColumn(), 21 + static_cast<int>(c.text.size()));
    for (int i = 0; i < static_cast<int>(c.text.size()); ++i) {
      EXPECT_EQ(s.attributeAt(21 + i, 11), kCellAttribute);
    }
  }
}

TEST_F(BoardTest, RedrawCellAndMarkerLeaveTheStateAlone) {
  setUpAndDraw();
  state.cell(Cell::kHzT2) = "<27/4";
  state.marker(Marker::kLmP) = PairState::kPaired;
  // The copy is compared whole, so a redraw that touched the movements, timetables or logs would
  // fail as well.
  const LineState before = state;
  redrawCell(game, Cell::kHzT2);
  redrawMarker(game, Marker::kLmP);
  EXPECT_EQ(state, before);
  EXPECT_EQ(screen.textAt(59, 11, 5), "<27/4");
  EXPECT_EQ(screen.charAt(26, 12), 4);
}

// The signals stand at the left end of their rows, before the letters of
// WP and WT; the exit's is painted only by the path out to WT.
TEST_F(BoardTest, SignalsTouchOnlyTheirThreeColumns) {
  struct Case {
    void (*paint)(TextScreen&);
    Span signal;
    const char* letters;
  };
  const Case cases[] = {
      {entrySignalOccupied, kEntrySignal, "WP"},
      {[](TextScreen& s) { paintOccupied(s, Spans{kExitSignal}); }, kExitSignal, "WT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.letters);
    setUpAndDraw();
    // This is a copy, taken before painting, to compare with the screen once the signal is free
    // again.
    const auto store = screen.store();
    const int column = screen.cursorColumn();
    const std::uint8_t attribute = screen.attribute();
    c.paint(screen);
    for (int col = 1; col <= 3; ++col)
      EXPECT_EQ(screen.attributeAt(col, c.signal.row), kOccupiedTrack);
    // Column 4 is track of the same row, right after the signal, and must not turn occupied with
    // it.
    EXPECT_EQ(screen.attributeAt(4, c.signal.row), kFreeTrack);
    EXPECT_EQ(screen.textAt(1, c.signal.row, 2), c.letters);
    EXPECT_EQ(screen.cursorColumn(), column);
    EXPECT_EQ(screen.attribute(), attribute);
    paintFree(screen, Spans{c.signal});
    // Comparing the entire store shows that painting and freeing changed no character and left no
    // colour behind anywhere on the screen.
    EXPECT_EQ(screen.store(), store);
  }
}

// The fields sit at fixed columns, grow to the right only, and are white on
// black whatever was set before.
TEST(StatusLine, ClockAndPenaltyPointsFields) {
  // The values stand on both sides of each change of width: 369 and 370 are 6.09 and 6.10, 599 and
  // 600 are 9.59 and 10.00. Points are padded to three columns and grow from 1000 on, up to 65535,
  // where the total saturates.
  const struct {
    bool clock;  // else penalty points
    std::uint16_t value;
    const char* shown;
  } cases[] = {
      {true, 240, " 4.00"},    {true, 365, " 6.05"}, {true, 369, " 6.09"}, {true, 370, " 6.10"},
      {true, 599, " 9.59"},    {true, 600, "10.00"}, {true, 827, "13.47"}, {true, 1438, "23.58"},
      {false, 0, "  0"},       {false, 42, " 42"},   {false, 999, "999"},  {false, 1000, "1000"},
      {false, 65535, "65535"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    TextScreen screen;
    ScriptedDevice device;
    Keyboard keyboard(screen, device);
    ScriptedRandom random;
    Game game{LineState{}, screen, keyboard, random};
    // Row 1 is filled with # so that the neighbours of the field show its exact width.
    screen.write(std::string(kScreenColumns, '#'));
    screen.setAttribute(0xFF);
    const int column = c.clock ? kClockColumn : kPointsColumn;
    if (c.clock) {
      game.state.clock = c.value;
      showClock(game);
    } else {
      game.state.penaltyPoints = c.value;
      showPenaltyPoints(game);
    }
    const std::string shown = c.shown;
    const int width = static_cast<int>(shown.size());
    // One column more is read on each side: "10.00" takes 75 to 79, so 74 and 80 must still hold
    // #.
    EXPECT_EQ(screen.textAt(column - 1, 1, width + 2), "#" + shown + "#");
    // The whole byte equals kWhite, so the background is black and nothing of the 0xFF set before
    // remains.
    EXPECT_EQ(screen.attributeAt(column, 1), kWhite);
    EXPECT_EQ(screen.attributeAt(column + width - 1, 1), kWhite);
  }
}

}  // namespace
}  // namespace tramdesk

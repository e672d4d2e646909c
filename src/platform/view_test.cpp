#include "platform/view.h"

#include <gtest/gtest.h>

#include <string>

namespace tramdesk {
namespace {

TEST(View, TerminalSizes) {
  const struct {
    int lines;
    int columns;
    bool fits;
    int hiddenRow;
  } cases[] = {
      {25, 80, true, 0},  {50, 200, true, 0}, {24, 80, true, 3},  {24, 132, true, 3},
      {23, 80, false, 0}, {25, 79, false, 0}, {20, 60, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.columns) + "x" + std::to_string(c.lines));
    const View v = chooseView(c.lines, c.columns);
    EXPECT_EQ(v.fits, c.fits);
    EXPECT_EQ(v.hiddenRow, c.hiddenRow);
  }
  EXPECT_EQ(sizeMessage(60, 20), "Za male okno: potrzeba 80x24, jest 60x20");
}

// One row short, the status line and the rating's points stay in view: only
// the blank row 3 goes, and the rows below it move up one line.
TEST(View, LinesOfStoreRows) {
  const View full = chooseView(25, 80);
  const View shortView = chooseView(24, 80);
  const struct {
    int row;
    int fullLine;
    int shortLine;
  } cases[] = {{1, 0, 0}, {2, 1, 1}, {3, 2, -1}, {4, 3, 2}, {24, 23, 22}, {25, 24, 23}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    EXPECT_EQ(full.lineOf(c.row), c.fullLine);
    EXPECT_EQ(shortView.lineOf(c.row), c.shortLine);
  }
}

}  // namespace
}  // namespace tramdesk

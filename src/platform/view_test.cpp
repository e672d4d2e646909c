#include "platform/view.h"

#include <gtest/gtest.h>

namespace tramdesk {
namespace {

TEST(View, TerminalSizes) {
  const struct {
    int lines;
    int columns;
    bool lastRowBlank;
    bool fits;
    int firstRow;
  } cases[] = {
      {25, 80, false, true, 1}, {25, 80, true, true, 1},  {50, 200, false, true, 1},
      {24, 80, true, true, 1},  {24, 80, false, true, 2}, {24, 132, false, true, 2},
      {23, 80, true, false, 1}, {25, 79, true, false, 1}, {20, 60, true, false, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.columns) + "x" + std::to_string(c.lines));
    const View v = chooseView(c.lines, c.columns, c.lastRowBlank);
    EXPECT_EQ(v.fits, c.fits);
    EXPECT_EQ(v.firstRow, c.firstRow);
  }
  EXPECT_EQ(sizeMessage(60, 20), "Za male okno: potrzeba 80x24, jest 60x20");
}

}  // namespace
}  // namespace tramdesk

// A terminal one row short leaves out store row 3 and nothing else: rows 1-2
// stay on top, rows 4 to 25 move up one line. The probe program writes row 25
// on "l" and blanks it on the next "l".
#include <gtest/gtest.h>

#include <string>

#include "tmux_session.h"

namespace tramdesk {
namespace {

TEST(TerminalView, OneRowShortLeavesOutRowThree) {
  if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
  TmuxSession pane(std::string(TRAMDESK_PROBE) + " 60", {.lines = 24});
  ASSERT_TRUE(pane.waitForText("minutes:")) << pane.capture();
  EXPECT_EQ(pane.row(1).substr(0, 5), "keys:");
  EXPECT_EQ(pane.row(2).substr(0, 8), "minutes:");
  // Row 4 of the store, the colour samples, where row 3's glyphs would be.
  EXPECT_EQ(pane.row(3).substr(0, 4), "CCCC") << pane.capture();

  pane.keys("l");
  ASSERT_TRUE(pane.waitFor([&](const std::string&) {
    return pane.row(24).rfind("row 25", 0) == 0;
  })) << pane.capture();
  EXPECT_EQ(pane.row(1).substr(0, 5), "keys:");
  EXPECT_EQ(pane.row(2).substr(0, 8), "minutes:");
  pane.keys("q");
  EXPECT_EQ(pane.exitStatus(), 0);
}

}  // namespace
}  // namespace tramdesk

// The help in the real program: F1 and ? open it over the board, any key
// closes it, and the board comes back as it was, at both playable sizes.
#include <gtest/gtest.h>

#include <string>

#include "game_pane.h"
#include "tmux_session.h"

namespace tramdesk {
namespace {

class TerminalHelp : public ::testing::TestWithParam<int> {};

TEST_P(TerminalHelp, F1AndQuestionMarkOpenItAnyKeyClosesIt) {
  if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
  const int lines = GetParam();
  TmuxSession pane(kGame + " --minute 60 --seed 1", {.lines = lines});
  ASSERT_NO_FATAL_FAILURE(openShift(pane));
  const std::string board = belowStatusLine(pane.capture());

  const struct {
    const char* open;
    const char* close;  // after turning to the page that many Spaces reach
    int spaces;
  } cases[] = {{"F1", "x", 0}, {"?", "q", 1}, {"F1", "Escape", 0}, {"?", "Space", 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.open) + " closed by " + c.close);
    pane.keys(c.open == std::string("?") ? "'?'" : c.open);
    ASSERT_TRUE(pane.waitForText(" Pomoc 1/3")) << pane.capture();
    for (int page = 2; page <= c.spaces + 1; ++page) {
      pane.keys("Space");
      ASSERT_TRUE(pane.waitForText(" Pomoc " + std::to_string(page) + "/3")) << pane.capture();
    }
    const std::string help = pane.capture();
    EXPECT_EQ(help.find("Punkty karne:"), std::string::npos) << "the board shows through";
    // The foot of the page is on screen, at 80x24 too.
    EXPECT_NE(help.find("powrot do gry"), std::string::npos) << help;
    pane.keys(c.close);
    ASSERT_TRUE(pane.waitForText(kHints)) << pane.capture();
    EXPECT_EQ(belowStatusLine(pane.capture()), board);
  }
  pane.keys("Q");
  ASSERT_TRUE(pane.waitForText("Nacisnij dowolny klawisz")) << pane.capture();
  pane.keys("x");
  EXPECT_EQ(pane.exitStatus(), 0);
}

INSTANTIATE_TEST_SUITE_P(Sizes, TerminalHelp, ::testing::Values(25, 24));

// At the open prompt F1 shows the help, and closing it leaves the prompt as it
// was, typed text and cursor; ? is typed there like any other character.
TEST(TerminalHelpAtPrompt, F1ShowsItAndThePromptComesBack) {
  if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
  TmuxSession pane(kGame + " --minute 60 --seed 1");
  ASSERT_NO_FATAL_FAILURE(openShift(pane));
  pane.keys("Space");
  pane.literal("W");
  ASSERT_TRUE(pane.waitForText("Pozycja : W")) << pane.capture();
  const std::string prompt = pane.capture();
  const std::string cursor = pane.paneFormat("#{cursor_x},#{cursor_y}");
  EXPECT_EQ(cursor, "11,23");
  pane.keys("F1");
  ASSERT_TRUE(pane.waitForText(" Pomoc 1/3")) << pane.capture();
  pane.keys("x");
  ASSERT_TRUE(pane.waitForText("Pozycja : W")) << pane.capture();
  EXPECT_EQ(pane.capture(), prompt);
  EXPECT_EQ(pane.paneFormat("#{cursor_x},#{cursor_y}"), cursor);
  pane.literal("?");
  pane.keys("Enter");
  ASSERT_TRUE(pane.waitForText("Nie ma takiego miejsca")) << pane.capture();
  EXPECT_EQ(pane.capture().find(" Pomoc 1/3"), std::string::npos);
  pane.keys("Q");
  ASSERT_TRUE(pane.waitForText("Nacisnij dowolny klawisz")) << pane.capture();
  pane.keys("x");
  EXPECT_EQ(pane.exitStatus(), 0);
}

}  // namespace
}  // namespace tramdesk

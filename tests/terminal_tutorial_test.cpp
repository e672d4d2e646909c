// The lessons in the real program: offered on a fresh player's title, taken
// with T or --tutorial, a refusal answered with the log's reason on row 25
// and the lesson's hint, and Q leaving with nothing kept.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game_pane.h"
#include "tmux_session.h"

namespace tramdesk {
namespace {

// Nothing of the shift is kept: no journal, no record.
bool keptNothing(TmuxSession& pane) {
  const std::filesystem::path journals = pane.path("state/tramdesk/journal");
  return !std::filesystem::exists(pane.path("state/tramdesk/shifts")) &&
         (!std::filesystem::exists(journals) || std::filesystem::is_empty(journals));
}

TEST(TerminalTutorial, FromTheTitleOrTheCommandLine) {
  SKIP_WITHOUT_TMUX();
  const struct {
    const char* name;
    std::string command;
    const char* first;  // the key that opens the lessons, if any
  } cases[] = {
      {"T at a new player's title", kGame + " --seed 1", "T"},
      {"--tutorial", kGame + " --seed 1 --tutorial", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TmuxSession pane(c.command);
    if (c.first != nullptr) {
      ASSERT_TRUE(pane.waitForText("T - pierwsza zmiana z nauczycielem")) << pane.capture();
      pane.literal(c.first);
    }
    ASSERT_TRUE(pane.waitForText(" 1/10  Wpuszczenie tramwaju")) << pane.capture();
    // A move from a place with no tram: the reason under the message, the hint above the panels.
    pane.literal(" wz\rlm\r");
    ASSERT_TRUE(pane.waitForText("To nie jest mozliwe")) << pane.capture();
    EXPECT_EQ(pane.row(25).substr(0, 5), "w WZ ") << pane.capture();
    EXPECT_EQ(pane.row(16).substr(0, 17), "Najpierw miejsce,");
    pane.literal(" wp\rwz\r");
    ASSERT_TRUE(pane.waitForText("Dobrze!")) << pane.capture();
    pane.literal("x");
    ASSERT_TRUE(pane.waitForText(" 2/10 ")) << pane.capture();
    pane.literal("q");
    EXPECT_EQ(pane.exitStatus(5), 0);
    EXPECT_EQ(pane.capturePrinted().find("Ziarno"), std::string::npos) << "no summary";
    EXPECT_TRUE(keptNothing(pane));
  }
}

// A terminal a row short leaves out a row that is blank on every screen:
// the lessons' two lines still stand whole above the board.
TEST(TerminalTutorial, WholeOnATerminalARowShort) {
  SKIP_WITHOUT_TMUX();
  TmuxSession pane(kGame + " --seed 1 --tutorial", {.lines = 24});
  ASSERT_TRUE(pane.waitForText(" 1/10  Wpuszczenie tramwaju")) << pane.capture();
  EXPECT_EQ(pane.row(3).substr(0, 9), "Przed WZ,") << pane.capture();
  EXPECT_EQ(pane.row(4).substr(0, 8), "Spacja, ") << pane.capture();
  pane.literal("q");
  EXPECT_EQ(pane.exitStatus(5), 0);
}

}  // namespace
}  // namespace tramdesk

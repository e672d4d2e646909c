// The demo in the real program: the bot's commands appear at the prompt one
// key at a time, and Space hands the desk over, in colour at 80x25 and
// without colour at 80x24.
#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <regex>
#include <string>
#include <thread>

#include "game_pane.h"
#include "tmux_session.h"

namespace tramdesk {
namespace {

struct DemoScreen {
  const char* name;
  int lines;
  const char* env;
};

void PrintTo(const DemoScreen& screen, std::ostream* out) {
  *out << screen.name;
}

class TerminalDemo : public ::testing::TestWithParam<DemoScreen> {};

// The title goes by itself; while the bot has the desk the status line says
// DEMO and the demo's minute, row 24 tells how to take the desk, and each
// command stands whole on the prompt line before its Enter. After Space the
// bot types nothing more and the minute is the player's.
TEST_P(TerminalDemo, TypesVisiblyAndSpaceHandsOver) {
  if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
  TmuxSession pane(kGame + " --demo --seed 1", {.lines = GetParam().lines, .env = GetParam().env});
  ASSERT_TRUE(pane.waitForText("ZYCZE MILEJ ZABAWY")) << pane.capture();
  const auto titleShown = std::chrono::steady_clock::now();
  ASSERT_TRUE(pane.waitForText(" DEMO ", 6)) << pane.capture();
  EXPECT_GE(std::chrono::steady_clock::now() - titleShown, std::chrono::milliseconds(2500));
  EXPECT_EQ(pane.row(1).substr(12, 7), " DEMO  ");
  EXPECT_EQ(pane.row(1).substr(26, 15), "minuta: 0.5 s  ");
  EXPECT_NE(pane.capture().find(kDemoHints), std::string::npos) << pane.capture();
  // A whole command on the prompt line, its second code typed, before the Enter.
  const std::regex wholeCommand("Ruch : [A-Z][A-Z] *\n");
  EXPECT_TRUE(
      pane.waitFor([&](const std::string& s) { return std::regex_search(s, wholeCommand); }, 30))
      << pane.capture();
  // Keys a demo ignores, then the help and what is under way, which the demo
  // leaves to the player.
  pane.keys("x");
  pane.keys("F1");
  ASSERT_TRUE(pane.waitForText(" Pomoc 1/3")) << pane.capture();
  pane.keys("q");
  ASSERT_TRUE(pane.waitForText(kDemoHints)) << pane.capture();
  // What the bot has under way, and the Q that closes it quits nothing.
  pane.keys("F3");
  ASSERT_TRUE(pane.waitForText(" W drodze o ")) << pane.capture();
  EXPECT_NE(pane.capture().find(" Nr  Co jedzie"), std::string::npos) << pane.capture();
  pane.keys("q");
  ASSERT_TRUE(pane.waitForText(kDemoHints)) << pane.capture();

  pane.keys("Space");
  // The prompt is the player's now: it stays open, as nobody types.
  const std::regex freshPrompt("Pozycja : +\n");
  ASSERT_TRUE(pane.waitFor([&](const std::string& s) { return std::regex_search(s, freshPrompt); }))
      << pane.capture();
  std::this_thread::sleep_for(std::chrono::milliseconds(600));
  EXPECT_TRUE(std::regex_search(pane.capture(), freshPrompt)) << pane.capture();
  pane.keys("Enter");
  ASSERT_TRUE(pane.waitForText("Nie ma takiego miejsca")) << pane.capture();
  ASSERT_TRUE(pane.waitForText(kHints)) << pane.capture();
  EXPECT_EQ(pane.row(1).substr(12, 30), std::string(30, ' ')) << "neither DEMO nor a speed";
  // Two minutes go by on the clock, and the bot types nothing more.
  const int from = clockMinutes(pane);
  ASSERT_GE(from, 0) << pane.capture();
  EXPECT_TRUE(pane.waitFor([&](const std::string& s) {
    EXPECT_EQ(s.find("Pozycja :"), std::string::npos) << s;
    EXPECT_EQ(s.find("Ruch :"), std::string::npos) << s;
    return clockMinutes(pane) >= from + 2;
  })) << pane.capture();
  pane.keys("q");
  ASSERT_TRUE(pane.waitForText("Nacisnij dowolny klawisz")) << pane.capture();
  pane.keys("x");
  EXPECT_EQ(pane.exitStatus(), 0);
}

TEST(TerminalDemoEnd, CtrlCWhileTheBotTypesEndsAtOnce) {
  if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
  TmuxSession pane(kGame + " --demo --minute 0.05 --seed 1");
  ASSERT_TRUE(pane.waitForText("ZYCZE MILEJ ZABAWY")) << pane.capture();
  pane.keys("x");
  ASSERT_TRUE(pane.waitForText("Pozycja : W")) << pane.capture();
  pane.keys("C-c");
  EXPECT_EQ(pane.exitStatus(5), 130);
}

INSTANTIATE_TEST_SUITE_P(Screens, TerminalDemo,
                         ::testing::Values(DemoScreen{"Colour", 25, ""},
                                           DemoScreen{"MonoOneRowShort", 24, "NO_COLOR=1"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tramdesk

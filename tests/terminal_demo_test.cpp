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

TEST_P(TerminalDemo, TypesVisiblyAndSpaceHandsOver) {
  if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
  TmuxSession pane(kGame + " --demo --minute 0.05 --seed 1",
                   {.lines = GetParam().lines, .env = GetParam().env});
  ASSERT_TRUE(pane.waitForText("ZYCZE MILEJ ZABAWY")) << pane.capture();
  pane.keys("x");
  // A code half typed: one letter echoed and nothing after it yet.
  const std::regex halfTyped("(Pozycja|Ruch) : [A-Z] *\n");
  EXPECT_TRUE(pane.waitFor([&](const std::string& s) { return std::regex_search(s, halfTyped); }))
      << pane.capture();
  // Keys a demo ignores, then the help, which the demo leaves to the player.
  pane.keys("x");
  pane.keys("F1");
  ASSERT_TRUE(pane.waitForText(" Pomoc 1/3")) << pane.capture();
  pane.keys("q");
  ASSERT_TRUE(pane.waitForText(kHints)) << pane.capture();

  pane.keys("Space");
  // The prompt is the player's now: it stays open, as nobody types.
  const std::regex freshPrompt("Pozycja : +\n");
  ASSERT_TRUE(pane.waitFor([&](const std::string& s) { return std::regex_search(s, freshPrompt); }))
      << pane.capture();
  std::this_thread::sleep_for(std::chrono::milliseconds(600));
  EXPECT_TRUE(std::regex_search(pane.capture(), freshPrompt)) << pane.capture();
  pane.keys("Enter");
  ASSERT_TRUE(pane.waitForText("Nie ma takiego miejsca")) << pane.capture();
  // Twelve minutes go by on the clock, and the bot types nothing more.
  const int from = clockMinutes(pane);
  ASSERT_GE(from, 0) << pane.capture();
  EXPECT_TRUE(pane.waitFor([&](const std::string& s) {
    EXPECT_EQ(s.find("Pozycja :"), std::string::npos) << s;
    EXPECT_EQ(s.find("Ruch :"), std::string::npos) << s;
    return clockMinutes(pane) >= from + 12;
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

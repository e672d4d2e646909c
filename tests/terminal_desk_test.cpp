// Pause and speed in the real program: P holds the clock until any key, which
// is dropped; Ctrl-C still ends at once; + and - step the minute, and the
// status line says how long it is.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "game_pane.h"
#include "tmux_session.h"

namespace tramdesk {
namespace {

TEST(TerminalDesk, PauseHoldsTheClockUntilAnyKey) {
  SKIP_WITHOUT_TMUX();
  TmuxSession pane(kGame + " --minute 0.2 --seed 1");
  ASSERT_TRUE(pane.waitForText("ZYCZE MILEJ ZABAWY")) << pane.capture();
  pane.keys("x");
  ASSERT_TRUE(pane.waitFor([&](const std::string&) { return clockMinutes(pane) >= 4 * 60 + 22; }))
      << pane.capture();
  pane.keys("P");
  ASSERT_TRUE(pane.waitForText(" PAUZA ")) << pane.capture();
  const int held = clockMinutes(pane);
  std::this_thread::sleep_for(std::chrono::seconds(3));
  EXPECT_EQ(clockMinutes(pane), held) << "fifteen minutes' worth of real time";
  // The key that ends the pause is dropped: this Q does not quit.
  pane.keys("Q");
  ASSERT_TRUE(pane.waitFor([&](const std::string&) { return clockMinutes(pane) > held + 2; }))
      << pane.capture();
  EXPECT_EQ(pane.capture().find(" PAUZA "), std::string::npos);
  EXPECT_EQ(pane.capture().find(kRatingKey), std::string::npos);

  pane.keys("p");
  ASSERT_TRUE(pane.waitForText(" PAUZA ")) << pane.capture();
  pane.keys("C-c");
  EXPECT_EQ(pane.exitStatus(5), 130);
}

TEST(TerminalDesk, PlusAndMinusStepTheMinute) {
  SKIP_WITHOUT_TMUX();
  TmuxSession pane(kGame + " --seed 1");
  ASSERT_NO_FATAL_FAILURE(openShift(pane));
  EXPECT_EQ(pane.row(1).substr(10, 32), std::string(32, ' ')) << "a minute of 1 s goes unsaid";
  pane.literal("+");
  pane.keys("KP+");  // the keypad's, in application mode
  ASSERT_TRUE(pane.waitForText("minuta: 0.25 s")) << pane.capture();
  EXPECT_EQ(pane.row(1).substr(26, 15), "minuta: 0.25 s ");
  // Four minutes a second now: ten go by in well under the ten seconds of a plain minute.
  const int from = clockMinutes(pane);
  EXPECT_TRUE(pane.waitFor([&](const std::string&) { return clockMinutes(pane) >= from + 10; }, 8))
      << pane.capture();
  pane.literal("-");
  pane.keys("KP-");
  pane.literal("-");
  ASSERT_TRUE(pane.waitForText("minuta: 2 s")) << pane.capture();
  pane.literal("+");
  ASSERT_TRUE(pane.waitFor([&](const std::string& s) {
    return s.find("minuta:") == std::string::npos;
  })) << pane.capture();
  ASSERT_NO_FATAL_FAILURE(endShift(pane));
}

// F2 shows the log over the board, with each refusal's command and reason;
// any key brings the board back as it was, row 23 included.
TEST(TerminalDesk, F2ShowsTheRefusalsWithTheirReasons) {
  SKIP_WITHOUT_TMUX();
  TmuxSession pane(kGame + " --minute 60 --seed 1");
  ASSERT_NO_FATAL_FAILURE(openShift(pane));
  typeCommand(pane, "lm", "rm");
  ASSERT_TRUE(pane.waitForText("To nie jest mozliwe")) << pane.capture();
  ASSERT_TRUE(pane.waitForText(kHints)) << pane.capture();
  const std::string board = belowStatusLine(pane.capture());
  pane.keys("F2");
  ASSERT_TRUE(pane.waitForText(" Dziennik dyzuru")) << pane.capture();
  EXPECT_NE(pane.capture().find(" 4.20  LM RM  w LM na torze P nie ma tramwaju"), std::string::npos)
      << pane.capture();
  EXPECT_EQ(pane.capture().find("To nie jest mozliwe"), std::string::npos);
  pane.keys("q");
  ASSERT_TRUE(pane.waitForText(kHints)) << pane.capture();
  EXPECT_EQ(belowStatusLine(pane.capture()), board) << "the closing key is consumed";
  ASSERT_NO_FATAL_FAILURE(endShift(pane));
}

// F3 shows the tram just admitted, which the board does not show yet, with
// the clock it reaches WZ; any key brings the board back as it was.
TEST(TerminalDesk, F3ShowsTheTramUnderWay) {
  SKIP_WITHOUT_TMUX();
  TmuxSession pane(kGame + " --minute 60 --seed 1");
  ASSERT_NO_FATAL_FAILURE(openShift(pane));
  typeCommand(pane, "wp", "wz");
  ASSERT_TRUE(pane.waitForText(kHints)) << pane.capture();
  const std::string board = belowStatusLine(pane.capture());
  pane.keys("F3");
  ASSERT_TRUE(pane.waitForText(" W drodze o 4.20: 1 z 9 ruchow")) << pane.capture();
  EXPECT_NE(pane.row(4).find("  1  tramwaj 27/2"), std::string::npos) << pane.capture();
  EXPECT_EQ(pane.row(4).substr(32, 11), "WP    WZ   ") << pane.capture();
  pane.keys("q");
  ASSERT_TRUE(pane.waitForText(kHints)) << pane.capture();
  EXPECT_EQ(belowStatusLine(pane.capture()), board) << "the closing key is consumed";
  ASSERT_NO_FATAL_FAILURE(endShift(pane));
}

// With --explain the bottom row gives the refusal's reason under the message
// until the next key; without it the row stays blank.
TEST(TerminalDesk, ExplainGivesTheReasonOnTheBottomRow) {
  SKIP_WITHOUT_TMUX();
  for (const bool explain : {false, true}) {
    SCOPED_TRACE(explain);
    TmuxSession pane(kGame + " --minute 60 --seed 1" + (explain ? " --explain" : ""));
    ASSERT_NO_FATAL_FAILURE(openShift(pane));
    typeCommand(pane, "lm", "rm");
    ASSERT_TRUE(pane.waitForText("To nie jest mozliwe")) << pane.capture();
    ASSERT_TRUE(pane.waitForText(kHints)) << pane.capture();
    EXPECT_EQ(pane.row(25).find_first_not_of(' ') == std::string::npos, !explain) << pane.capture();
    if (explain) {
      EXPECT_EQ(pane.row(25).substr(0, 32), "w LM na torze P nie ma tramwaju ") << pane.capture();
      pane.keys("x");
      ASSERT_TRUE(pane.waitFor([&](const std::string&) {
        return pane.row(25).find_first_not_of(' ') == std::string::npos;
      })) << pane.capture();
    }
    ASSERT_NO_FATAL_FAILURE(endShift(pane));
  }
}

}  // namespace
}  // namespace tramdesk

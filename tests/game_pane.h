// The real game in a private tmux pane: its binary, the texts the terminal
// tests wait for, and the checks they share.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "line/board.h"
#include "tmux_session.h"

namespace tramdesk {

inline const std::string kGame = TRAMDESK_BINARY;
inline const char* const kWish = "  ZYCZE MILEJ ZABAWY !";
inline const char* const kHints = " SPACE - wprowadzenie polecenia , Q - wyjscie , F1 - pomoc";
inline const char* const kDemoHints = " SPACE - przejecie pulpitu , Q - wyjscie , F1 - pomoc";
inline const char* const kRatingKey = "Nacisnij dowolny klawisz";

#define SKIP_WITHOUT_TMUX() \
  if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed"

// Leaves the title with a key and waits for the shift's key hints; callers
// wrap it in ASSERT_NO_FATAL_FAILURE.
inline void openShift(TmuxSession& pane) {
  ASSERT_TRUE(pane.waitForText(kWish)) << pane.capture();
  pane.keys("x");
  ASSERT_TRUE(pane.waitForText(kHints)) << pane.capture();
}

// Opens the prompt with Space and types a command's two codes, each ended
// with Enter.
inline void typeCommand(TmuxSession& pane, const std::string& place, const std::string& code) {
  pane.keys("Space");
  pane.literal(place);
  pane.keys("Enter");
  pane.literal(code);
  pane.keys("Enter");
}

// Quits the shift, leaves the rating with a key and expects a clean exit;
// callers wrap it in ASSERT_NO_FATAL_FAILURE.
inline void endShift(TmuxSession& pane) {
  pane.keys("q");
  ASSERT_TRUE(pane.waitForText(kRatingKey)) << pane.capture();
  pane.keys("x");
  EXPECT_EQ(pane.exitStatus(), 0);
}

// The clock on the status line in minutes of the day; -1 if none is shown.
inline int clockMinutes(TmuxSession& pane) {
  const std::string row = pane.row(1);
  // The pane's columns count from 0, the board's from 1.
  if (row.size() < kClockColumn + 4 || row.compare(kClockLabelColumn - 1, 5, "Czas:") != 0) {
    return -1;
  }
  const std::string text = row.substr(kClockColumn - 1, 5);
  const std::size_t dot = text.find('.');
  if (dot == std::string::npos) return -1;
  return std::stoi(text.substr(0, dot)) * 60 + std::stoi(text.substr(dot + 1));
}

// Every row of the pane but the status line, where the clock may move.
inline std::string belowStatusLine(const std::string& screen) {
  return screen.substr(screen.find('\n') + 1);
}

inline void expectTerminalRestored(TmuxSession& pane) {
  EXPECT_FALSE(pane.sttyBefore().empty());
  EXPECT_EQ(pane.sttyAfter(), pane.sttyBefore()) << "line mode or echo left changed";
  EXPECT_EQ(pane.paneFormat("#{alternate_on}"), "0");
  EXPECT_EQ(pane.paneFormat("#{cursor_flag}"), "1");
}

}  // namespace tramdesk

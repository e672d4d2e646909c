// The screen without colour in the real program: asked for with --mono or
// NO_COLOR, or taken where the terminal has no colours. Not one colour is
// sent, and the looks are those of the table.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <regex>
#include <string>

#include "game_pane.h"
#include "line/board.h"
#include "platform/mono_looks.h"
#include "sgr_screen.h"
#include "tmux_session.h"

namespace tramdesk {
namespace {

bool hasLook(const SgrCell& c, std::uint8_t look) {
  return c.bold == ((look & kBoldLook) != 0) && c.reverse == ((look & kReverseLook) != 0) &&
         c.underline == ((look & kUnderlineLook) != 0) && c.blink == ((look & kBlinkLook) != 0);
}

TEST(TerminalMono, NoColourIsSentWhereNoneIsWanted) {
  if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
  const struct {
    const char* term;
    const char* env;
    const char* options;
    bool mono;
  } cases[] = {
      {"vt100", "", "", true},
      {"tmux-256color", "NO_COLOR=1", "", true},
      {"xterm-256color", "", " --mono", true},
      {"screen", "", " --mono", true},
      // Set but empty asks for nothing.
      {"tmux-256color", "NO_COLOR=", "", false},
  };
  // Any SGR that sets a colour: 30-49, 90-107, and the 256-colour forms.
  const std::regex colour("\x1b\\[[0-9;]*(^|;)(3[0-9]|4[0-9]|9[0-7]|10[0-7])(;[0-9;]*)?m");
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.term) + " " + c.env + c.options);
    // Half a second a minute: the approach notice below stands for one minute,
    // which a loaded machine's screen reads must not miss.
    TmuxSession pane(kGame + " --minute 0.5 --seed 1" + c.options,
                     {.term = c.term, .env = c.env, .record = true});
    ASSERT_TRUE(pane.waitForText("ZYCZE MILEJ ZABAWY")) << pane.capture();
    pane.keys("x");
    // At 4.26 the first tram is due: the notice and the red entry signal. They
    // stand for that one minute, so the screen read is the one that shows them.
    std::string shown;
    ASSERT_TRUE(pane.waitForColours([&](const std::string& screen) {
      shown = screen;
      return SgrScreen(screen).text(1, kNoticeRow, 80).find("Zblizyl sie do WZ") !=
             std::string::npos;
    })) << pane.capture();
    const SgrScreen s(shown);
    pane.keys("Q");
    ASSERT_TRUE(pane.waitForText("Nacisnij dowolny klawisz")) << pane.capture();
    pane.keys("x");
    EXPECT_EQ(pane.exitStatus(), 0);
    EXPECT_EQ(std::regex_search(pane.output(), colour), !c.mono);
    if (!c.mono) {
      EXPECT_EQ(s.at(2, 1).pcBackground(), kRed);
      continue;
    }
    const struct {
      int column;
      int row;
      std::uint8_t attribute;
    } cells[] = {
        {2, 1, kYellow + 16 * kRed},  // the game's name
        {1, 12, kOccupiedTrack},      // the entry signal
        {4, 11, kFreeTrack},         {3, kNoticeRow, kLightGreen},
        {3, 19, kCellAttribute},  // the next arrival's time
        {2, kPromptRow, kWhite},
    };
    for (const auto& cell : cells) {
      SCOPED_TRACE(cell.column * 100 + cell.row);
      const SgrCell shown = s.at(cell.column, cell.row);
      EXPECT_TRUE(hasLook(shown, monoLook(cell.attribute, false)));
      EXPECT_EQ(shown.fg, -1);
      EXPECT_EQ(shown.bg, -1);
    }
  }
}

// Without colour a message in reverse, a notice and a panel's header
// underlined are each one block from their first character to their last,
// blanks between the words included; the blanks around them stay plain.
TEST(TerminalMono, MessagesNoticesAndHeadersAreUnbrokenBlocks) {
  if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
  // The notice stands for the one minute the tram is due: the refusal comes
  // within it, and the pause after it holds the minute while the screen is read.
  TmuxSession pane(kGame + " --minute 0.5 --seed 1 --mono");
  ASSERT_TRUE(pane.waitForText("ZYCZE MILEJ ZABAWY")) << pane.capture();
  pane.keys("x");
  ASSERT_TRUE(pane.waitForText("Zblizyl sie do WZ")) << pane.capture();
  pane.keys("Space z z Enter P");
  ASSERT_TRUE(pane.waitForText("PAUZA")) << pane.capture();
  const SgrScreen s(pane.capture(true));
  const struct {
    const char* text;
    int row;
    bool SgrCell::*look;
  } blocks[] = {
      {"Zblizyl sie do WZ", kNoticeRow, &SgrCell::underline},
      {"Nie ma takiego miejsca ...", kMessageRow, &SgrCell::reverse},
      {"Najblizszy przyjazd:", kPanelHeaderRow, &SgrCell::underline},
      {"Woz techniczny:", kPanelHeaderRow, &SgrCell::underline},
      {"Odjazdy:", kPanelHeaderRow, &SgrCell::underline},
  };
  for (const auto& b : blocks) {
    SCOPED_TRACE(b.text);
    const std::string row = s.text(1, b.row, 80);
    const std::size_t at = row.find(b.text);
    ASSERT_NE(at, std::string::npos) << row;
    const int first = static_cast<int>(at) + 1;
    const int last = first + static_cast<int>(std::string(b.text).size()) - 1;
    for (int column = first; column <= last; ++column) {
      EXPECT_TRUE(s.at(column, b.row).*b.look) << "column " << column;
    }
    if (first > 1) {
      EXPECT_FALSE(s.at(first - 1, b.row).*b.look);
    }
    EXPECT_FALSE(s.at(last + 1, b.row).*b.look);
  }
  pane.keys("C-c");
  EXPECT_EQ(pane.exitStatus(), 130);
}

}  // namespace
}  // namespace tramdesk

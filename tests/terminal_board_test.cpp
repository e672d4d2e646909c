// The board as the real program shows it at the start of the shift, cell by
// cell with its colours, against the store the same start draws in memory.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "console/text_screen.h"
#include "line/game.h"
#include "platform/glyphs.h"
#include "scripted_device.h"
#include "sgr_screen.h"
#include "shift/shift.h"
#include "shift/title.h"
#include "tmux_session.h"

namespace tramdesk {
namespace {

std::string utf8(char32_t c) {
  std::string s;
  if (c < 0x80) {
    s += static_cast<char>(c);
  } else if (c < 0x800) {
    s += static_cast<char>(0xC0 | (c >> 6));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    s += static_cast<char>(0xE0 | (c >> 12));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  }
  return s;
}

class BoardTerminal : public ::testing::TestWithParam<const char*> {};

TEST_P(BoardTerminal, StartOfShiftCellByCell) {
  if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";

  // The start of the shift in memory: title, set-up, the first minute's draws.
  TextScreen expected;
  ScriptedDevice device;
  Keyboard keyboard(expected, device);
  struct NoDraws final : RandomSource {
    std::uint32_t random(std::uint32_t) override { return 0; }
  } random;
  Game game{LineState{}, expected, keyboard, random};
  device.minute = 60'000'000'000;  // as --minute 60 below
  device.keys("x");
  expected.setBackground(kBlack);
  expected.clearWindow();
  showTitle(game);
  startShift(game);
  device.keysAt(1, "q");
  runShift(game);

  TmuxSession pane(std::string(TRAMDESK_BINARY) + " --minute 60 --seed 1", {.term = GetParam()});
  ASSERT_TRUE(pane.waitForText("ZYCZE MILEJ ZABAWY")) << pane.capture();
  pane.keys("x");
  ASSERT_TRUE(pane.waitForText(" 4.20")) << pane.capture();
  const SgrScreen shown(pane.capture(true));

  for (int row = 1; row <= kScreenRows; ++row) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      const std::uint8_t c = expected.charAt(column, row);
      const std::uint8_t a = expected.attributeAt(column, row);
      const SgrCell cell = shown.at(column, row);
      SCOPED_TRACE("(" + std::to_string(column) + "," + std::to_string(row) + ")");
      EXPECT_EQ(cell.pcBackground(), (a >> 4) & 7);
      if (isBlankGlyph(c)) {
        EXPECT_EQ(cell.glyph, " ");
        EXPECT_FALSE(cell.blink) << "a blank cell blinks";
        continue;
      }
      EXPECT_EQ(cell.glyph, utf8(cp437Glyph(c)));
      EXPECT_EQ(cell.pcForeground(), a & 15);
      EXPECT_EQ(cell.blink, (a & kBlinkBit) != 0);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Terms, BoardTerminal, ::testing::Values("tmux-256color", "screen"));

// A terminal type with the RGB flag reads colour numbers past its indexed
// ones as red, green and blue values: the title and the board come out in the
// same PC colours as under xterm-256color, cell for cell. xterm-direct16
// indexes all sixteen, vte-direct writes its values with semicolons.
TEST(DirectColour, EveryCellAsUnderAnIndexedTerminal) {
  if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
  const auto screens = [](const std::string& term) {
    TmuxSession pane(std::string(TRAMDESK_BINARY) + " --minute 60 --seed 1", {.term = term});
    std::vector<std::string> shown;
    EXPECT_TRUE(pane.waitForText("ZYCZE MILEJ ZABAWY")) << pane.capture();
    shown.push_back(pane.capture(true));
    pane.keys("x");
    EXPECT_TRUE(pane.waitForText(" 4.20")) << pane.capture();
    shown.push_back(pane.capture(true));
    return shown;
  };
  const std::vector<std::string> indexed = screens("xterm-256color");
  for (const char* term : {"xterm-direct", "xterm-direct16", "vte-direct"}) {
    const std::vector<std::string> direct = screens(term);
    ASSERT_EQ(direct.size(), indexed.size());
    for (std::size_t screen = 0; screen < direct.size(); ++screen) {
      const SgrScreen want(indexed[screen]);
      const SgrScreen got(direct[screen]);
      for (int row = 1; row <= kScreenRows; ++row) {
        for (int column = 1; column <= kScreenColumns; ++column) {
          SCOPED_TRACE(std::string(term) + " screen " + std::to_string(screen) + " (" +
                       std::to_string(column) + "," + std::to_string(row) + ")");
          const SgrCell w = want.at(column, row);
          const SgrCell g = got.at(column, row);
          EXPECT_EQ(g.glyph, w.glyph);
          EXPECT_EQ(g.pcForeground(), w.pcForeground());
          EXPECT_EQ(g.pcBackground(), w.pcBackground());
          EXPECT_EQ(g.blink, w.blink);
        }
      }
    }
  }
}

}  // namespace
}  // namespace tramdesk

/*
 * Runs Keyboard over a scripted device and a TextScreen to check how bytes become keys, how the
 * code editor echoes and erases, and when the store is presented. Keys are queued before the read
 * that takes them. The editor tests compare both the code returned and the text left on row 24,
 * because the two part ways once a third character is typed.
 */
#include "console/keyboard.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "scripted_device.h"

namespace tramdesk {
namespace {

class KeyboardTest : public ::testing::Test {
 protected:
  // Opens an editor the way the prompt does: after "Pozycja : " on row 24.
  std::string readCodeAfterPrompt(std::string_view prompt = "Pozycja : ") {
    screen.moveCursor(1, 24);
    screen.setAttribute(kWhite);
    screen.write(prompt);
    return keyboard.readCode();
  }
  // Column 11 is the first after the ten characters of the default prompt, so this fits that
  // prompt only.
  std::string echo(int length = 20) const { return screen.textAt(11, 24, length); }

  TextScreen screen;
  ScriptedDevice device;
  // Keeps references to the two members above, so it is declared after them and destroyed first.
  Keyboard keyboard{screen, device};
};

TEST_F(KeyboardTest, ExtendedKeysArriveAs300PlusScanCode) {
  device.extendedKey(72);
  device.keys("q");
  device.extendedKey(59);
  EXPECT_EQ(keyboard.readKey(), 372);
  EXPECT_EQ(keyboard.readKey(), 'q');
  EXPECT_EQ(keyboard.readKey(), 359);
  device.keys(std::string_view("\0", 1));  // a lone 0 with nothing after it
  EXPECT_EQ(keyboard.readKey(), 0);
}

TEST_F(KeyboardTest, ReadCodeEditing) {
  // The extended keys act through the low eight bits of 300 + scan code: H is 72, and 372 - 256 =
  // 116, the letter t; K is 75 and gives 119, w.
  const struct {
    const char* name;
    std::string keys;  // '\x01' stands for "extended key follows"
    const char* code;
    const char* shown;
  } cases[] = {
      {"lower case is upper-cased, echo is not", "wz\r", "WZ", "wz"},
      {"backspace erases the code's own character", "w\blm\r", "LM", "lm"},
      {"a third character is echoed but not kept", "wzk\r", "WZ", "wzk"},
      {"backspace erases beyond the second first", "wzk\b\bt\r", "WT", "wt"},
      {"one backspace after three keeps the code", "wzk\b\r", "WZ", "wz"},
      {"enter alone gives the empty code", "\r", "", ""},
      {"backspace with nothing echoed does nothing", "\b\bwz\r", "WZ", "wz"},
      {"digits and punctuation pass unchanged", "2/\r", "2/", "2/"},
      {"up arrow acts as t", std::string("\x01H\r"), "T", "t"},
      {"left arrow acts as w", std::string("\x01K\r"), "W", "w"},
      {"F1 acts as g", std::string("\x01;\r"), "G", "g"},
      {"a typed bell is shown, not rung", "\a\r", "\a", "\a"},
      {"a typed line feed is shown, not obeyed", "\nz\r", "\nZ", "\nz"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TextScreen fresh;
    // keyboard refers to this very object, so the blank state is copied into it.
    screen = fresh;
    for (std::size_t i = 0; i < c.keys.size(); ++i) {
      if (c.keys[i] == '\x01') {
        device.extendedKey(static_cast<std::uint8_t>(c.keys[++i]));
      } else {
        device.keys(std::string(1, c.keys[i]));
      }
    }
    const std::uint32_t bells = screen.bellCount();
    EXPECT_EQ(readCodeAfterPrompt(), c.code);
    const std::string shown = c.shown;
    EXPECT_EQ(echo(shown.size() + 2), shown + "  ");
    EXPECT_EQ(screen.bellCount(), bells);
    // Enter is a carriage return: the cursor ends on the first column of the row.
    EXPECT_EQ(screen.cursorColumn(), 1);
    EXPECT_EQ(screen.cursorRow(), 24);
    EXPECT_TRUE(device.scriptDone());
  }
}

// The echo stops short of the end of the row, so it can never scroll the board.
TEST_F(KeyboardTest, EchoStopsAtColumn61) {
  // Columns 11 to 61 hold 51 characters after the first prompt; columns 8 to 61 hold 54 after the
  // second.
  const struct {
    const char* prompt;
    std::size_t echoed;
  } cases[] = {{"Pozycja : ", 51}, {"Ruch : ", 54}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.prompt);
    TextScreen fresh;
    screen = fresh;
    device.keys(std::string(70, 'x') + "\b" + "yy" + "\r");
    EXPECT_EQ(readCodeAfterPrompt(c.prompt), "XX");
    const int start = static_cast<int>(std::string_view(c.prompt).size()) + 1;
    // Backspace frees column 61, the first y fills it and the second is ignored, so just the last
    // x gives way.
    const std::string expected = std::string(c.echoed - 1, 'x') + "y";
    EXPECT_EQ(screen.textAt(start, 24, 80 - start + 1),
              expected + std::string(80 - start + 1 - expected.size(), ' '));
    EXPECT_EQ(screen.textAt(1, 25, 80), std::string(80, ' '));
  }
}

// Keys ignored past column 61 count for nothing: Backspace erases only what
// was echoed and never reaches the prompt's own text.
TEST_F(KeyboardTest, IgnoredKeysLeaveNothingToErase) {
  // From column 11 on, 51 of the 60 x are echoed and 9 ignored; 51 Backspaces then empty the code,
  // and the other 9 find position at 1 and do nothing.
  device.keys(std::string(60, 'x') + std::string(60, '\b') + "lm\r");
  EXPECT_EQ(readCodeAfterPrompt(), "LM");
  EXPECT_EQ(screen.textAt(1, 24, 80), "Pozycja : lm" + std::string(68, ' '));
  EXPECT_TRUE(device.scriptDone());
}

TEST_F(KeyboardTest, PresentsBeforeEveryWaitAndRingsEachBell) {
  screen.writeChar('a');
  screen.writeChar(7);
  screen.writeChar(7);
  device.keys("x");
  // Asked of the device directly, so the keyboard has presented nothing before the next poll.
  EXPECT_EQ(device.pollKeyboard(0), 0u);
  EXPECT_EQ(keyboard.pollKeyboard(10), 1u);
  EXPECT_EQ(device.presents, 1);
  EXPECT_EQ(device.bells, 2);
  keyboard.readKey();
  EXPECT_EQ(device.presents, 1) << "nothing changed, nothing to present";
  screen.writeChar('b');
  EXPECT_FALSE(keyboard.isKeyWaiting());
  EXPECT_EQ(device.presents, 2);
}

// A screen shown in place of the store goes away at the next wait, though
// the store has not changed meanwhile.
TEST_F(KeyboardTest, ScreenShownInPlaceOfTheStore) {
  // Notes the address of each screen presented, since both screens are blank here and their
  // contents would not tell them apart.
  struct Shown final : ConsoleDevice {
    explicit Shown(ScriptedDevice& d) : inner(d) {}
    void present(const TextScreen& s) override { shown.push_back(&s); }
    void ringBell() override {}
    bool isKeyWaiting() override { return inner.isKeyWaiting(); }
    std::uint32_t pollKeyboard(std::uint32_t n) override { return inner.pollKeyboard(n); }
    std::uint8_t readByte() override { return inner.readByte(); }
    ScriptedDevice& inner;
    std::vector<const TextScreen*> shown;
  } device2(device);
  Keyboard k(screen, device2);
  TextScreen other;
  // The explicit length keeps the 0 inside the string; 0 and the semicolon, 59, make up F1.
  device.keys(std::string("a\0;b", 4) + "c");
  EXPECT_EQ(k.readKey(), 'a');
  EXPECT_EQ(k.readKeyShowing(other), kExtendedKeyBase + ';');
  EXPECT_EQ(k.readKey(), 'b');
  EXPECT_EQ(k.readKey(), 'c');
  // Reading a presents the store, reading b brings it back after the other screen, and reading c
  // presents nothing.
  EXPECT_EQ(device2.shown, (std::vector<const TextScreen*>{&screen, &other, &screen}));
}

}  // namespace
}  // namespace tramdesk

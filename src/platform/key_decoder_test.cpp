/*
 * Runs lists of input values through a fresh decoder and compares the bytes and actions that come
 * out with the ones a table row expects. The helper decode() feeds the values in order, turns its
 * pause marker into a call of pause(), notes actions as they come and empties the byte queue only
 * after the last input. Most cases end in an ordinary letter as a probe, which shows where the
 * decoder went back to reading keys. The last test drives a decoder directly, since it asks about
 * the state between inputs. No terminal is opened: the curses header only supplies key codes.
 */
#include "platform/key_decoder.h"

#include <curses.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tramdesk {
namespace {

// Must be neither a byte nor a curses key code, as decode() catches it before feed() could see it.
constexpr int kPause = -1;  // nothing more arrived at once

// Bytes and actions go to separate lists, so their order relative to each other is lost: 'a', a
// resize and 'b' give the bytes a, b and one resize.
struct Decoded {
  std::vector<int> bytes;
  std::vector<KeyAction> actions;
};

// A new decoder for each call keeps a half-read sequence out of the next case. No pause is added
// at the end, so a case that expects a lone Escape must list kPause itself.
Decoded decode(const std::vector<int>& inputs) {
  KeyDecoder decoder;
  Decoded out;
  for (int input : inputs) {
    if (input == kPause) {
      decoder.pause();
    } else if (const KeyAction a = decoder.feed(input); a != KeyAction::none) {
      out.actions.push_back(a);
    }
  }
  while (decoder.hasBytes()) out.bytes.push_back(decoder.takeByte());
  return out;
}

// Only bytes are compared here, so an action raised by a row, such as the repaint of Ctrl-L, goes
// unnoticed; the actions have a test of their own. An extended key takes two places in the
// expected list: F10 is 0, 68.
TEST(KeyDecoder, InputsBecomePcBytes) {
  const struct {
    const char* name;
    std::vector<int> in;
    std::vector<int> out;
  } cases[] = {
      {"letters and digits pass", {'w', 'Z', '7', ' '}, {'w', 'Z', '7', ' '}},
      {"Enter as CR", {13}, {13}},
      {"Enter as LF", {10}, {13}},
      {"keypad Enter", {KEY_ENTER}, {13}},
      {"Backspace as DEL", {127}, {8}},
      {"Backspace as BS", {8}, {8}},
      {"Backspace as a key code", {KEY_BACKSPACE}, {8}},
      {"F1 and F10", {KEY_F(1), KEY_F(10)}, {0, 59, 0, 68}},
      {"F11 and F12", {KEY_F(11), KEY_F(12)}, {0, 133, 0, 134}},
      {"arrows", {KEY_UP, KEY_LEFT, KEY_RIGHT, KEY_DOWN}, {0, 72, 0, 75, 0, 77, 0, 80}},
      {"Home, End and their keypad forms",
       {KEY_HOME, KEY_END, KEY_A1, KEY_C1},
       {0, 71, 0, 79, 0, 71, 0, 79}},
      {"VT220 Find and Select stand for Home and End", {KEY_FIND, KEY_SELECT}, {0, 71, 0, 79}},
      {"page keys", {KEY_PPAGE, KEY_NPAGE, KEY_A3, KEY_C3}, {0, 73, 0, 81, 0, 73, 0, 81}},
      {"Ins, Del and keypad 5", {KEY_IC, KEY_DC, KEY_B2}, {0, 82, 0, 83, 0, 76}},
      {"keys with no PC code are dropped", {KEY_F(13), KEY_MOUSE, KEY_MAX + 5, 'a'}, {'a'}},
      {"a NUL would pose as an extended key", {0, 'a'}, {'a'}},
      {"Ctrl-S is no key", {19, 'a'}, {'a'}},
      {"bytes of other character sets are dropped", {0xC5, 0x82, 'a'}, {'a'}},
      {"Ctrl-L is a key too", {12}, {12}},
  };
  for (const auto& c : cases) {
    // Names the row in a failure message; EXPECT_EQ lets the later rows run even so.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(decode(c.in).bytes, c.out);
  }
}

// The letter after a sequence must be the first thing to come out. In ESC [ 1 ; 5 A x the 'A' ends
// the sequence; had it ended at the '5', 'A' would show up before the 'x'.
TEST(KeyDecoder, EscapeAloneIsAKeyAndUnknownSequencesAreDroppedWhole) {
  const struct {
    const char* name;
    std::vector<int> in;
    std::vector<int> out;
  } cases[] = {
      {"Escape alone", {27, kPause}, {27}},
      {"two Escapes apart", {27, kPause, 27, kPause}, {27, 27}},
      {"Ctrl-Up, CSI with parameters", {27, '[', '1', ';', '5', 'A', 'x'}, {'x'}},
      {"Shift-F5", {27, '[', '1', '5', ';', '2', '~', 'x'}, {'x'}},
      {"SS3 key curses does not know", {27, 'O', 'X', 'x'}, {'x'}},
      {"SS3 with a parameter", {27, 'O', '5', 'P', 'x'}, {'x'}},
      {"Alt and a letter", {27, 'x', 'y'}, {'y'}},
      {"Alt and Enter", {27, 13, 'y'}, {'y'}},
      {"Alt and a key curses decoded", {27, KEY_UP, 'y'}, {'y'}},
      {"Alt and a bracket, then nothing", {27, '[', kPause, 'y'}, {'y'}},
      {"Alt-O, then nothing", {27, 'O', kPause, 'y'}, {'y'}},
      {"Escape before an unknown sequence", {27, 27, '[', '1', ';', '3', 'C', 'x'}, {'x'}},
      {"a sequence cut short by a key", {27, '[', '1', KEY_DOWN}, {0, 80}},
      {"a sequence cut short by Enter", {27, '[', 13}, {13}},
      {"sequence bytes after a pause are keys", {27, '[', '2', kPause, 'A'}, {'A'}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(decode(c.in).bytes, c.out);
  }
}

std::vector<int> bytesOf(const std::string& s) {
  std::vector<int> v;
  // Going through unsigned char matters where char is signed: "\xff" would otherwise become -1,
  // which is kPause.
  for (unsigned char c : s) v.push_back(c);
  return v;
}

// Mouse reports, left switched on by another program, never become keys.
// Curses is told to leave them alone, so they come as plain bytes.
TEST(KeyDecoder, MouseReportsAreDroppedWhole) {
  const struct {
    const char* name;
    std::string in;
  } cases[] = {
      {"SGR press", "\033[<0;10;10M"},
      {"SGR release", "\033[<0;10;10m"},
      {"SGR wheel far out", "\033[<65;200;50M"},
      {"old form, button 1", "\033[M !!"},
      {"old form, bytes that look like Escape and letters", "\033[M\033O["},
      {"old form, high coordinates", "\033[M#\xff\xf0"},
      {"urxvt form", "\033[32;10;10M"},
      {"two reports back to back", "\033[M !!\033[<0;1;1M"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<int> in = bytesOf(c.in);
    // Catches a report read at the wrong length: taking four raw bytes after ESC [ M would swallow
    // this 'x', taking two would let the third out as a key.
    in.push_back('x');
    const Decoded d = decode(in);
    EXPECT_EQ(d.bytes, std::vector<int>{'x'});
    EXPECT_TRUE(d.actions.empty());
  }
  // Cut off half-way, the rest is not taken for keys either, until the pause.
  EXPECT_EQ(decode({27, '[', 'M', ' ', kPause, 'x'}).bytes, std::vector<int>{'x'});
}

// Ctrl-C breaks off a sequence, so the 'A' after it is a key; a resize does not, so there the 'A'
// still ends the sequence and yields nothing.
TEST(KeyDecoder, ControlKeysAndResizeAreActionsNeverKeys) {
  const struct {
    const char* name;
    std::vector<int> in;
    std::vector<KeyAction> actions;
    std::vector<int> out;
  } cases[] = {
      {"Ctrl-C", {3}, {KeyAction::interrupt}, {}},
      {"Ctrl-Backslash", {28}, {KeyAction::quit}, {}},
      {"Ctrl-Z", {26}, {KeyAction::suspend}, {}},
      {"a resize", {'a', KEY_RESIZE, 'b'}, {KeyAction::resize}, {'a', 'b'}},
      {"Ctrl-L also repaints", {12}, {KeyAction::repaint}, {12}},
      {"Ctrl-C inside a sequence", {27, '[', '1', 3, 'A'}, {KeyAction::interrupt}, {'A'}},
      {"a resize inside a sequence keeps it", {27, '[', KEY_RESIZE, 'A'}, {KeyAction::resize}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Decoded d = decode(c.in);
    EXPECT_EQ(d.actions, c.actions);
    EXPECT_EQ(d.bytes, c.out);
  }
}

TEST(KeyDecoder, TellsWhetherTheRestOfASequenceIsDue) {
  KeyDecoder decoder;
  EXPECT_FALSE(decoder.midSequence());
  decoder.feed(27);
  EXPECT_TRUE(decoder.midSequence());
  EXPECT_TRUE(decoder.holdsOnlyEscape());
  decoder.feed('[');
  EXPECT_TRUE(decoder.midSequence());
  EXPECT_FALSE(decoder.holdsOnlyEscape());
  // The final byte closes the sequence without queueing anything; an arrow that curses recognises
  // comes as KEY_UP instead.
  decoder.feed('A');
  EXPECT_FALSE(decoder.midSequence());
  EXPECT_FALSE(decoder.hasBytes());
}

}  // namespace
}  // namespace tramdesk

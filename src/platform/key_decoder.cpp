// The key table and the escape-sequence rules. Keys curses knows arrive as key
// codes; an escape sequence it does not know arrives as Escape followed at
// once by its bytes, and is dropped whole, so a modified arrow or an Alt key
// never reaches the game as Escape and letters. Mouse reports, which another
// program may have left switched on, go the same way: the SGR form is an
// ordinary sequence, the old form three raw bytes after "ESC [ M".
#include "platform/key_decoder.h"

#include <curses.h>

#include <cstdint>

namespace tramdesk {
namespace {

enum class KeyUse : std::uint8_t { byte, extended, action, drop };

// One input: what it becomes (a byte, an extended key with its scan code, an
// action for the terminal, or nothing).
struct KeyRow {
  int input;
  KeyUse use;
  std::uint8_t value;
  KeyAction action = KeyAction::none;
};

constexpr std::uint8_t kEscape = 27;
constexpr std::uint8_t kCtrlL = 12;
constexpr int kX10MouseFinal = 'M';
constexpr std::uint8_t kX10ReportBytes = 3;

constexpr KeyRow kKeyRows[] = {
    {13, KeyUse::byte, 13},  // Enter as CR
    {10, KeyUse::byte, 13},  // Enter as LF
    {KEY_ENTER, KeyUse::byte, 13},
    {8, KeyUse::byte, 8},    // Backspace as BS
    {127, KeyUse::byte, 8},  // Backspace as DEL
    {KEY_BACKSPACE, KeyUse::byte, 8},
    {0, KeyUse::drop, 0},   // would pose as the first half of an extended key
    {19, KeyUse::drop, 0},  // Ctrl-S: no flow control, and not a key either
    {3, KeyUse::action, 0, KeyAction::interrupt},        // Ctrl-C
    {28, KeyUse::action, 0, KeyAction::quit},            // Ctrl-Backslash
    {26, KeyUse::action, 0, KeyAction::suspend},         // Ctrl-Z
    {kCtrlL, KeyUse::byte, kCtrlL, KeyAction::repaint},  // a key, and a fresh screen
    {KEY_RESIZE, KeyUse::action, 0, KeyAction::resize},
    {KEY_MOUSE, KeyUse::drop, 0},
    {KEY_F(1), KeyUse::extended, 59},
    {KEY_F(2), KeyUse::extended, 60},
    {KEY_F(3), KeyUse::extended, 61},
    {KEY_F(4), KeyUse::extended, 62},
    {KEY_F(5), KeyUse::extended, 63},
    {KEY_F(6), KeyUse::extended, 64},
    {KEY_F(7), KeyUse::extended, 65},
    {KEY_F(8), KeyUse::extended, 66},
    {KEY_F(9), KeyUse::extended, 67},
    {KEY_F(10), KeyUse::extended, 68},
    {KEY_F(11), KeyUse::extended, 133},
    {KEY_F(12), KeyUse::extended, 134},
    {KEY_HOME, KeyUse::extended, 71},
    {KEY_FIND, KeyUse::extended, 71},  // the key in Home's place on a VT220
    {KEY_A1, KeyUse::extended, 71},
    {KEY_UP, KeyUse::extended, 72},
    {KEY_PPAGE, KeyUse::extended, 73},
    {KEY_A3, KeyUse::extended, 73},
    {KEY_LEFT, KeyUse::extended, 75},
    {KEY_B2, KeyUse::extended, 76},
    {KEY_RIGHT, KeyUse::extended, 77},
    {KEY_END, KeyUse::extended, 79},
    {KEY_SELECT, KeyUse::extended, 79},  // the key in End's place on a VT220
    {KEY_C1, KeyUse::extended, 79},
    {KEY_DOWN, KeyUse::extended, 80},
    {KEY_NPAGE, KeyUse::extended, 81},
    {KEY_C3, KeyUse::extended, 81},
    {KEY_IC, KeyUse::extended, 82},
    {KEY_DC, KeyUse::extended, 83},
    {KEY_BTAB, KeyUse::extended, 15},
};

const KeyRow* findKey(int input) {
  for (const KeyRow& row : kKeyRows) {
    if (row.input == input) return &row;
  }
  return nullptr;
}

bool isParameterOrIntermediate(int input) {
  return input >= 0x20 && input <= 0x3F;
}
bool isFinal(int input) {
  return input >= 0x40 && input <= 0x7E;
}

}  // namespace

KeyAction KeyDecoder::feed(int input) {
  const KeyRow* row = findKey(input);
  // Ctrl-C and the like act wherever they come, even inside a sequence.
  if (row != nullptr && row->use == KeyUse::action) {
    if (row->action != KeyAction::resize) state_ = State::idle;
    return row->action;
  }
  switch (state_) {
    case State::idle:
      return feedIdle(input);
    case State::escape:
      if (input == '[') {
        state_ = State::csi;
        parameters_ = false;
      } else if (input == 'O') {
        state_ = State::ss3;
      } else if (input != kEscape) {
        state_ = State::idle;  // Alt and a key
      }
      return KeyAction::none;
    case State::csi:
    case State::ss3:
      // SS3 takes parameters (old modified function keys) but no intermediates.
      if (isParameterOrIntermediate(input) && (state_ == State::csi || input >= 0x30)) {
        parameters_ = true;
        return KeyAction::none;
      }
      if (state_ == State::csi && input == kX10MouseFinal && !parameters_) {
        state_ = State::x10;
        x10Left_ = kX10ReportBytes;
        return KeyAction::none;
      }
      state_ = State::idle;
      if (isFinal(input)) return KeyAction::none;
      // Not part of a sequence: the sequence was cut short and this is a key.
      return feedIdle(input);
    case State::x10:
      // Any byte at all, even one that would be Escape or a letter.
      if (--x10Left_ == 0) state_ = State::idle;
      return KeyAction::none;
  }
  return KeyAction::none;
}

KeyAction KeyDecoder::feedIdle(int input) {
  if (input == kEscape) {
    state_ = State::escape;
    return KeyAction::none;
  }
  const KeyRow* row = findKey(input);
  if (row != nullptr) {
    switch (row->use) {
      case KeyUse::byte:
        bytes_.push_back(row->value);
        break;
      case KeyUse::extended:
        bytes_.push_back(0);
        bytes_.push_back(row->value);
        break;
      case KeyUse::action:
      case KeyUse::drop:
        break;
    }
    return row->action;
  }
  // Other keys curses knows, and bytes of a character set we cannot name.
  if (input > 0 && input < 0x80) bytes_.push_back(static_cast<std::uint8_t>(input));
  return KeyAction::none;
}

void KeyDecoder::pause() {
  if (state_ == State::escape) bytes_.push_back(kEscape);
  state_ = State::idle;
}

std::uint8_t KeyDecoder::takeByte() {
  const std::uint8_t b = bytes_.front();
  bytes_.pop_front();
  return b;
}

}  // namespace tramdesk

// Turns what curses delivers (bytes and curses key codes) into the PC byte
// stream the console reads: ordinary keys as their code, extended keys as 0
// and the scan code. Pure: tests drive it without a terminal.
#pragma once

#include <cstdint>
#include <deque>

namespace tramdesk {

// What the terminal has to do for an input, beyond queueing bytes.
enum class KeyAction : std::uint8_t { none, interrupt, quit, suspend, repaint, resize };

class KeyDecoder {
 public:
  // One value from getch: a byte or a curses key code.
  KeyAction feed(int input);
  // Nothing more arrived at once: a lone Escape is a key, half a sequence is dropped.
  void pause();
  // Part of an escape sequence is held; the rest is due at once.
  bool midSequence() const { return state_ != State::idle; }
  // The only byte held is the Escape itself. Curses has already waited for
  // what would follow it, so there is no need to wait again.
  bool holdsOnlyEscape() const { return state_ == State::escape; }

  bool hasBytes() const { return bytes_.size() > 0; }
  std::uint8_t takeByte();
  // Forgets the bytes decoded so far; a sequence under way goes on.
  void dropBytes() { bytes_.clear(); }

 private:
  // x10: an old-style mouse report, three raw bytes after "ESC [ M".
  enum class State : std::uint8_t { idle, escape, csi, ss3, x10 };

  KeyAction feedIdle(int input);

  State state_ = State::idle;
  bool parameters_ = false;  // the sequence under way has parameter bytes
  std::uint8_t x10Left_ = 0;
  std::deque<std::uint8_t> bytes_;
};

}  // namespace tramdesk

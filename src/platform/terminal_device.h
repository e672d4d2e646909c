// The console device over the real terminal: shows the store, reads keys into
// the PC byte stream, and turns keyboard polls into real time, waiting in the
// kernel rather than spinning.
#pragma once

#include <array>
#include <cstdint>

#include "console/keyboard.h"
#include "platform/key_decoder.h"
#include "platform/poll_clock.h"
#include "platform/terminal.h"
#include "platform/view.h"

namespace tramdesk {

class TerminalDevice final : public ConsoleDevice {
 public:
  TerminalDevice(Terminal& terminal, std::int64_t minuteNanoseconds);

  void present(const TextScreen& screen) override;
  void ringBell() override;
  bool isKeyWaiting() override;
  std::uint32_t pollKeyboard(std::uint32_t polls) override;
  std::uint8_t readByte() override;
  void pause(int milliseconds) override;
  bool waitForKey(int milliseconds) override;
  std::int64_t minuteNanoseconds() const override { return clock_.minute(); }
  void setMinuteNanoseconds(std::int64_t nanoseconds) override { clock_.setMinute(nanoseconds); }

 private:
  static constexpr int kCells = kScreenColumns * kScreenRows;

  // Waits up to `milliseconds` (-1: for ever) for input and decodes what came,
  // with the rest of an escape sequence that follows at once. Returns early
  // after a signal.
  void readInput(int milliseconds);
  // Decodes everything curses holds or can read without waiting; whether
  // anything came.
  bool collectInput();
  void finishSequence();
  void feed(int input);
  void act(KeyAction action);
  // Acts on a caught signal; true if one was taken.
  bool checkSignals();
  void suspend();
  void redrawAfterStop();
  void takeNewSize();
  // Blocks while the terminal is too small; simulated time stands still.
  void waitWhileTooSmall();
  // Refreshes, with the cursor shown where the store has it while a read blocks.
  void refreshScreen();

  // Without colour: which blanks take their message's look; marks the cells
  // whose look that changes.
  void joinBlanks(std::array<bool, kCells>& changed);
  void drawCell(int index);
  void drawGlyph(int y, int x, std::uint8_t c, std::uint8_t attribute, bool blank);
  void drawAll();

  Terminal& terminal_;
  KeyDecoder decoder_;
  PollClock clock_;
  std::int64_t inputTime_ = 0;  // when the last input arrived
  int escapeWait_ = 0;          // milliseconds

  std::array<std::uint8_t, TextScreen::kStoreSize> frame_{};  // the store as last presented
  std::array<bool, kCells> joined_{};  // blanks drawn in their message's look
  int cursorColumn_ = 1;
  int cursorRow_ = 1;
  View view_;
  bool cursorShown_ = false;
  int cursorVisible_ = -1;  // as last set in curses; -1 unknown
};

}  // namespace tramdesk

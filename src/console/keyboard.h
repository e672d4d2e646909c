// Keyboard input: the non-blocking key check, readKey with the PC's extended
// keys (0 then a scan code, returned as 300 + scan code), and readCode, the
// echoing editor for the two-letter codes of the command prompt.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "console/text_screen.h"

namespace tramdesk {

// What the console needs of a terminal. The real one lives in platform/; tests
// use a scripted one. Keys arrive as PC bytes: ordinary keys as their code,
// extended keys as 0 followed by the scan code.
class ConsoleDevice {
 public:
  virtual ~ConsoleDevice() = default;
  // Brings the terminal up to date with the store.
  virtual void present(const TextScreen& screen) = 0;
  virtual void ringBell() = 0;
  virtual bool isKeyWaiting() = 0;
  // Makes up to `polls` keyboard polls and stops at the first that finds a key
  // waiting. Returns the polls made, the one that found the key included. A real
  // device sleeps for the polls' worth of time instead of spinning.
  virtual std::uint32_t pollKeyboard(std::uint32_t polls) = 0;
  // Waits for a byte; no polls are counted while it waits.
  virtual std::uint8_t readByte() = 0;
  // Lets `milliseconds` of real time pass for someone to watch, counting no
  // polls, so the clock stands still; keys typed meanwhile wait. A device
  // with no real time has nothing to do.
  virtual void pause(int milliseconds) { static_cast<void>(milliseconds); }
  // Waits up to `milliseconds` of real time for a key, counting no polls;
  // whether one is waiting. A device with no real time only looks.
  virtual bool waitForKey(int milliseconds) {
    static_cast<void>(milliseconds);
    return isKeyWaiting();
  }
  // The real length of a simulated minute; 0 for a device with no real time,
  // whose minute is only a count of polls.
  virtual std::int64_t minuteNanoseconds() const { return 0; }
  // From the poll in progress on, a minute lasts `nanoseconds`.
  virtual void setMinuteNanoseconds(std::int64_t nanoseconds) { static_cast<void>(nanoseconds); }
  // Whether the keys are the player's own: in a demo the bot types them
  // until the player takes the desk.
  virtual bool playerAtDesk() const { return true; }
};

// The keyboard is polled this many times in a minute of the game's clock.
inline constexpr std::uint32_t kPollsPerMinute = 12000;

inline constexpr std::uint16_t kExtendedKeyBase = 300;
inline constexpr std::uint8_t kEnter = 13;
inline constexpr std::uint8_t kBackspace = 8;
// Past this column the code editor echoes nothing, so its echo can never reach
// the end of the row and scroll the board.
inline constexpr int kLastEchoColumn = 61;

// The help's two keys: ? and F1, an extended key.
inline constexpr std::uint8_t kHelpChar = '?';
inline constexpr std::uint8_t kF1Scan = 59;

// The log's key, F2, and the key of what is under way, F3.
inline constexpr std::uint8_t kF2Scan = 60;
inline constexpr std::uint8_t kF3Scan = 61;

// The keys a game that someone watches (a demo, a replay) answers to: Space
// takes the desk, F1 and ? show the help, F2 the log, F3 what is under way,
// P holds the clock, + and - change the speed, Q ends the shift. `scan` is
// the scan code after a 0, or -1 for an ordinary key.
bool actsOnWatchedGame(std::uint8_t byte, int scan);

// The console's input side. It presents the store to the device before every
// wait, so whatever was drawn is on the terminal when the player looks.
class Keyboard {
 public:
  Keyboard(TextScreen& screen, ConsoleDevice& device) : screen_(screen), device_(device) {}

  bool isKeyWaiting();
  std::uint32_t pollKeyboard(std::uint32_t polls);
  std::uint16_t readKey();
  // Reads a key while the terminal shows `shown` in place of the store, which
  // is left as it is; the store is shown again at the next wait.
  std::uint16_t readKeyShowing(const TextScreen& shown);
  // Reads keys until Enter, echoing them at the cursor; returns the upper-case
  // form of the first two characters that stand echoed (0 to 2 characters).
  std::string readCode();
  // While a code is typed, `key` runs `show` instead of being typed; `show`
  // must leave the store alone, so the prompt stands as it was after it,
  // typed text and cursor alike. An empty `show` types the key again.
  void setPromptKey(std::uint16_t key, std::function<void()> show);
  bool playerAtDesk() const { return device_.playerAtDesk(); }
  std::int64_t minuteNanoseconds() const { return device_.minuteNanoseconds(); }
  void setMinuteNanoseconds(std::int64_t nanoseconds) { device_.setMinuteNanoseconds(nanoseconds); }

 private:
  void present();
  std::uint16_t readPresentedKey();

  TextScreen& screen_;
  ConsoleDevice& device_;
  bool storeShown_ = false;
  std::uint32_t presentedChanges_ = 0;
  std::uint32_t rungBells_ = 0;
  std::uint16_t promptKey_ = 0;
  std::function<void()> promptKeyAction_;
};

}  // namespace tramdesk

// Keyboard input: the non-blocking key check, readKey with the PC's extended
// keys (0 then a scan code, returned as 300 + scan code), and readCode, the
// echoing editor for the two-letter codes of the command prompt.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "console/text_screen.h"

namespace tramdesk {

// Who is at the desk as the game shows it: the player (also in a shift
// taken up after an interruption), or someone to watch.
enum class Desk { player, demo, replay };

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
  // Whether the keys are the player's own, typed now: not while a bot types
  // in a demo or a journal's keys are played back, until the player takes
  // the desk or a resume reaches the point it goes on from.
  virtual bool playerAtDesk() const { return true; }
  // Who the game shows at the desk: the status line's mark and row 24.
  virtual Desk desk() const { return Desk::player; }
  // The clock is held by a pause until the next key, which a watched game's
  // player can take the desk with.
  virtual void setPaused(bool paused) { static_cast<void>(paused); }
  // The keys have run out for good (a journal checked to its end, or one the
  // game would not have read): the game stops at its next poll, and every
  // wait until then reads Enter.
  virtual bool keysEnded() const { return false; }
};

// A device that passes everything on to the one below; a wrapper overrides
// only what it changes.
class ForwardingDevice : public ConsoleDevice {
 public:
  explicit ForwardingDevice(ConsoleDevice& inner) : inner_(inner) {}

  void present(const TextScreen& screen) override { inner_.present(screen); }
  void ringBell() override { inner_.ringBell(); }
  bool isKeyWaiting() override { return inner_.isKeyWaiting(); }
  std::uint32_t pollKeyboard(std::uint32_t polls) override { return inner_.pollKeyboard(polls); }
  std::uint8_t readByte() override { return inner_.readByte(); }
  void pause(int milliseconds) override { inner_.pause(milliseconds); }
  bool waitForKey(int milliseconds) override { return inner_.waitForKey(milliseconds); }
  std::int64_t minuteNanoseconds() const override { return inner_.minuteNanoseconds(); }
  void setMinuteNanoseconds(std::int64_t nanoseconds) override {
    inner_.setMinuteNanoseconds(nanoseconds);
  }
  bool playerAtDesk() const override { return inner_.playerAtDesk(); }
  Desk desk() const override { return inner_.desk(); }
  void setPaused(bool paused) override { inner_.setPaused(paused); }
  bool keysEnded() const override { return inner_.keysEnded(); }

 protected:
  ConsoleDevice& inner() const { return inner_; }

 private:
  ConsoleDevice& inner_;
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
  Desk desk() const { return device_.desk(); }
  // Reads the key that ends a pause.
  std::uint16_t readPausedKey();
  bool keysEnded() const { return device_.keysEnded(); }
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

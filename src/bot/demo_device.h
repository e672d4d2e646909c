// The demo: the bot at the keyboard in the player's place. It sits between
// the keyboard and the player's own device, types the bot's commands key by
// key with a pause before each, so they can be watched, and lets through
// only the player's keys that act on a demo. At the first Space the player
// takes the desk and from then on every key is the player's, at the player's
// own minute.
#pragma once

#include <cstdint>
#include <deque>

#include "bot/player.h"
#include "console/desk_keys.h"
#include "console/keyboard.h"
#include "console/text_screen.h"

namespace tramdesk {

// Milliseconds: before each key the bot types, a typing pace one can follow;
// before the Enter that carries a command out, time to read the whole command.
inline constexpr int kDemoKeyPause = 250;
inline constexpr int kDemoCommandPause = 600;
// The title is left on its own after this long.
inline constexpr int kDemoTitleWait = kWatchedTitleWait;

class DemoDevice final : public ForwardingDevice {
 public:
  // `playerMinute`: the real length of a minute once the desk is taken; 0
  // leaves the minute as it is.
  DemoDevice(ConsoleDevice& player, const TextScreen& screen, Player& bot,
             std::int64_t playerMinute = 0)
      : ForwardingDevice(player),
        player_(player),
        screen_(screen),
        bot_(bot),
        playerMinute_(playerMinute),
        watched_(player) {}

  bool isKeyWaiting() override;
  // A poll of the main loop: where the player's keys are looked at, and the
  // bot is asked what to type.
  std::uint32_t pollKeyboard(std::uint32_t polls) override;
  std::uint8_t readByte() override;
  bool waitForKey(int milliseconds) override;
  bool playerAtDesk() const override { return atDesk_; }
  Desk desk() const override { return atDesk_ ? Desk::player : Desk::demo; }
  void setPaused(bool paused) override {
    watched_.setPaused(paused);
    ForwardingDevice::setPaused(paused);
  }

 private:
  struct Key {
    std::uint8_t byte;
    bool bots;
    bool last = false;  // the Enter that carries the bot's command out
  };
  // Reads the player's waiting keys up to the first one that acts on a demo,
  // which is put up for the game; the others are dropped. True if one was.
  bool takePlayerKey();
  void noteTaken();

  ConsoleDevice& player_;
  const TextScreen& screen_;
  Player& bot_;
  std::int64_t playerMinute_;
  bool atDesk_ = false;
  bool polled_ = false;  // the main loop has begun: the title is behind
  WatchedKeys watched_;
  std::deque<Key> typing_;  // bytes for the game, in order
};

}  // namespace tramdesk

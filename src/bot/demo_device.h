// The demo: the bot at the keyboard in the player's place. It sits between
// the keyboard and the player's own device, types the bot's commands key by
// key with a pause before each, so they can be watched, and lets through
// only the player's keys that act on a demo. At the first Space the player
// takes the desk and from then on every key is the player's.
#pragma once

#include <cstdint>
#include <deque>

#include "bot/player.h"
#include "console/keyboard.h"
#include "console/text_screen.h"

namespace tramdesk {

inline constexpr int kDemoKeyPause = 120;  // milliseconds before each key the bot types

class DemoDevice final : public ConsoleDevice {
 public:
  DemoDevice(ConsoleDevice& player, const TextScreen& screen, Player& bot,
             int keyPause = kDemoKeyPause)
      : player_(player), screen_(screen), bot_(bot), keyPause_(keyPause) {}

  void present(const TextScreen& screen) override { player_.present(screen); }
  void ringBell() override { player_.ringBell(); }
  bool isKeyWaiting() override;
  // A poll of the main loop: where the player's keys are looked at, and the
  // bot is asked what to type.
  std::uint32_t pollKeyboard(std::uint32_t polls) override;
  std::uint8_t readByte() override;
  void pause(int milliseconds) override { player_.pause(milliseconds); }
  bool playerAtDesk() const override { return atDesk_; }

 private:
  struct Key {
    std::uint8_t byte;
    bool bots;
  };
  // Reads the player's waiting keys up to the first one that acts on a demo,
  // which is put up for the game; the others are dropped. True if one was.
  bool takePlayerKey();

  ConsoleDevice& player_;
  const TextScreen& screen_;
  Player& bot_;
  int keyPause_;
  bool atDesk_ = false;
  std::deque<Key> typing_;  // bytes for the game, in order
};

}  // namespace tramdesk

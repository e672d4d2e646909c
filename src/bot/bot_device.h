// The bot alone at a keyboard nobody else reaches, with no real time: what
// the desk's own dispatcher makes of a day, worked out in a moment.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "bot/player.h"
#include "console/keyboard.h"
#include "console/text_screen.h"
#include "line/shift_result.h"

namespace tramdesk {

class BotDevice final : public ConsoleDevice {
 public:
  // The bot quits in time to have played `minutes` minutes, as a player who
  // quit does; given a whole day's or more, it plays to the end.
  BotDevice(Player& bot, unsigned minutes);

  // The bot sees what the keyboard presents, before every wait.
  void present(const TextScreen& screen) override { screen_ = &screen; }
  void ringBell() override {}
  bool isKeyWaiting() override { return next_ < typing_.size(); }
  std::uint32_t pollKeyboard(std::uint32_t polls) override;
  std::uint8_t readByte() override;

 private:
  Player& bot_;
  const TextScreen* screen_ = nullptr;
  std::uint64_t quitPoll_;  // the first poll of the last minute; 0: never
  std::uint64_t polls_ = 0;
  std::string typing_;
  std::size_t next_ = 0;
};

// The par: the points the bot scores on `seed` over `minutes`.
unsigned parOf(std::uint32_t seed, unsigned minutes, const UnseenRun& run);

}  // namespace tramdesk

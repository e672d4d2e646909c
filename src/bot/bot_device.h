// The bot alone at a keyboard nobody else reaches, with no real time: what
// the desk's own dispatcher makes of a day, worked out in a moment.
#pragma once

#include <cstdint>
#include <string>

#include "bot/player.h"
#include "console/keyboard.h"
#include "console/text_screen.h"

namespace tramdesk {

class BotDevice final : public ConsoleDevice {
 public:
  // The bot quits in time to have played `minutes` minutes, as a player who
  // quit does; a whole day's or more, it plays to the end.
  BotDevice(const TextScreen& screen, Player& bot, unsigned minutes);

  void present(const TextScreen&) override {}
  void ringBell() override {}
  bool isKeyWaiting() override { return next_ < typing_.size(); }
  std::uint32_t pollKeyboard(std::uint32_t polls) override;
  std::uint8_t readByte() override;

 private:
  const TextScreen& screen_;
  Player& bot_;
  std::uint64_t quitPoll_;  // the first poll of the last minute; 0: never
  std::uint64_t polls_ = 0;
  std::string typing_;
  std::size_t next_ = 0;
};

}  // namespace tramdesk

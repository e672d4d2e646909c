// The bot's keys, as the demo asks for them, with time passing only in polls.
#include "bot/bot_device.h"

#include <algorithm>
#include <cassert>
#include <cstdint>

#include "bot/dispatcher_bot.h"
#include "line/line_state.h"

namespace tramdesk {

BotDevice::BotDevice(Player& bot, unsigned minutes)
    : bot_(bot),
      // A quit read in a minute ends the shift with that minute played.
      quitPoll_(minutes >= kFullDayMinutes || minutes == 0
                    ? 0
                    : (std::uint64_t{minutes} - 1) * kPollsPerMinute + 1) {}

std::uint32_t BotDevice::pollKeyboard(std::uint32_t polls) {
  if (polls == 0) return 0;
  assert(screen_ != nullptr);
  // What the bot typed beyond a prompt that ended early would be keys of the
  // main loop.
  next_ = 0;
  typing_ = quitPoll_ > 0 && polls_ + 1 >= quitPoll_ ? "q" : bot_.onPoll(*screen_);
  if (!typing_.empty()) {
    ++polls_;
    return 1;
  }
  std::uint64_t made = polls;
  if (quitPoll_ > 0) made = std::min<std::uint64_t>(made, quitPoll_ - 1 - polls_);
  polls_ += made;
  return static_cast<std::uint32_t>(made);
}

std::uint8_t BotDevice::readByte() {
  if (next_ >= typing_.size()) {
    assert(screen_ != nullptr);
    typing_ = bot_.onWait(*screen_);
    next_ = 0;
    // A bot with nothing to say at a wait would hold the game for ever.
    if (typing_.empty()) typing_ = "\r";
  }
  return static_cast<std::uint8_t>(typing_[next_++]);
}

unsigned parOf(std::uint32_t seed, unsigned minutes, const UnseenRun& run) {
  DispatcherBot bot;
  BotDevice device(bot, minutes);
  unsigned points = 0;
  run(device, seed, [&](const ShiftResult& r) { points = r.state.penaltyPoints; });
  return points;
}

}  // namespace tramdesk

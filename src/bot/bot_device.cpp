// The bot's keys, as the demo asks for them, with time passing only in polls.
#include "bot/bot_device.h"

#include <algorithm>

#include "line/line_state.h"

namespace tramdesk {
namespace {

constexpr std::uint64_t kDayMinutes = kLastShownClock - kPlayStartClock + 1;

}  // namespace

BotDevice::BotDevice(const TextScreen& screen, Player& bot, unsigned minutes)
    : screen_(screen),
      bot_(bot),
      // A quit read in a minute ends the shift with that minute played.
      quitPoll_(minutes >= kDayMinutes || minutes == 0
                    ? 0
                    : (std::uint64_t{minutes} - 1) * kPollsPerMinute + 1) {}

std::uint32_t BotDevice::pollKeyboard(std::uint32_t polls) {
  if (polls == 0) return 0;
  // What the bot typed beyond a prompt that ended early would be keys of the
  // main loop.
  typing_.clear();
  next_ = 0;
  if (quitPoll_ > 0 && polls_ + 1 >= quitPoll_) {
    typing_ = "q";
  } else {
    typing_ = bot_.onPoll(screen_);
  }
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
    typing_ = bot_.onWait(screen_);
    next_ = 0;
    // A bot with nothing to say at a wait would hold the game for ever.
    if (typing_.empty()) typing_ = "\r";
  }
  return static_cast<std::uint8_t>(typing_[next_++]);
}

}  // namespace tramdesk

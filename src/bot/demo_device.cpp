// The demo's keyboard. The player's keys are looked at only when the main loop
// polls, so a command the bot has begun is always typed to its end first.
#include "bot/demo_device.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tramdesk {

bool DemoDevice::isKeyWaiting() {
  if (!typing_.empty()) return true;
  return atDesk_ && player_.isKeyWaiting();
}

bool DemoDevice::takePlayerKey() {
  if (!watched_.takeWaiting()) return false;
  while (watched_.holding()) typing_.push_back({watched_.nextHeld(), false});
  noteTaken();
  return true;
}

void DemoDevice::noteTaken() {
  if (atDesk_ || !watched_.deskTaken()) return;
  atDesk_ = true;
  if (playerMinute_ > 0) player_.setMinuteNanoseconds(playerMinute_);
}

bool DemoDevice::waitForKey(int milliseconds) {
  if (!typing_.empty()) return true;
  return player_.waitForKey(milliseconds);
}

std::uint32_t DemoDevice::pollKeyboard(std::uint32_t polls) {
  if (polls == 0) return 0;
  polled_ = true;
  // What the bot typed beyond a prompt that ended early would be keys of the
  // main loop.
  std::erase_if(typing_, [](const Key& k) { return k.bots; });
  if (!typing_.empty()) return 1;
  if (atDesk_) return player_.pollKeyboard(polls);
  if (takePlayerKey()) return 1;
  const std::string keys = bot_.onPoll(screen_);
  if (!keys.empty()) {
    for (char c : keys) typing_.push_back({static_cast<std::uint8_t>(c), true});
    typing_.back().last = true;
    return 1;
  }
  std::uint32_t made = 0;
  while (made < polls) {
    made += player_.pollKeyboard(polls - made);
    if (takePlayerKey()) break;
  }
  return made;
}

std::uint8_t DemoDevice::readByte() {
  if (typing_.empty()) {
    if (atDesk_) return player_.readByte();
    // The title goes by itself; the help, the log, a pause and the rating
    // wait for the player even in a demo, and a Space there takes the desk.
    const std::uint8_t byte = watched_.readAtWait(!polled_);
    while (watched_.holding()) typing_.push_back({watched_.nextHeld(), false});
    noteTaken();
    return byte;
  }
  const Key key = typing_.front();
  if (key.bots) player_.pause(key.last ? kDemoCommandPause : kDemoKeyPause);
  typing_.pop_front();
  return key.byte;
}

}  // namespace tramdesk

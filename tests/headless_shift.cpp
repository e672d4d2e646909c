// Program runs against a player and a script of keys, no terminal.
#include "headless_shift.h"

#include "line/line_state.h"
#include "shift/shift.h"

namespace tramdesk {

std::uint32_t PlayerDevice::pollKeyboard(std::uint32_t count) {
  if (player_ != nullptr && !script_.isKeyWaiting()) {
    const std::string keys = player_->onPoll(screen_);
    if (!keys.empty()) script_.keysAt(script_.polls, keys);
  }
  return script_.pollKeyboard(count);
}

std::uint8_t PlayerDevice::readByte() {
  // A blocking read takes the next scripted key whatever its poll, as the
  // scripted keyboard does; only an empty script hands over to the player.
  if (player_ != nullptr && script_.scriptDone()) {
    const std::string keys = player_->onWait(screen_);
    if (!keys.empty()) script_.keysAt(script_.polls, keys);
  }
  return script_.readByte();
}

int HeadlessShift::run() {
  return runProgram(game_);
}

std::uint64_t pollAtMinute(int hour, int minute) {
  return static_cast<std::uint64_t>(hour * 60 + minute - kPlayStartClock) * kPollsPerMinute + 1;
}

}  // namespace tramdesk

// Program runs against a player and a script of keys, no terminal.
#include "headless_shift.h"

#include <cstddef>
#include <cstdint>
#include <string>

#include "line/line_state.h"
#include "shift/shift.h"

namespace tramdesk {

void PlayerDevice::present(const TextScreen& screen) {
  const auto& now = screen.store();
  const auto& before = lastFrame.store();
  for (std::size_t i = 0; countsChanges && i < now.size(); i += 2) {
    changedCells += now[i] != before[i] || now[i + 1] != before[i + 1];
  }
  ++presents;
  lastFrame = screen;
}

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

int HeadlessShift::run(const RatingHook& keep) {
  return runProgram(game_, keep);
}

std::uint64_t pollAtMinute(int hour, int minute) {
  return static_cast<std::uint64_t>(hour * 60 + minute - kPlayStartClock) * kPollsPerMinute + 1;
}

}  // namespace tramdesk

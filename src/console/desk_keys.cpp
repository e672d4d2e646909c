// The desk's key table and the watched game's filter of the player's keys.
#include "console/desk_keys.h"

#include <algorithm>

namespace tramdesk {
namespace {

constexpr std::uint8_t kSpace = ' ';
// What a title that leaves by itself reads.
constexpr std::uint8_t kAnyKey = 'x';

}  // namespace

const DeskKey* findDeskKey(std::uint16_t key) {
  const auto row = std::find_if(kDeskKeys.begin(), kDeskKeys.end(),
                                [key](const DeskKey& k) { return k.key == key; });
  return row == kDeskKeys.end() ? nullptr : &*row;
}

bool actsOnWatchedGame(std::uint8_t byte, int scan) {
  if (scan >= 0 && byte != 0) return false;
  const DeskKey* row =
      findDeskKey(scan >= 0 ? static_cast<std::uint16_t>(kExtendedKeyBase + scan) : byte);
  return row != nullptr && row->answeredWhenWatched;
}

bool WatchedKeys::takeWaiting() {
  while (player_.isKeyWaiting()) {
    const std::uint8_t byte = player_.readByte();
    const int scan = byte == 0 && player_.isKeyWaiting() ? player_.readByte() : -1;
    // Ctrl-C never gets this far.
    if (!actsOnWatchedGame(byte, scan)) continue;
    held_.push_back(byte);
    if (scan >= 0) held_.push_back(static_cast<std::uint8_t>(scan));
    return true;
  }
  return false;
}

std::uint8_t WatchedKeys::nextHeld() {
  const std::uint8_t byte = held_.front();
  held_.pop_front();
  // A scan code is never a Space: only an ordinary key's byte comes here alone.
  if (byte == kSpace) taken_ = true;
  return byte;
}

std::uint8_t WatchedKeys::readAtWait(bool title) {
  if (holding()) return nextHeld();
  if (title && !player_.waitForKey(kWatchedTitleWait)) return kAnyKey;
  const std::uint8_t byte = player_.readByte();
  // An extended key comes whole.
  if (byte == 0 && player_.isKeyWaiting()) {
    held_.push_back(player_.readByte());
  } else if (byte == kSpace && paused_) {
    taken_ = true;
  }
  return byte;
}

}  // namespace tramdesk

// The rungs of the speed, walked by comparing a minute in nanoseconds with
// each rung's milliseconds, and the seconds the status line shows.
#include "shift/speed.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace tramdesk {

std::int64_t steppedMinute(std::int64_t minute, bool faster) {
  if (faster) {
    // The table falls, so the first rung below the minute is the nearest: 300 ms goes to 250.
    const auto rung = std::find_if(kMinuteRungs.begin(), kMinuteRungs.end(), [&](std::int64_t r) {
      return r * kNanosecondsPerMillisecond < minute;
    });
    return rung == kMinuteRungs.end() ? minute : *rung * kNanosecondsPerMillisecond;
  }
  // Read backwards, the nearest longer rung comes first: 300 ms goes to 500.
  const auto rung = std::find_if(kMinuteRungs.rbegin(), kMinuteRungs.rend(), [&](std::int64_t r) {
    return r * kNanosecondsPerMillisecond > minute;
  });
  return rung == kMinuteRungs.rend() ? minute : *rung * kNanosecondsPerMillisecond;
}

std::string secondsText(std::int64_t nanoseconds) {
  // Adding half a hundredth rounds: 255 ms gives 26, shown as 0.26.
  const std::int64_t hundredths = (nanoseconds + 5 * kNanosecondsPerMillisecond) / 10'000'000;
  std::string text = std::to_string(hundredths / 100);
  const std::int64_t rest = hundredths % 100;
  if (rest != 0) {
    text += '.';
    text += static_cast<char>('0' + rest / 10);
    if (rest % 10 != 0) text += static_cast<char>('0' + rest % 10);
  }
  return text;
}

}  // namespace tramdesk

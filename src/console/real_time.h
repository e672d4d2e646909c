// The game's minute in real time, in nanoseconds, as the devices that keep
// real time count it; a shift itself is only a count of polls.
#pragma once

#include <cstdint>

namespace tramdesk {

inline constexpr std::int64_t kNanosecondsPerMillisecond = 1'000'000;
inline constexpr std::int64_t kNanosecondsPerSecond = 1'000'000'000;
// The minute a player gets who asks for none, and the speed the status line
// leaves unsaid.
inline constexpr std::int64_t kPlainMinute = kNanosecondsPerSecond;

}  // namespace tramdesk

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

// The local date and time of day, as the program reads it once at start.
struct LocalTime {
  int year = 1970;  // as written, 2026
  int month = 1;    // 1 to 12
  int day = 1;      // 1 to 31
  int hour = 0;
  int minute = 0;
  int second = 0;  // 0 to 60
  int hundredths = 0;
};

}  // namespace tramdesk

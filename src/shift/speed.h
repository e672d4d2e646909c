// The speed of the game: the real length of a simulated minute, stepped by
// the player through a few rungs. Only real time changes with it; the shift
// is the same count of polls at every speed.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "console/real_time.h"

namespace tramdesk {

// Milliseconds per minute, slowest first; + steps to the right, - to the left.
inline constexpr std::array<std::int64_t, 6> kMinuteRungs = {4000, 2000, 1000, 500, 250, 100};

// The next rung faster (`faster`) or slower than `minute`, in nanoseconds; a
// minute off the rungs goes to the nearest rung that way. Past the last rung
// the minute stays.
std::int64_t steppedMinute(std::int64_t minute, bool faster);

// Seconds as the status line shows them: at most two decimals, no trailing
// zeros ("4", "0.5", "0.25").
std::string secondsText(std::int64_t nanoseconds);

}  // namespace tramdesk

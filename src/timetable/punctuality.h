// Penalty points at the loop departure and at the exit arrival, judged against
// the loop and exit timetables in the order the trams pass.
#pragma once

#include <cstdint>

#include "line/game.h"

namespace tramdesk {

// The minute step one minute after the loop departure judges it against the
// loop timetable.
inline constexpr std::uint8_t kLoopDepartureJudgedAfter = 1;

void checkLoopDeparture(Game& game, const RunText& run);
void checkExitArrival(Game& game, const RunText& run);
// The departure's deviation from the loop timetable, a late one less the delay
// its run came in with; records the lateness as the run's delay from here on.
std::int16_t recordLoopDeparture(Game& game, const RunText& run);
std::int16_t exitDeviation(const Game& game, const RunText& run);

}  // namespace tramdesk

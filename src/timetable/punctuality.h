// Penalty points at the loop departure and at the exit arrival, judged against
// the loop and exit timetables in the order the trams pass.
#pragma once

#include <cstdint>

#include "line/game.h"

namespace tramdesk {

void checkLoopDeparture(Game& game, const RunText& run);
void checkExitArrival(Game& game, const RunText& run);
std::int16_t loopDeviation(Game& game, const RunText& run);
std::int16_t exitDeviation(const Game& game, const RunText& run);

}  // namespace tramdesk

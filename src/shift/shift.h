// The program run: title, start of the shift, the main loop with its clock of
// keyboard polls, and the rating.
#pragma once

#include <cstdint>

#include "line/game.h"

namespace tramdesk {

inline constexpr std::uint32_t kPollsPerMinute = 12000;

void startShift(Game& game);
void runShift(Game& game);
// Title, shift, rating; returns the exit status.
int runProgram(Game& game);

}  // namespace tramdesk

// The two values of the status line: penalty points and clock.
#pragma once

#include "line/game.h"

namespace tramdesk {

void showPenaltyPoints(Game& game);
void showClock(Game& game);

}  // namespace tramdesk

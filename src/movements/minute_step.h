// The minute step: every movement counted down once, its track repainted or
// freed, and arrivals, continuations, couplings and exits carried out.
#pragma once

#include "line/game.h"

namespace tramdesk {

void runMinuteStep(Game& game);

}  // namespace tramdesk

// The title screen.
#pragma once

#include "line/game.h"

namespace tramdesk {

// Shows the title and waits for a key.
void showTitle(Game& game);

}  // namespace tramdesk

// The log of the shift, shown on F2 in place of the board as the help is:
// the messages with their clock times, newest last, as many as fit. Drawn on
// a screen of its own, so the store, which is the occupancy map, is never
// written; the key that closes it is read blocking, so the clock stands still.
#pragma once

#include <cstdint>

#include "console/desk_keys.h"
#include "line/game.h"

namespace tramdesk {

void drawLogPage(TextScreen& page, const LineState& state);
// Shows the log until a key closes it; the closing key is consumed.
void showLog(Game& game);

}  // namespace tramdesk

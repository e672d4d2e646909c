// What is under way, shown on F3 in place of the board as the log is: every
// movement of the list, oldest first, with what moves, from where to where,
// whether it goes on without stopping, and when it arrives. Everything is read
// from the list and the movement table, as the minute step will carry it out.
// Drawn on a screen of its own, so the store, which is the occupancy map, is
// never written; the key that closes it is read blocking, so the clock stands still.
#pragma once

#include <cstdint>

#include "console/desk_keys.h"
#include "line/game.h"

namespace tramdesk {

void drawUnderWayPage(TextScreen& page, const LineState& state);
// Shows the page until a key closes it; the closing key is consumed.
void showUnderWay(Game& game);

}  // namespace tramdesk

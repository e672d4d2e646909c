// The help screen of the main loop: pages drawn on a screen of their own and
// shown in place of the board, so the store, which is the occupancy map, is
// never written. Keys are read blocking, so the clock stands still.
#pragma once

#include <cstdint>

#include "console/desk_keys.h"
#include "line/game.h"

namespace tramdesk {

inline constexpr std::uint16_t kHelpKey = kHelpChar;
inline constexpr int kHelpPages = 3;

bool isHelpKey(std::uint16_t key);
// Draws one page, 1-based, as it is shown.
void drawHelpPage(TextScreen& page, int number);
// Shows the pages until a key closes them; the closing key is consumed.
void showHelp(Game& game);

}  // namespace tramdesk

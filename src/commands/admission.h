// Admission: the command that takes the tram due next from WP onto the line.
#pragma once

#include "line/game.h"
#include "movements/arrivals.h"

namespace tramdesk {

// The command "WP" "WZ". Returns whether a movement was appended. `alsoBlank`
// is room that a through admission needs beyond WZ, tested with WZ's own room
// once the trams under way are counted.
bool admit(Game& game, const CellSet& alsoBlank);
bool admit(Game& game);

}  // namespace tramdesk

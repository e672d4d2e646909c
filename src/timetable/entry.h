// Trams coming onto the line at WP: the next-arrival panel, the approach
// notice with the entry signal, admission with its lateness points, and the
// delay model that draws when the next tram is due.
#pragma once

#include "line/game.h"
#include "movements/arrivals.h"

namespace tramdesk {

void showNextArrival(Game& game);
void showApproachNotice(Game& game);
// The command "WP" "WZ". Returns whether a movement was appended. `alsoBlank`
// is room that a through admission needs beyond WZ, tested with WZ's own room
// once the trams under way are counted.
bool admit(Game& game, const CellSet& alsoBlank);
bool admit(Game& game);
void recordRunDelay(Game& game, const RunText& run);
void drawIncomingDelay(Game& game);

}  // namespace tramdesk

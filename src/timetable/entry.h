// Trams coming onto the line at WP: the next-arrival panel, the approach
// notice with the entry signal, admission with its lateness points, and the
// delay model that draws when the next tram is due.
#pragma once

#include "line/game.h"

namespace tramdesk {

void showNextArrival(Game& game);
void showApproachNotice(Game& game);
// The command "WP" "WZ". Returns whether a movement was appended.
bool admit(Game& game);
void recordRunDelay(Game& game, const RunText& run);
void drawIncomingDelay(Game& game);

}  // namespace tramdesk

// The through moves: a tram, or a pair, sent over two places in one command.
// The first leg is the ordinary command; the movement it appends carries the
// through flag and turns into the second leg when it reaches the place between.
#pragma once

#include "line/game.h"

namespace tramdesk {

bool admitThrough(Game& game);   // WP through WZ to LM
bool throughWzToRm(Game& game);  // via LM, track P
bool throughLmToHz(Game& game);  // via RM, track P
bool throughRmToWz(Game& game);  // via LM, track T
bool throughHzToLm(Game& game);  // via RM, track T

}  // namespace tramdesk

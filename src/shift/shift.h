// The program run: title, the start of the shift on a line set up anew, the
// main loop with its clock of keyboard polls, and the rating.
#pragma once

#include "line/game.h"
#include "line/shift_result.h"
#include "shift/title.h"

namespace tramdesk {

void startShift(Game& game);
void runShift(Game& game);
// Title, shift, rating; returns the exit status. `keep` gets the shift at
// the rating, before its key; `notice`, if any, is shown on the title.
int runProgram(Game& game, const RatingHook& keep = {}, const TitleNotice* notice = nullptr);

}  // namespace tramdesk

// The program run: title, the start of the shift on a line set up anew, the
// main loop with its clock of keyboard polls, and the rating.
#pragma once

#include <functional>

#include "line/game.h"
#include "line/shift_result.h"
#include "shift/title.h"

namespace tramdesk {

void startShift(Game& game);
void runShift(Game& game);
// The lessons, run when the title's offer of them is taken; whether the
// player then wants a real shift.
using LessonsRun = std::function<bool()>;

// Title, shift, rating; returns the exit status. `keep` gets the shift at
// the rating, before its key; `notice`, if any, is shown on the title, and
// `lessons` runs when its offer of the lessons is taken.
int runProgram(Game& game, const RatingHook& keep = {}, const TitleNotice* notice = nullptr,
               const LessonsRun& lessons = {});

}  // namespace tramdesk

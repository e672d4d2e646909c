// The day's fixed timetable of fifty trams: entry at WP, departure from the
// loop HP and arrival at WT at the line's fixed offsets after entry. Times are
// minutes of the day; indices are 1-based as the dispatcher counts them.
#pragma once

#include "line/game.h"
#include "line/line_state.h"

namespace tramdesk {

void buildEntryTimetable(LineState& state);
void buildLoopTimetable(LineState& state);
void buildExitTimetable(LineState& state);
// The timetables built, the line cleared and the board drawn, in that order:
// the line as every shift starts it.
void setUpLine(Game& game);

// 1..8 for "27/1".."27/8" exactly, 0 for anything else.
int runNumber(const RunText& run);
// 1..8 for "<27/1".."<27/8" exactly, 0 for anything else.
int turnedRunNumber(const RunText& run);

}  // namespace tramdesk

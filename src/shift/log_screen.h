// The log of the shift, shown on F2 in place of the board as the help is:
// the messages with their clock times, newest last, as many as fit. Drawn on
// a screen of its own, so the store, which is the occupancy map, is never
// written; the key that closes it is read blocking, so the clock stands still.
#pragma once

#include <cstdint>
#include <string>

#include "console/desk_keys.h"
#include "line/game.h"

namespace tramdesk {

void drawLogPage(TextScreen& page, const LineState& state);
// A message's text as the log shows it, composed with its arguments.
std::string loggedText(const LoggedMessage& message);
// A charge as the log shows it: the tram, its timetable entry, the points
// and what they were for.
std::string chargeText(const Charge& charge);
// Shows the log until a key closes it; the closing key is consumed.
void showLog(Game& game);

}  // namespace tramdesk

// The departures board: the next three scheduled departures from the loop.
#pragma once

#include <cstdint>

#include "line/game.h"

namespace tramdesk {

void showDepartures(Game& game);
void writeDeparture(TextScreen& screen, std::uint16_t minute);

}  // namespace tramdesk

// What the rating judged, handed to whoever keeps the shift while the rating
// is shown and before its key, so that nothing kept is lost to a Ctrl-C there.
#pragma once

#include <cstdint>
#include <functional>

#include "console/keyboard.h"
#include "line/line_state.h"

namespace tramdesk {

struct ShiftResult {
  const LineState& state;  // the points, the charges, the timetable
  bool rated = false;      // a tram was admitted
  unsigned minutesPlayed = 0;
  int rating = 0;  // 1 dismissed .. 6 excellent, the rating table's rows from the top
  // A demo shift that the player never took over is not the player's shift.
  bool playerAtDesk = true;
};

using RatingHook = std::function<void(const ShiftResult&)>;

// Runs the game from its title over `device`, on `seed`, with nothing drawn;
// `keep` gets the shift at the rating. What runs a shift headless (the
// journal's check, the par) is handed it by whoever links the game.
using UnseenRun =
    std::function<void(ConsoleDevice& device, std::uint32_t seed, const RatingHook& keep)>;

}  // namespace tramdesk

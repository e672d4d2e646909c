// What the rating judged, handed to whoever keeps the shift while the rating
// is shown and before its key, so that nothing kept is lost to a Ctrl-C there.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>

#include "console/keyboard.h"
#include "console/texts.h"
#include "line/line_state.h"

namespace tramdesk {

// The rating table: the first row whose k x P exceeds T gives the rating;
// the last row always does. Its text as the rating shows it, the blanks that
// fill the row after it, and the word the summary after the game uses, as
// catalogue keys.
struct RatingRow {
  unsigned divisor;  // k; 0: otherwise
  std::string_view text;
  int trailingBlanks;
  std::string_view word;
};
inline constexpr int kRatingCount = 6;
inline constexpr std::array<RatingRow, kRatingCount> kRatingRows = {{
    {2, N_("Jestes zwolniony ... Przegrales."), 51, N_("zwolnienie")},
    {4, N_("Warunkowo mozesz sprobowac ponownie..."), 21, N_("warunkowo")},
    {8, N_("Srednio sobie poradziles..."), 30, N_("srednio")},
    {16, N_("Byles dobry ..."), 42, N_("dobrze")},
    {32, N_("Wspaniale ! Jestes bardzo dobry !"), 26, N_("bardzo dobrze")},
    {0, N_("Gratuluje ! Byles swietny ! Jestes profesjonalista !"), 17, N_("znakomicie")},
}};

struct ShiftResult {
  const LineState& state;  // the points, the charges, the timetable
  bool rated = false;      // a tram was admitted
  unsigned minutesPlayed = 0;
  int rating = 0;  // 1 dismissed .. 6 excellent, the rating table's rows from the top
};

using RatingHook = std::function<void(const ShiftResult&)>;

// Runs the game from its title over `device`, on `seed`, with nothing drawn;
// `keep` gets the shift at the rating. What runs a shift headless (the
// journal's check, the par) is handed it by whoever links the game.
using UnseenRun =
    std::function<void(ConsoleDevice& device, std::uint32_t seed, const RatingHook& keep)>;

}  // namespace tramdesk

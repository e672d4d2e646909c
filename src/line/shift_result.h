// What the rating judged, handed to whoever keeps the shift while the rating
// is shown and before its key, so that nothing kept is lost to a Ctrl-C there.
#pragma once

#include <array>
#include <functional>
#include <string_view>

#include "console/texts.h"
#include "line/line_state.h"

namespace tramdesk {

// The rating table: the first row whose k x P exceeds T gives the rating;
// the last row always does. Its text as the rating shows it, the blanks that
// fill the row after it, and the word the summary after the game uses.
struct RatingRow {
  unsigned divisor;  // k; 0: otherwise
  std::string_view text;
  int trailingBlanks;
  std::string_view word;
};
inline constexpr int kRatingCount = 6;
inline constexpr std::array<RatingRow, kRatingCount> kRatingRows = {{
    {2, N_("Jestes zwolniony ... Przegrales."), 51, "dismissed"},
    {4, N_("Warunkowo mozesz sprobowac ponownie..."), 21, "on probation"},
    {8, N_("Srednio sobie poradziles..."), 30, "average"},
    {16, N_("Byles dobry ..."), 42, "good"},
    {32, N_("Wspaniale ! Jestes bardzo dobry !"), 26, "very good"},
    {0, N_("Gratuluje ! Byles swietny ! Jestes profesjonalista !"), 17, "excellent"},
}};

struct ShiftResult {
  const LineState& state;  // the points, the charges, the timetable
  bool rated = false;      // a tram was admitted
  unsigned minutesPlayed = 0;
  int rating = 0;  // 1 dismissed .. 6 excellent, the rating table's rows from the top
  // A demo shift that the player never took over is not the player's shift.
  bool playerAtDesk = true;
};

using RatingHook = std::function<void(const ShiftResult&)>;

}  // namespace tramdesk

// The rating at the end of the shift, which compares the penalty points P
// with the minutes played T.
#include "shift/rating.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "console/texts.h"
#include "line/board.h"

namespace tramdesk {
namespace {

const RatingRow& findRating(unsigned penaltyPoints, unsigned minutesPlayed) {
  for (const RatingRow& r : kRatingRows) {
    // Exact: P > T/k holds exactly when k x P > T.
    if (r.divisor == 0 || static_cast<unsigned long>(r.divisor) * penaltyPoints > minutesPlayed) {
      return r;
    }
  }
  return kRatingRows.back();
}

}  // namespace

std::string_view ratingText(unsigned penaltyPoints, unsigned minutesPlayed) {
  return findRating(penaltyPoints, minutesPlayed).text;
}

int ratingNumber(unsigned penaltyPoints, unsigned minutesPlayed) {
  return static_cast<int>(&findRating(penaltyPoints, minutesPlayed) - kRatingRows.data()) + 1;
}

void showRating(Game& game, const RatingHook& keep) {
  TextScreen& s = game.screen;
  const LineState& state = game.state;
  const unsigned minutesPlayed = static_cast<std::uint16_t>(state.clock - kPlayStartClock);
  s.moveCursor(1, kMessageRow);
  if (state.shiftStarted == 1) {
    const RatingRow& rating = findRating(state.penaltyPoints, minutesPlayed);
    s.setAttribute(rating.divisor == 0 ? kBestRatingAttribute : kRatingAttribute);
    s.write(translate(rating.text));
    s.write(std::string(rating.trailingBlanks, ' '));
    s.endLine();
  } else {
    // Nothing to rate: no tram was ever admitted.
    s.write(std::string(59, ' '));
    s.endLine();
  }
  s.setAttribute(kRatingKeyAttribute);
  s.write(translate("Nacisnij dowolny klawisz"));
  s.write(std::string(42, ' '));
  // Before the key, so that a Ctrl-C or a hang-up at the rating loses nothing kept.
  if (keep) {
    const bool rated = state.shiftStarted == 1;
    keep({state, rated, minutesPlayed,
          rated ? ratingNumber(state.penaltyPoints, minutesPlayed) : 0});
  }
  game.keyboard.readKey();
  s.setAttribute(kWhite);
  s.clearWindow();
}

}  // namespace tramdesk

// The end-of-shift rating.
#pragma once

#include <string_view>

#include "line/game.h"
#include "line/shift_result.h"

namespace tramdesk {

// Shows the rating, hands the shift to `keep` (if any), waits for a key and
// clears the screen.
void showRating(Game& game, const RatingHook& keep = {});
// The rating text for P penalty points over T minutes played.
std::string_view ratingText(unsigned penaltyPoints, unsigned minutesPlayed);
// Its row in the rating table from the top: 1 dismissed .. 6 excellent.
int ratingNumber(unsigned penaltyPoints, unsigned minutesPlayed);

}  // namespace tramdesk

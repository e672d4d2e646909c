// The end-of-shift rating.
#pragma once

#include <string_view>

#include "line/game.h"

namespace tramdesk {

// Shows the rating, waits for a key and clears the screen.
void showRating(Game& game);
// The rating text for P penalty points over T minutes played.
std::string_view ratingText(unsigned penaltyPoints, unsigned minutesPlayed);

}  // namespace tramdesk

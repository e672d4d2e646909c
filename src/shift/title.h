// The title screen.
#pragma once

#include <string>

#include "line/game.h"

namespace tramdesk {

// A shift that was interrupted and can be taken up: the clock it had
// reached and the date it was played on.
struct ResumeOffer {
  int clock = 0;
  std::string date;  // "2026-12-26"
};

// Shows the title, with the offer to resume a shift if there is one, and
// waits for a key.
void showTitle(Game& game, const ResumeOffer* offer = nullptr);

}  // namespace tramdesk

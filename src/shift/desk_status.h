// The free columns of the status line, between the game's name and the
// points: a notice of who has the desk or that the clock is held, and the
// speed. A field is written only when what it says changes, so a game that
// never shows one leaves the line as it was.
#pragma once

#include <string>

#include "line/game.h"

namespace tramdesk {

class DeskStatus {
 public:
  void show(Game& game, bool paused);

 private:
  std::string notice_;
  std::string speed_;
};

}  // namespace tramdesk

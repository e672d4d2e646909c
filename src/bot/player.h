// What a player at the keyboard is to the headless runner and to the demo:
// someone who sees the screen store whenever the game looks for a key, and
// answers with keys.
#pragma once

#include <string>

#include "console/text_screen.h"

namespace tramdesk {

// Someone at the keyboard who sees what the game last drew.
class Player {
 public:
  virtual ~Player() = default;
  // The main loop polls and no key is waiting: the keys to type now, or none
  // to let the rest of the minute pass. Asked again after every key handled.
  virtual std::string onPoll(const TextScreen& screen) = 0;
  // The game waits for a key (title, prompt, rating) and none is waiting:
  // the keys to type. The headless runner ends a run that gets none.
  virtual std::string onWait(const TextScreen& screen) = 0;
};

}  // namespace tramdesk

// What every game operation works on: the one LineState, the screen store it
// draws on (and reads occupancy from), the keyboard and the random source.
#pragma once

#include <cstdint>

#include "console/keyboard.h"
#include "console/text_screen.h"
#include "line/line_state.h"

namespace tramdesk {

// random(n): an integer from 0 to n - 1. Only the delay model draws from it.
class RandomSource {
 public:
  virtual ~RandomSource() = default;
  virtual std::uint32_t random(std::uint32_t n) = 0;
};

struct Game {
  LineState state;
  TextScreen& screen;
  Keyboard& keyboard;
  RandomSource& random;
  // --explain: the reason of each refusal and the cause of each charge stand
  // on row 25 under the message. Drawing only: nothing the game decides.
  bool explain = false;
};

}  // namespace tramdesk

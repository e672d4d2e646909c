// The game run with nothing drawn, as a journal's check runs it: for the
// tests and the fuzzers, which stack the journal's devices themselves.
#pragma once

#include <cstdint>

#include "console/keyboard.h"
#include "console/text_screen.h"
#include "line/game.h"
#include "line/seeded_random.h"
#include "line/shift_result.h"
#include "shift/shift.h"

namespace tramdesk {

inline void runUnseen(ConsoleDevice& device, std::uint32_t seed, const RatingHook& keep) {
  TextScreen screen;
  Keyboard keyboard(screen, device);
  SeededRandom random(seed);
  Game game{LineState{}, screen, keyboard, random};
  runProgram(game, keep);
}

}  // namespace tramdesk

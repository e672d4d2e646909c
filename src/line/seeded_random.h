// The game's random source: a small, fast generator whose sequence is the same
// on every compiler, so that a seed replays a day's delays exactly.
#pragma once

#include <cstdint>

#include "line/game.h"

namespace tramdesk {

class SeededRandom final : public RandomSource {
 public:
  explicit SeededRandom(std::uint64_t seed) : state_(seed) {}

  std::uint32_t random(std::uint32_t n) override {
    // SplitMix64, then a multiply-shift into 0..n-1.
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return static_cast<std::uint32_t>(((z >> 32) * n) >> 32);
  }

 private:
  std::uint64_t state_;
};

}  // namespace tramdesk

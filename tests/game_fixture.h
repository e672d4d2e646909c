// The fixture most game tests build on: a Game over a memory screen, a
// scripted keyboard and a scripted random source.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <vector>

#include "line/game.h"
#include "scripted_device.h"

namespace tramdesk {

// Hands out scripted values and records every bound asked for, so tests can
// check the order of the draws. Without a script it answers 0.
class ScriptedRandom final : public RandomSource {
 public:
  void script(std::initializer_list<std::uint32_t> values) {
    values_.insert(values_.end(), values);
  }
  std::uint32_t random(std::uint32_t n) override {
    bounds.push_back(n);
    if (values_.empty()) return 0;
    const std::uint32_t v = values_.front();
    values_.pop_front();
    EXPECT_LT(v, n) << "scripted random value out of range";
    return v;
  }
  std::vector<std::uint32_t> bounds;

 private:
  std::deque<std::uint32_t> values_;
};

class GameFixture : public ::testing::Test {
 protected:
  TextScreen screen;
  ScriptedDevice device;
  Keyboard keyboard{screen, device};
  ScriptedRandom random;
  Game game{LineState{}, screen, keyboard, random};
  LineState& state = game.state;
};

}  // namespace tramdesk

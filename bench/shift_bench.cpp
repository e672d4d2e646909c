// The game's own work, without a terminal: a whole day's shift run through
// with nobody at the keyboard, so every minute step, approach notice and
// redraw of the day is done once. Items are simulated minutes.
#include <benchmark/benchmark.h>

#include "console/keyboard.h"
#include "console/text_screen.h"
#include "line/game.h"
#include "line/seeded_random.h"
#include "shift/shift.h"

namespace tramdesk {
namespace {

// Every poll batch passes untouched; the title and the rating get a key.
class IdleDevice final : public ConsoleDevice {
 public:
  void present(const TextScreen&) override { ++presents; }
  void ringBell() override {}
  bool isKeyWaiting() override { return false; }
  std::uint32_t pollKeyboard(std::uint32_t polls) override { return polls; }
  std::uint8_t readByte() override { return 'x'; }
  long presents = 0;
};

void BM_IdleShift(benchmark::State& state) {
  long presents = 0;
  for (auto _ : state) {
    TextScreen screen;
    IdleDevice device;
    Keyboard keyboard(screen, device);
    SeededRandom random(1);
    Game game{LineState{}, screen, keyboard, random};
    benchmark::DoNotOptimize(runProgram(game));
    presents = device.presents;
  }
  constexpr int kMinutesOfAShift = 1439 - 260;
  state.SetItemsProcessed(state.iterations() * kMinutesOfAShift);
  state.counters["presents"] = static_cast<double>(presents);
}
BENCHMARK(BM_IdleShift)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tramdesk

// The minute step with the movement list full: nine movements of different
// kinds, each with minutes to go, so every step repaints their paths. Items
// are minute steps.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>

#include "console/keyboard.h"
#include "console/text_screen.h"
#include "line/board.h"
#include "line/game.h"
#include "line/seeded_random.h"
#include "movements/minute_step.h"
#include "shift/shift.h"
#include "timetable/timetables.h"

namespace tramdesk {
namespace {

class NoDevice final : public ConsoleDevice {
 public:
  void present(const TextScreen&) override {}
  void ringBell() override {}
  bool isKeyWaiting() override { return false; }
  std::uint32_t pollKeyboard(std::uint32_t polls) override { return polls; }
  std::uint8_t readByte() override { return 'x'; }
};

struct Under {
  const char* from;
  const char* to;
  PairState pairState;
};

// Both directions of every section and both ends of the loop, a pair among them.
constexpr std::array<Under, MovementList::kCapacity> kNine = {{
    {"WP", "WZ", PairState::kSingle},
    {"WZ", "LM", PairState::kCoupled},
    {"LM", "RM", PairState::kSingle},
    {"RM", "HZ", PairState::kSingle},
    {"HZ", "HP", PairState::kSingle},
    {"HP", "HZ", PairState::kSingle},
    {"HZ", "RM", PairState::kSingle},
    {"RM", "LM", PairState::kSingle},
    {"WZ", "WT", PairState::kSingle},
}};
constexpr std::uint8_t kMinutesToGo = 6;

void BM_MinuteStepNineMovements(benchmark::State& state) {
  TextScreen screen;
  NoDevice device;
  Keyboard keyboard(screen, device);
  SeededRandom random(1);
  Game game{LineState{}, screen, keyboard, random};
  setUpLine(game);
  for (const Under& u : kNine) {
    game.state.movements.appendMovement(
        {.from = u.from,
         .to = u.to,
         .minutesLeft = kMinutesToGo,
         .pairState = u.pairState,
         .run = "27/1>",
         .run2 = u.pairState != PairState::kSingle ? "27/2>" : kBlankCell});
  }
  for (auto _ : state) {
    runMinuteStep(game);
    // Wound back, so that every step finds the same nine under way.
    for (int i = 1; i <= game.state.movements.count(); ++i) {
      game.state.movements.at(i).minutesLeft = kMinutesToGo;
    }
    benchmark::DoNotOptimize(screen.store().data());
  }
  if (game.state.movements.count() != MovementList::kCapacity) state.SkipWithError("lost one");
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MinuteStepNineMovements);

}  // namespace
}  // namespace tramdesk

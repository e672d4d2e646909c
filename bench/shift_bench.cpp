// The game's own work, without a terminal, for a whole day's shift: once with
// nobody at the keyboard, so every minute step, approach notice and redraw of
// the day is done once, and once played by the dispatcher bot, whose
// planning is counted in. Items are simulated minutes.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "bot/dispatcher_bot.h"
#include "console/keyboard.h"
#include "console/text_screen.h"
#include "headless_shift.h"
#include "line/board.h"
#include "line/game.h"
#include "line/seeded_random.h"
#include "shift/shift.h"

namespace tramdesk {
namespace {

constexpr int kMinutesOfAShift = 1439 - 260;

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
  state.SetItemsProcessed(state.iterations() * kMinutesOfAShift);
  state.counters["presents"] = static_cast<double>(presents);
}
BENCHMARK(BM_IdleShift)->Unit(benchmark::kMillisecond);

// Notes the cells changed on the screen, frame by frame, when play starts
// and when its first hour is over.
class FirstHour final : public Player {
 public:
  explicit FirstHour(Player& player) : player_(player) {}
  std::string onPoll(const TextScreen& screen) override {
    const std::string clock = screen.textAt(kClockColumn, kStatusRow, 5);
    if (clock == " 4.20" && atStart < 0) atStart = shift->device().changedCells;
    if (clock == " 5.20" && atEnd < 0) atEnd = shift->device().changedCells;
    return player_.onPoll(screen);
  }
  std::string onWait(const TextScreen& screen) override { return player_.onWait(screen); }
  const HeadlessShift* shift = nullptr;
  long atStart = -1;
  long atEnd = -1;

 private:
  Player& player_;
};

void BM_BotShift(benchmark::State& state) {
  long points = 0;
  int commands = 0;
  for (auto _ : state) {
    SeededRandom random(1);
    DispatcherBot bot;
    HeadlessShift shift(random, &bot);
    benchmark::DoNotOptimize(shift.run());
    points = shift.state().penaltyPoints;
    commands = bot.commandsTyped();
  }
  state.SetItemsProcessed(state.iterations() * kMinutesOfAShift);
  state.counters["points"] = static_cast<double>(points);
  state.counters["commands"] = commands;

  SeededRandom random(1);
  DispatcherBot bot;
  FirstHour hour(bot);
  HeadlessShift shift(random, &hour);
  hour.shift = &shift;
  shift.device().countsChanges = true;
  shift.run();
  constexpr int kFirstHour = 60;
  state.counters["cells_a_minute_first_hour"] =
      static_cast<double>(hour.atEnd - hour.atStart) / kFirstHour;
}
BENCHMARK(BM_BotShift)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tramdesk

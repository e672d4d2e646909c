// What the journal costs where the player waits for it: a whole day's
// interrupted journal read, checked and played up to its board, as a resume
// does before the board shows; a key's line written before its echo; and the
// par of a whole day, worked out at the rating.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "bot/bot_device.h"
#include "bot/dispatcher_bot.h"
#include "desk/desk.h"
#include "headless_shift.h"
#include "line/seeded_random.h"
#include "logbook/journal.h"
#include "logbook/journal_player.h"
#include "shift/shift.h"
#include "temp_directory.h"

namespace tramdesk {
namespace {

// The bot's whole day of seed 1 as its journal, cut before the rating: a
// shift interrupted at its last minute, the longest a resume can replay.
std::string interruptedDay(const TempDirectory& dir) {
  TextScreen screen;
  DispatcherBot bot;
  PlayerDevice device(screen, &bot);
  JournalRecorder recorder(device, {dir / "journal", 1, "bench"});
  Keyboard keyboard(screen, recorder);
  SeededRandom random(1);
  Game game{LineState{}, screen, keyboard, random};
  runProgram(game,
             [&](const ShiftResult& r) { recorder.rate(r.state.penaltyPoints, r.minutesPlayed); });
  const std::string text = slurpFile(recorder.path());
  const std::string path = dir / "interrupted.journal";
  writeFile(path, text.substr(0, text.rfind("rating ")));
  return path;
}

// The terminal a resume hands the board to: the benchmark ends there.
struct BoardShown {};
class Terminal final : public ConsoleDevice {
 public:
  void present(const TextScreen&) override { throw BoardShown{}; }
  void ringBell() override {}
  bool isKeyWaiting() override { return false; }
  std::uint32_t pollKeyboard(std::uint32_t polls) override { return polls; }
  std::uint8_t readByte() override { return 'x'; }
};

void BM_ResumeWholeDay(benchmark::State& state) {
  const TempDirectory dir;
  const std::string path = interruptedDay(dir);
  std::size_t keys = 0;
  for (auto _ : state) {
    Journal journal;
    bool usable = false;
    if (loadJournal(path, "bench", false, runUnseen, journal, usable) || !usable) {
      state.SkipWithError("the journal does not read");
      break;
    }
    Terminal terminal;
    JournalCatchUp player(journal, &terminal);
    try {
      runUnseen(player, journal.seed, {});
    } catch (const BoardShown&) {
    }
    keys = journal.keys.size();
  }
  state.counters["keys"] = static_cast<double>(keys);
}
BENCHMARK(BM_ResumeWholeDay)->Unit(benchmark::kMillisecond);

// A key always waiting.
class KeyAlways final : public ConsoleDevice {
 public:
  void present(const TextScreen&) override {}
  void ringBell() override {}
  bool isKeyWaiting() override { return true; }
  std::uint32_t pollKeyboard(std::uint32_t) override { return 1; }
  std::uint8_t readByte() override { return ' '; }
};

// Between the key read and its echo: the line made and written to the file.
void BM_KeyLine(benchmark::State& state) {
  const TempDirectory dir;
  KeyAlways keys;
  JournalRecorder recorder(keys, {dir / "journal", 1, "bench"});
  recorder.pollKeyboard(1);
  for (auto _ : state) benchmark::DoNotOptimize(recorder.readByte());
  if (!recorder.error().empty()) state.SkipWithError(recorder.error().c_str());
}
BENCHMARK(BM_KeyLine)->Unit(benchmark::kMicrosecond);

void BM_ParOfAWholeDay(benchmark::State& state) {
  unsigned points = 0;
  for (auto _ : state) points = parOf(1, 1179, runUnseen);
  state.counters["points"] = points;
}
BENCHMARK(BM_ParOfAWholeDay)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tramdesk

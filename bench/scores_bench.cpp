// What --scores costs on a record of years of play: ten thousand shifts,
// some of them days of --daily, some taken over, a few lines damaged, read
// from the file and made into the table.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "logbook/scores.h"
#include "logbook/shift_record.h"
#include "temp_directory.h"

namespace tramdesk {
namespace {

constexpr int kShiftsInTheRecord = 10000;

void BM_Scores(benchmark::State& state) {
  const TempDirectory dir;
  const std::string path = (dir.path() / "shifts").string();
  {
    std::ofstream out(path);
    std::mt19937 pick(1);
    for (int i = 0; i < kShiftsInTheRecord; ++i) {
      if (i % 500 == 250) {
        out << "format=1 time=2026-12-24T13:07:23+01\n";
        continue;
      }
      const bool daily = i % 10 == 0;
      out << recordLine({"2026-12-24T13:07:23+0100",
                         daily ? 20261224u : static_cast<std::uint32_t>(pick() % 8640000), "1.0.0",
                         static_cast<unsigned>(1 + pick() % 1179),
                         static_cast<unsigned>(pick() % 600), static_cast<int>(1 + pick() % 6),
                         i % 7 == 0 ? 1 : 0, i % 13 == 0 ? "9.47" : ""});
    }
  }
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::string error;
    const std::string text = scoresOutput(path, path, false, error);
    if (!error.empty()) state.SkipWithError(error.c_str());
    bytes = text.size();
    benchmark::DoNotOptimize(text.data());
  }
  state.counters["lines"] = kShiftsInTheRecord;
  state.counters["printed bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_Scores)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tramdesk

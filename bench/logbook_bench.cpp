// What keeping a shift costs at the rating, where the player waits for it:
// the report of a busy day written whole and renamed into place, and the
// record read and appended to under its lock, each flushed to disk. The
// record holds years of play: ten thousand shifts.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <vector>

#include "logbook/replace_file.h"
#include "logbook/shift_record.h"
#include "logbook/shift_report.h"
#include "temp_directory.h"

namespace tramdesk {
namespace {

constexpr int kShiftsInTheRecord = 10000;

// A day of many charges: every third tram held a few minutes at the loop.
std::vector<Charge> busyDay() {
  std::vector<Charge> charges;
  std::uint16_t total = 0;
  for (int i = 1; i <= kTramsPerDay * 3; ++i) {
    total = static_cast<std::uint16_t>(total + 3);
    charges.push_back({static_cast<std::uint16_t>(266 + 7 * i), ChargeCause::kLateDeparture, "27/3",
                       static_cast<std::uint8_t>(1 + i / 3), static_cast<std::uint8_t>(1 + i / 3),
                       static_cast<std::uint16_t>(287 + 7 * i),
                       static_cast<std::uint16_t>(290 + 7 * i), 3, total});
  }
  return charges;
}

void BM_WriteReport(benchmark::State& state) {
  const TempDirectory dir;
  const std::vector<Charge> charges = busyDay();
  for (auto _ : state) {
    ReplacedFile report((dir.path() / "day.csv").string());
    report.write(shiftReport(charges));
    report.commit();
    if (!report.ok()) state.SkipWithError(report.error().c_str());
  }
  state.counters["rows"] = static_cast<double>(charges.size());
}
BENCHMARK(BM_WriteReport)->Unit(benchmark::kMillisecond);

void BM_UpdateRecord(benchmark::State& state) {
  const TempDirectory dir;
  const std::string path = (dir.path() / "tramdesk/shifts").string();
  std::filesystem::create_directories(dir.path() / "tramdesk");
  {
    std::ofstream out(path);
    std::mt19937 pick(1);
    for (int i = 0; i < kShiftsInTheRecord; ++i) {
      out << recordLine({"2026-12-24T13:07:23+0100", static_cast<std::uint32_t>(pick() % 100),
                         "1.0.0", static_cast<unsigned>(1 + pick() % 1179),
                         static_cast<unsigned>(pick() % 600), static_cast<int>(1 + pick() % 6), 0,
                         ""});
    }
  }
  const std::string line = recordLine({"2026-12-24T13:07:23+0100", 7, "1.0.0", 1179, 19, 6, 0, ""});
  for (auto _ : state) {
    Standing standing;
    const std::string warning = updateRecord(path, 7, 1179, line, standing);
    if (!warning.empty()) state.SkipWithError(warning.c_str());
    benchmark::DoNotOptimize(standing);
  }
  state.counters["lines"] = kShiftsInTheRecord;
}
BENCHMARK(BM_UpdateRecord)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tramdesk

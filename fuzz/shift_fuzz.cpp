// Whole programs driven by arbitrary input: each byte is a key, except that
// bytes from 0xF0 let time pass first, 0xF0 to 0xFE a multiple of a quarter
// minute and 0xFF an hour. Nothing the player can type, at any moment, may
// crash the game, trip one of its assertions or break a rule of the line,
// which is audited at every poll and every wait (line_invariants.h), nor
// charge a point the rules do not (charge_audit.h).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "line/seeded_random.h"
#include "line_invariants.h"
#include "logbook/shift_report.h"
#include "scripted_device.h"
#include "shift/shift.h"

namespace {

using tramdesk::kPollsPerMinute;

constexpr std::uint8_t kFirstPause = 0xF0;
constexpr std::uint8_t kHour = 0xFF;
constexpr std::uint64_t kQuarterMinute = kPollsPerMinute / 4;
// Once the keys are used up, long enough for everything under way to arrive.
constexpr std::uint64_t kRunOut = 20 * kPollsPerMinute;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tramdesk;
  TextScreen screen;
  ScriptedDevice keys;
  AuditedDevice device(keys);
  Keyboard keyboard(screen, device);
  SeededRandom random(size);
  Game game{LineState{}, screen, keyboard, random};
  device.watch(game);
  device.stopWhenIdleFor(kRunOut);

  std::uint64_t at = 0;
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == kHour) {
      at += 60 * kPollsPerMinute;
    } else if (data[i] >= kFirstPause) {
      at += (data[i] - kFirstPause + 1) * kQuarterMinute;
    } else {
      keys.keysAt(at, std::string_view(reinterpret_cast<const char*>(data + i), 1));
    }
  }
  try {
    try {
      runProgram(game);
      // A shift played to its rating: its last charge, the log and the report.
      const std::string fault = device.finish(shiftReport(game.state.chargeLog.charges));
      if (!fault.empty()) throw LineFault("at the end:" + fault);
    } catch (const ScriptExhausted&) {
      // The input ended while the game waited for a key, or the shift ran on
      // without keys: as good an end as any, after the last minute step.
      device.checkLine();
    }
  } catch (const LineFault& fault) {
    std::fprintf(stderr, "%s\n", fault.what());
    std::abort();
  }
  return 0;
}

// Whole programs driven by arbitrary input: each byte is a key, except that
// bytes from 0xF0 up let time pass first (a multiple of a quarter minute).
// Nothing the player can type, at any moment, may crash the game or trip one
// of its assertions.
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "line/seeded_random.h"
#include "scripted_device.h"
#include "shift/shift.h"

namespace {

constexpr std::uint8_t kFirstPause = 0xF0;
constexpr std::uint64_t kQuarterMinute = tramdesk::kPollsPerMinute / 4;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tramdesk;
  TextScreen screen;
  ScriptedDevice device;
  Keyboard keyboard(screen, device);
  SeededRandom random(size);
  Game game{LineState{}, screen, keyboard, random};

  std::uint64_t at = 0;
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] >= kFirstPause) {
      at += (data[i] - kFirstPause + 1) * kQuarterMinute;
    } else {
      device.keysAt(at, std::string_view(reinterpret_cast<const char*>(data + i), 1));
    }
  }
  try {
    runProgram(game);
  } catch (const ScriptExhausted&) {
    // The input ended while the game waited for a key: as good an end as any.
  }
  assert(game.state.movements.count() <= MovementList::kCapacity);
  return 0;
}

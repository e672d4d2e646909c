// Whole program runs with no terminal: the real title, shift and rating, with
// keys from a script at chosen polls, from a player who looks at the screen
// store whenever the game looks for a key, or both. Simulated time is the
// device's count of polls, so a day's shift takes a moment.
#pragma once

#include <cstdint>
#include <string_view>

#include "bot/player.h"
#include "console/keyboard.h"
#include "console/text_screen.h"
#include "line/game.h"
#include "line/shift_result.h"
#include "scripted_device.h"

namespace tramdesk {

// Scripted keys first; where none is waiting, the player is asked.
class PlayerDevice final : public ConsoleDevice {
 public:
  PlayerDevice(const TextScreen& screen, Player* player) : screen_(screen), player_(player) {}

  void keysAt(std::uint64_t poll, std::string_view bytes) { script_.keysAt(poll, bytes); }

  void present(const TextScreen& screen) override;
  void ringBell() override { ++bells; }
  bool isKeyWaiting() override { return script_.isKeyWaiting(); }
  std::uint32_t pollKeyboard(std::uint32_t count) override;
  std::uint8_t readByte() override;

  std::uint64_t polls() const { return script_.polls; }

  // The screen as the player last saw it; after a run, the rating.
  TextScreen lastFrame;
  int presents = 0;
  // Cells whose character or attribute differed from the frame before, over
  // all presents (the least a terminal must be sent), if asked for.
  bool countsChanges = false;
  long changedCells = 0;
  int bells = 0;

 private:
  const TextScreen& screen_;
  Player* player_;
  ScriptedDevice script_;
};

// One program run over a memory screen.
class HeadlessShift {
 public:
  // Without a player every key must be scripted with keysAt.
  HeadlessShift(RandomSource& random, Player* player = nullptr)
      : device_(screen_, player), game_{LineState{}, screen_, keyboard_, random} {}

  void keysAt(std::uint64_t poll, std::string_view bytes) { device_.keysAt(poll, bytes); }
  // As --explain does.
  void explain() { game_.explain = true; }
  // Title, shift and rating; the exit status. `keep` gets the shift at the rating.
  int run(const RatingHook& keep = {});

  const LineState& state() const { return game_.state; }
  const TextScreen& screen() const { return screen_; }
  const PlayerDevice& device() const { return device_; }
  PlayerDevice& device() { return device_; }

 private:
  TextScreen screen_;
  PlayerDevice device_;
  Keyboard keyboard_{screen_, device_};
  Game game_;
};

// The first poll of the minute showing h.mm (the title's key takes no polls):
// keys scripted at it are read in that minute.
std::uint64_t pollAtMinute(int hour, int minute);

}  // namespace tramdesk

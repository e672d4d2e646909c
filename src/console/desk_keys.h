// The desk's keys in one table: what each does in the main loop and whether a
// game someone watches (a demo, a replay) answers it. The main loop, the
// watched devices and the soak's key generator all read it.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <string_view>

#include "console/keyboard.h"

namespace tramdesk {

enum class DeskAction {
  prompt,  // opens "Pozycja :"; in a watched game it takes the desk
  quit,
  help,
  log,
  underWay,  // what is under way, over the board
  pause,     // holds the clock until a key
  faster,
  slower,
};

struct DeskKey {
  std::uint16_t key;  // as readKey gives it: 300 + scan code for an extended key
  DeskAction action;
  bool answeredWhenWatched;
  std::string_view name;  // as the help's key list names it
};

inline constexpr std::uint16_t kF1Key = kExtendedKeyBase + kF1Scan;
inline constexpr std::uint16_t kLogKey = kExtendedKeyBase + kF2Scan;
inline constexpr std::uint16_t kUnderWayKey = kExtendedKeyBase + kF3Scan;

inline constexpr std::array<DeskKey, 11> kDeskKeys = {{
    {' ', DeskAction::prompt, true, "SPACE"},
    {'Q', DeskAction::quit, true, "Q"},
    {'q', DeskAction::quit, true, "Q"},
    {kHelpChar, DeskAction::help, true, "?"},
    {kF1Key, DeskAction::help, true, "F1"},
    {kLogKey, DeskAction::log, true, "F2"},
    {kUnderWayKey, DeskAction::underWay, true, "F3"},
    {'P', DeskAction::pause, true, "P"},
    {'p', DeskAction::pause, true, "P"},
    {'+', DeskAction::faster, true, "+"},
    {'-', DeskAction::slower, true, "-"},
}};

// The table's row for `key`, or none: a key the main loop only redraws after.
const DeskKey* findDeskKey(std::uint16_t key);

// The keys a watched game answers to. `scan` is the scan code after a 0, or
// -1 for an ordinary key.
bool actsOnWatchedGame(std::uint8_t byte, int scan);

// A watched game's title leaves by itself after this long, in milliseconds.
inline constexpr int kWatchedTitleWait = 3000;

// The player's keys while someone else types, a demo's bot or a replayed
// journal: looked at only when the game polls or waits, those a watched game
// answers are held for the game in order and the others dropped. The first
// Space held hands the desk to the player.
class WatchedKeys {
 public:
  explicit WatchedKeys(ConsoleDevice& player) : player_(player) {}

  // The player's waiting keys up to the first a watched game answers, which
  // is held, an extended key whole. True if one was.
  bool takeWaiting();
  bool holding() const { return !held_.empty(); }
  // The next byte held; a Space among them hands over the desk.
  std::uint8_t nextHeld();
  // The game waits for a key of its own (the title, the help, the log, a
  // pause, the rating): the title goes by itself; any other wait reads the
  // player's key, and a Space that ends a pause takes the desk too.
  std::uint8_t readAtWait(bool title);
  void setPaused(bool paused) { paused_ = paused; }
  bool deskTaken() const { return taken_; }

 private:
  ConsoleDevice& player_;
  std::deque<std::uint8_t> held_;
  bool taken_ = false;
  bool paused_ = false;
};

}  // namespace tramdesk

// Whole programs played with random keys of every kind: commands valid and
// not, in either case, with extra letters, corrections, extended keys and long
// junk lines at the prompt, stray keys in the main loop and often a quit near
// the end. The line is audited at every poll and every wait (line_invariants.h),
// so a fault shows the minute it happens in, and so is every charge of
// points (charge_audit.h); at the end the log and the report are checked whole.
//
// Random keys alone keep every tram late. So the day changes hands: in
// stretches the desk's own dispatcher (the bot) plays, its commands now and
// then held back a few minutes or dropped, and a tram at the loop or at WZ
// sent on before it is due; trams then leave the loop early, on time and
// late and reach WT on time and late.
//
// Every fourth shift first stacks the line up from the exit to the entry and
// then types every command there is at one poll: the moves, a coupling on
// every track, admissions and everything again, which fills the movement
// list over several tracks, tries a tenth movement and moves from tracks
// being coupled. The same burst is typed where random keys jam the line.
//
// Every third shift leaves the keyboard alone for its last hour, so that a
// tram is left waiting; every fifth starts near the most points the total
// holds, so that the charges run into its ceiling.
//
// Each shift counts the paths of the rules it walked (charge_audit.h); the
// shifts of a run together must walk every one, and the run fails naming
// those none walked.
//
// TRAMDESK_SOAK_SHIFTS sets how many shifts run, one test each (`make soak`).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "bot/dispatcher_bot.h"
#include "console/desk_keys.h"
#include "line/seeded_random.h"
#include "line_invariants.h"
#include "logbook/shift_report.h"
#include "scripted_device.h"
#include "shift/shift.h"

namespace tramdesk {
namespace {

unsigned soakShifts() {
  const char* shifts = std::getenv("TRAMDESK_SOAK_SHIFTS");
  return shifts != nullptr ? static_cast<unsigned>(std::strtoul(shifts, nullptr, 10)) : 20;
}

constexpr std::uint64_t kMinute = kPollsPerMinute;
constexpr int kShiftMinutes = kFullDayMinutes;
constexpr const char* kPlaces[] = {"WP", "WZ", "LM", "RM", "HZ", "HP", "GT"};

// Every command there is.
constexpr std::pair<const char*, const char*> kCommands[] = {
    {"WP", "WZ"}, {"WP", "LM"}, {"WZ", "LM"}, {"WZ", "WT"}, {"WZ", "RM"}, {"WZ", "CP"},
    {"WZ", "NP"}, {"WZ", "UP"}, {"WZ", "UT"}, {"LM", "RM"}, {"LM", "WZ"}, {"LM", "HZ"},
    {"LM", "CP"}, {"LM", "NP"}, {"LM", "UP"}, {"LM", "CT"}, {"LM", "NT"}, {"LM", "UT"},
    {"RM", "HZ"}, {"RM", "LM"}, {"RM", "WZ"}, {"RM", "CP"}, {"RM", "NP"}, {"RM", "UP"},
    {"RM", "CT"}, {"RM", "NT"}, {"RM", "UT"}, {"HZ", "HP"}, {"HZ", "RM"}, {"HZ", "LM"},
    {"HZ", "GT"}, {"HZ", "UP"}, {"HZ", "CT"}, {"HZ", "NT"}, {"HZ", "UT"}, {"HP", "HZ"},
    {"HP", "GT"}, {"GT", "HP"},
};
// The moves of a tram's road, given more often so that the line fills and
// empties, and the partings a pair needs before the loop and the exit.
constexpr std::pair<const char*, const char*> kRoad[] = {
    {"WP", "WZ"}, {"WZ", "LM"}, {"LM", "RM"}, {"RM", "HZ"}, {"HZ", "HP"}, {"HP", "HZ"},
    {"HZ", "RM"}, {"RM", "LM"}, {"LM", "WZ"}, {"WZ", "WT"}, {"HZ", "UP"}, {"WZ", "UT"},
};
// Second codes, most of which have no command at a given place, and first
// codes that are no place.
constexpr const char* kOtherSeconds[] = {"",   "WP", "WZ", "GT", "X", "CP", "NT",
                                         "ZW", "Q",  "27", "HH", "T", "  "};
constexpr const char* kNoPlaces[] = {"WT", "", "XY", "W", "Q", "ZW", "27", "CP", "  ", "G"};

// The PC scan codes a terminal's extended keys arrive with.
constexpr std::uint8_t kScanCodes[] = {59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 133, 134,
                                       71, 72, 73, 75, 76, 77, 79, 80, 81, 82, 83,  15};

// The scan code of an extended key whose code's low byte is `c`.
constexpr std::uint8_t withLowByte(char c) {
  return static_cast<std::uint8_t>(c - kExtendedKeyBase);
}

bool isPlace(const std::string& code) {
  for (const char* p : kPlaces) {
    if (code == p) return true;
  }
  return false;
}

// Every fourth shift stacks the line up from the exit to the entry first,
// with no other keys, and then types the burst: it fills the list.
bool fills(unsigned seed) {
  return seed % 4 == 0;
}
constexpr int kFillMinutes = 420;

// Every third shift leaves the keyboard alone for its last hour, so that it
// ends with a tram waiting at WP.
bool leavesWaiting(unsigned seed) {
  return seed % 3 == 2;
}
constexpr int kIdleAtTheEnd = 60;

bool startsNearTheCeiling(unsigned seed) {
  return seed % 5 == 0;
}
constexpr std::uint16_t kNearTheCeiling = 65535 - 40;

// Who is at the keyboard each minute: stretches of random keys and of the
// bot, each 20 to 140 minutes long, the first drawn either way.
class Stretches {
 public:
  explicit Stretches(unsigned seed) {
    std::mt19937 pick(seed * 7919u + 1);
    bool bot = pick() % 2 == 0;
    for (int minute = fills(seed) ? kFillMinutes : 0; minute < kShiftMinutes;) {
      const int length = 20 + static_cast<int>(pick() % 121);
      for (int m = minute; m < std::min(kShiftMinutes, minute + length); ++m) bot_[m] = bot;
      minute += length;
      bot = !bot;
    }
  }
  bool botAt(int minute) const { return minute >= 0 && minute < kShiftMinutes && bot_[minute]; }
  // From `minute` on the script alone types, up to the key the rating reads.
  void endAt(int minute) {
    end_ = minute;
    for (int m = std::max(minute, 0); m < kShiftMinutes; ++m) bot_[m] = false;
  }
  int end() const { return end_; }

 private:
  std::array<bool, kShiftMinutes> bot_{};
  int end_ = kShiftMinutes;
};

// Keys for one shift, drawn from a seed.
class KeyScript {
 public:
  explicit KeyScript(unsigned seed)
      : pick_(seed), fills_(fills(seed)), leavesWaiting_(leavesWaiting(seed)) {}

  // In the bot's minutes only a stray key now and then. Returns the minute
  // from which the script alone types: that of the quit, or the day's last.
  int write(ScriptedDevice& keys, const Stretches& stretches) {
    keys.keysAt(0, below(3) == 0 ? extendedKey(72) : letterKey());  // the title
    const bool quits = below(2) == 0;
    const int quitMinute = kShiftMinutes - 1 - static_cast<int>(below(60));
    const int end = quits ? quitMinute : kShiftMinutes - 1;
    const int idleFrom = leavesWaiting_ ? end - kIdleAtTheEnd : end;
    for (int minute = 0; minute < kShiftMinutes; ++minute) {
      const std::uint64_t start = minute * kMinute;
      int events = static_cast<int>(below(4));
      if (stretches.botAt(minute)) events = below(8) == 0 ? 1 : 0;
      if (fills_ && minute < kFillMinutes) events = 0;
      if (minute >= idleFrom) events = 0;
      // Given in the order of their polls, the script is appended to rather
      // than inserted into; keys at one poll keep the order they were drawn in.
      std::vector<std::pair<std::uint64_t, std::string>> drawn;
      for (int e = 0; e < events; ++e) {
        const std::uint64_t at = start + below(kMinute);
        drawn.emplace_back(at, below(10) < 7 ? command() : mainLoopKey());
      }
      std::stable_sort(drawn.begin(), drawn.end(),
                       [](const auto& a, const auto& b) { return a.first < b.first; });
      for (const auto& [at, typed] : drawn) keys.keysAt(at, typed);
      if (quits && minute == quitMinute) {
        keys.keysAt(start + kMinute - 1, below(2) ? "q" : "Q");
        keys.keysAt(start + kMinute - 1, letterKey());  // the rating
        return idleFrom;
      }
    }
    // No poll reaches this one; the rating reads it all the same, but an
    // extended key's second byte would not count as waiting there.
    keys.keysAt(kShiftMinutes * kMinute + 1, letterKey());
    return idleFrom;
  }

 private:
  std::uint32_t below(std::uint32_t n) { return pick_() % n; }

  std::string extendedKey(std::uint8_t scan) { return std::string(1, '\0') + char(scan); }

  // A key at the prompt that is neither Backspace nor Enter, whatever its code.
  // F1 opens the help there, and comes with the key that closes it.
  std::string junkKey() {
    if (below(8) == 0) {
      const std::uint8_t scan = kScanCodes[below(std::size(kScanCodes))];
      return extendedKey(scan) + (scan == kF1Scan ? letterKey() : "");
    }
    std::uint8_t b;
    do {
      b = static_cast<std::uint8_t>(1 + below(255));
    } while (b == kBackspace || b == kEnter);
    return std::string(1, char(b));
  }
  std::string junk(int count) {
    std::string keys;
    for (int i = 0; i < count; ++i) keys += junkKey();
    return keys;
  }

  // One letter of a code, in either case or as an extended key whose code's
  // low byte is that letter (F6 for L, Up for T...), but F1, which shows the
  // help at the prompt.
  std::string letter(char c) {
    const int lower = c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c;
    if (below(6) == 0) {
      for (std::uint8_t scan : kScanCodes) {
        if (scan != kF1Scan && ((kExtendedKeyBase + scan) & 0xFF) == lower) {
          return extendedKey(scan);
        }
      }
    }
    return std::string(1, char(below(2) ? lower : c));
  }

  // Keys that make readCode return `code`, typed in one of several ways.
  std::string line(const std::string& code) {
    std::string typed;
    for (char c : code) typed += letter(c);
    std::string keys;
    switch (below(code.size() == 2 ? 7 : 5)) {
      case 0:
      case 1:
        keys = typed;
        break;
      case 2:  // a slip put right
        keys = junk(1 + below(3));
        keys += std::string(keys.size(), char(kBackspace)) + typed;
        break;
      case 3:  // Backspace with nothing to erase
        keys = std::string(1 + below(2), char(kBackspace)) + typed;
        break;
      case 4: {  // a long line of junk, all erased
        const int n = 20 + static_cast<int>(below(70));
        keys = junk(n) + std::string(n, char(kBackspace)) + typed;
        break;
      }
      case 5:  // letters after the code count for nothing
        keys = typed + junk(1 + below(3));
        break;
      case 6:  // so does a line running on past the end of the echo
        keys = typed + junk(50 + static_cast<int>(below(40)));
        break;
    }
    return keys + char(kEnter);
  }

  std::string command() {
    std::string place, second;
    const unsigned kind = below(10);
    if (kind < 4) {
      const auto& [p, s] = kRoad[below(std::size(kRoad))];
      place = p;
      second = s;
    } else if (kind < 7) {
      const auto& [p, s] = kCommands[below(std::size(kCommands))];
      place = p;
      second = s;
    } else if (kind < 9) {
      place = kPlaces[below(std::size(kPlaces))];
      second = kOtherSeconds[below(std::size(kOtherSeconds))];
    } else {
      place = kNoPlaces[below(std::size(kNoPlaces))];
    }
    // No second code is asked for after a place that does not exist.
    return " " + line(place) + (isPlace(place) ? line(second) : "");
  }

  // Anything but the space bar and quitting, extended keys included, also
  // those whose code's low byte is a space or a Q. The help's keys (F1, ?)
  // come with the key that closes the help, the log's (F2) and the one of
  // what is under way (F3) with the key that closes their page, P with the
  // key that ends the pause; a Q there quits none.
  std::string mainLoopKey() {
    std::string key;
    if (below(4) == 0) {
      constexpr std::uint8_t kOddScans[] = {withLowByte(' '), withLowByte('Q'), withLowByte('q'), 0,
                                            255};
      key = extendedKey(below(5) == 0 ? kOddScans[below(std::size(kOddScans))]
                                      : kScanCodes[below(std::size(kScanCodes))]);
    } else {
      std::uint8_t b;
      do {
        b = static_cast<std::uint8_t>(1 + below(255));
      } while (actionOf(b) == DeskAction::prompt || actionOf(b) == DeskAction::quit);
      key = std::string(1, char(b));
    }
    const std::uint16_t code =
        key[0] == '\0' ? static_cast<std::uint16_t>(kExtendedKeyBase + std::uint8_t(key[1]))
                       : std::uint8_t(key[0]);
    if (const auto action = actionOf(code);
        action == DeskAction::help || action == DeskAction::log || action == DeskAction::underWay ||
        action == DeskAction::pause) {
      key += below(2) == 0 ? letterKey() : "Q";
    }
    return key;
  }

  std::string letterKey() { return std::string(1, char('a' + below(26))); }

  // What the desk's key table makes of a key in the main loop.
  static std::optional<DeskAction> actionOf(std::uint16_t key) {
    const DeskKey* row = findDeskKey(key);
    return row != nullptr ? std::optional(row->action) : std::nullopt;
  }

  std::mt19937 pick_;
  bool fills_;
  bool leavesWaiting_;
};

// Every move, each track's before the track behind it so that room is
// made first; then a coupling on every track and admissions. Typed at one
// poll they fill the list from what stands on the line; then every command
// again, which meets the full list or a coupling under way.
std::string burst() {
  constexpr std::pair<const char*, const char*> kDownstreamFirst[] = {
      {"WZ", "WT"}, {"WZ", "WT"}, {"LM", "WZ"}, {"RM", "LM"}, {"HZ", "RM"}, {"HP", "HZ"},
      {"HZ", "HP"}, {"RM", "HZ"}, {"LM", "RM"}, {"WZ", "LM"}, {"GT", "HP"}, {"HZ", "GT"},
  };
  const auto type = [](std::string& keys, const char* place, const char* second) {
    keys += std::string(" ") + place + "\r" + second + "\r";
  };
  std::string keys;
  for (const auto& [place, second] : kDownstreamFirst) type(keys, place, second);
  for (const char* pairing : {"NP", "CP", "NT", "CT"}) {
    for (const char* place : {"WZ", "LM", "RM", "HZ"}) type(keys, place, pairing);
  }
  for (int i = 0; i < 3; ++i) type(keys, "WP", "WZ");
  for (const auto& [place, second] : kCommands) type(keys, place, second);
  return keys;
}

// The keyboard of a shift that changes hands: the scripted random keys
// always, and in the bot's stretches what the bot types, perturbed. The bot
// sees every poll and wait, so it keeps the time; what it types outside its
// stretches, or what is dropped, it finds undone at the next minute and
// plans again from the screen.
class MixedKeys final : public ConsoleDevice {
 public:
  MixedKeys(ScriptedDevice& script, const Stretches& stretches, unsigned seed)
      : script_(script), stretches_(stretches), pick_(seed * 104729u + 3), fills_(fills(seed)) {}

  void present(const TextScreen& screen) override {
    screen_ = &screen;
    script_.present(screen);
  }
  void ringBell() override { script_.ringBell(); }
  bool isKeyWaiting() override { return next_ < typing_.size() || script_.isKeyWaiting(); }

  std::uint32_t pollKeyboard(std::uint32_t polls) override {
    if (polls == 0) return 0;
    const std::uint64_t now = script_.polls;
    if (next_ < typing_.size()) return script_.pollKeyboard(1);  // a key is waiting
    if (screen_ != nullptr && !script_.isKeyWaiting()) {
      typing_.clear();
      next_ = 0;
      for (auto held = held_.begin(); held != held_.end(); ++held) {
        if (held->first <= now) {
          // Held past the bot's stretch: never typed.
          if (stretches_.botAt(static_cast<int>(now / kMinute))) typing_ = held->second;
          held_.erase(held);
          break;
        }
      }
      if (typing_.empty()) typing_ = botKeys(now);
      if (!typing_.empty()) return script_.pollKeyboard(1);
    }
    // Time passes up to the next key held back.
    std::uint64_t until = now + polls;
    for (const auto& held : held_) until = std::min(until, std::max(held.first, now + 1));
    return script_.pollKeyboard(static_cast<std::uint32_t>(until - now));
  }

  std::uint8_t readByte() override {
    if (next_ < typing_.size()) return static_cast<std::uint8_t>(typing_[next_++]);
    return script_.readByte();
  }

 private:
  // What the bot types now, as it reaches the keyboard.
  std::string botKeys(std::uint64_t now) {
    const int minute = static_cast<int>(now / kMinute);
    std::string keys = bot_.onPoll(*screen_);
    const bool newMinute = minute != lastMinute_;
    lastMinute_ = minute;
    std::string extra;
    if (newMinute && minute < stretches_.end()) {
      if (fills_ && minute < kFillMinutes) {
        if (!filled_) {
          filled_ = standing(*screen_) >= kFull;
          extra = filled_ ? burst() : stack();
        }
      } else if (minute >= nextBurst_ && standing(*screen_) >= kJammed) {
        // Random keys jam the line: a burst finds the most there.
        nextBurst_ = minute + 30;
        extra = burst();
      }
    }
    if (!stretches_.botAt(minute)) {
      // Not its turn: it believes it typed, as it believes its next commands.
      for (int i = 0; i < 8 && !keys.empty(); ++i) keys = bot_.onPoll(*screen_);
      return extra;
    }
    if (!extra.empty()) return keys + extra;
    if (newMinute) {
      const std::uint32_t roll = pick_() % 40;
      if (roll < 3) return keys + " HP\rHZ\r";  // a tram sent from the loop early
      if (roll < 5) return keys + " WZ\rWT\r";  // or out at WT
    }
    if (keys.empty()) return keys;
    const std::uint32_t roll = pick_() % 12;
    if (roll == 0) return "";  // dropped
    if (roll < 3) {            // held back one to four minutes
      held_.emplace_back(now + (1 + pick_() % 4) * kMinute, keys);
      return "";
    }
    return keys;
  }

  // Every tram on as soon as it may come and on as far as it can, but never
  // out at WT: the line stacks up from the exit back to the entry.
  static std::string stack() {
    constexpr std::pair<const char*, const char*> kOnward[] = {
        {"LM", "WZ"}, {"RM", "LM"}, {"HZ", "RM"}, {"HP", "HZ"}, {"HZ", "HP"},
        {"RM", "HZ"}, {"LM", "RM"}, {"WZ", "LM"}, {"WP", "WZ"},
    };
    std::string keys;
    for (const auto& [place, second] : kOnward)
      keys += std::string(" ") + place + "\r" + second + "\r";
    return keys;
  }

  // Trams standing on the board, as it shows them.
  static int standing(const TextScreen& screen) {
    int n = 0;
    for (Position at : kCellPositions) n += screen.textAt(at.column, at.row, 5) != "     ";
    return n;
  }
  static constexpr int kJammed = 7;
  // Every cell holds a tram, the car at GT: the stack is complete.
  static constexpr int kFull = kCellCount;

  ScriptedDevice& script_;
  const Stretches& stretches_;
  std::mt19937 pick_;
  bool fills_;
  int nextBurst_ = 0;
  bool filled_ = false;
  // Looking 20 minutes ahead, not the desk's 40: half the time, as many paths.
  DispatcherBot bot_{20};
  const TextScreen* screen_ = nullptr;
  std::string typing_;
  std::size_t next_ = 0;
  std::vector<std::pair<std::uint64_t, std::string>> held_;
  int lastMinute_ = -1;
};

// What each shift walked is kept in the build, stamped with the binary that
// played it, for the test that sums up the run.
std::string reachedFile(unsigned seed) {
  return std::string(TRAMDESK_BUILD_DIR) + "/soak-reached/" + std::to_string(seed);
}
std::string binaryStamp() {
  struct stat st {};
  if (stat("/proc/self/exe", &st) != 0) return "?";
  return std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec);
}

void keepReached(unsigned seed, const Reached& reached) {
  const std::string file = reachedFile(seed);
  std::filesystem::create_directories(std::filesystem::path(file).parent_path());
  {
    std::ofstream out(file + ".new");
    out << binaryStamp() << "\n";
    for (long n : reached) out << n << "\n";
  }
  std::filesystem::rename(file + ".new", file);
}

std::optional<Reached> keptReached(unsigned seed) {
  std::ifstream in(reachedFile(seed));
  std::string stamp;
  Reached reached{};
  if (!std::getline(in, stamp) || stamp != binaryStamp()) return std::nullopt;
  for (long& n : reached) {
    if (!(in >> n)) return std::nullopt;
  }
  return reached;
}

class Soak : public ::testing::TestWithParam<unsigned> {
 protected:
  TextScreen screen;
  ScriptedDevice keys;
  Stretches stretches{GetParam()};
  MixedKeys mixed{keys, stretches, GetParam()};
  AuditedDevice device{mixed};
  Keyboard keyboard{screen, device};
  SeededRandom delays{GetParam()};
  Game game{LineState{}, screen, keyboard, delays};
};

TEST_P(Soak, LineStaysSoundThroughAShiftOfRandomKeys) {
  stretches.endAt(KeyScript(GetParam()).write(keys, stretches));
  // Every other shift with --explain's row under the message, which must
  // leave the board as it is.
  game.explain = GetParam() % 2 == 0;
  device.watch(game);
  if (startsNearTheCeiling(GetParam())) device.startPointsAt(kNearTheCeiling);
  try {
    EXPECT_EQ(runProgram(game), 0);
    EXPECT_EQ(device.finish(shiftReport(game.state.chargeLog.charges)), "")
        << "seed " << GetParam();
  } catch (const LineFault& fault) {
    FAIL() << "seed " << GetParam() << ", " << fault.what();
  } catch (const ScriptExhausted&) {
    FAIL() << "seed " << GetParam() << ": the game wanted more keys than were typed";
  }
  EXPECT_TRUE(keys.scriptDone()) << "the game read fewer keys than were typed";
  EXPECT_GT(device.audit().exits(), 5) << "the keys should keep trams running through";
  if (fills(GetParam())) {
    EXPECT_EQ(device.audit().mostMovements(), kMostMovements)
        << "the stacked line should have filled the list";
  }
  if (!HasFailure()) keepReached(GetParam(), device.audit().reached());
}

INSTANTIATE_TEST_SUITE_P(Seeds, Soak, ::testing::Range(1u, 1u + soakShifts()));

// Run after every shift of the run has passed (ctest sees to it): together
// they must have walked every path of the rules, each charge with points
// and without, or the soak has quietly stopped covering it.
TEST(SoakReached, EveryPathOfTheRules) {
  Reached total{};
  std::string notPlayed;
  for (unsigned seed = 1; seed <= soakShifts(); ++seed) {
    const std::optional<Reached> reached = keptReached(seed);
    if (!reached) {
      notPlayed += " " + std::to_string(seed);
      continue;
    }
    for (int i = 0; i < kReaches; ++i) total[i] += (*reached)[i];
  }
  ASSERT_EQ(notPlayed, "") << "shifts not passed with this build";
  std::string missed;
  for (int i = 0; i < kReaches; ++i) {
    std::printf("%8ld  %s\n", total[i], std::string(kReachNames[i]).c_str());
    if (total[i] == 0) missed += " " + std::string(kReachNames[i]) + ";";
  }
  EXPECT_EQ(missed, "") << "no shift of " << soakShifts() << " walked these";
}

}  // namespace
}  // namespace tramdesk

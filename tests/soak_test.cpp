// Whole programs played with random keys of every kind: commands valid and
// not, in either case, with extra letters, corrections, extended keys and long
// junk lines at the prompt, stray keys in the main loop and often a quit near
// the end. The line is audited at every poll and every wait (line_invariants.h),
// so a fault shows the minute it happens in, and so is every charge of
// points (charge_audit.h); at the end the log and the report are checked whole.
//
// Every fourth shift also crowds WZ on purpose: two trams brought there,
// paired, coupled and sent on in one minute, then coupled again and again,
// which the coupling's hold on the track refuses.
//
// Every fifth shift starts near the most points the total holds, so that
// the charges run into its ceiling.
//
// TRAMDESK_SOAK_SHIFTS sets how many shifts run, one test each (`make soak`).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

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

// The crowding: the first tram is admitted at 5.00, late, as its delay is
// not known, and the second tried every ten minutes after, until it stands
// behind the first on WZ track P. At 6.00 the two are paired, coupled and
// sent on in one minute, and then coupled again and again: the coupling holds
// the track, so the move and the other couplings are refused. Random keys
// keep off the line until then.
constexpr int kCrowdMinutes = 100;
bool crowds(unsigned seed) {
  return seed % 4 == 0;
}
bool startsNearTheCeiling(unsigned seed) {
  return seed % 5 == 0;
}
constexpr std::uint16_t kNearTheCeiling = 65535 - 40;
constexpr const char* kCoupledAndSentOn[] = {" wz\rnp\r", " wz\rcp\r", " wz\rlm\r", " wz\rrm\r"};

void crowd(ScriptedDevice& keys) {
  for (int minute = 40; minute < kCrowdMinutes; minute += 10) {
    keys.keysAt(minute * kMinute + 5, " wp\rwz\r");
  }
  const std::uint64_t coupling = kCrowdMinutes * kMinute + 5;
  for (const char* command : kCoupledAndSentOn) keys.keysAt(coupling, command);
  for (int i = 0; i < kMostMovements; ++i) keys.keysAt(coupling, " wz\rcp\r");
}

// Keys for one shift, drawn from a seed.
class KeyScript {
 public:
  explicit KeyScript(unsigned seed) : pick_(seed), crowds_(crowds(seed)) {}

  void write(ScriptedDevice& keys) {
    keys.keysAt(0, below(3) == 0 ? extendedKey(72) : letterKey());  // the title
    if (crowds_) crowd(keys);
    const bool quits = below(2) == 0;
    const int quitMinute = kShiftMinutes - 1 - static_cast<int>(below(60));
    for (int minute = 0; minute < kShiftMinutes; ++minute) {
      const std::uint64_t start = minute * kMinute;
      int events = static_cast<int>(below(4));
      if (crowds_ && minute <= kCrowdMinutes) events = 0;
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
        return;
      }
    }
    // No poll reaches this one; the rating reads it all the same, but an
    // extended key's second byte would not count as waiting there.
    keys.keysAt(kShiftMinutes * kMinute + 1, letterKey());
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
  bool crowds_;
};

class Soak : public ::testing::TestWithParam<unsigned> {
 protected:
  TextScreen screen;
  ScriptedDevice keys;
  AuditedDevice device{keys};
  Keyboard keyboard{screen, device};
  SeededRandom delays{GetParam()};
  Game game{LineState{}, screen, keyboard, delays};
};

TEST_P(Soak, LineStaysSoundThroughAShiftOfRandomKeys) {
  KeyScript(GetParam()).write(keys);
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
  EXPECT_GT(device.audit().exits(), 5) << "the random keys should keep trams running through";
  if (crowds(GetParam())) {
    EXPECT_GT(device.audit().couplingsHeld(), 0)
        << "the crowding should have held two trams while they were coupled";
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, Soak, ::testing::Range(1u, 1u + soakShifts()));

}  // namespace
}  // namespace tramdesk

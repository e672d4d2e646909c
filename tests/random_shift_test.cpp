// Long seeded shifts with random commands. After every command and every
// minute step the rules that keep the line sound must hold: no tram appears or
// vanishes, back cells fill only behind front cells, track in use reads
// occupied, and the movement list stays within its nine places. A refused
// command must leave the line and the board exactly as they were.
#include <gtest/gtest.h>
#include <strings.h>

#include <array>
#include <random>
#include <string>

#include "commands/prompt.h"
#include "line/board.h"
#include "line/paths.h"
#include "line/seeded_random.h"
#include "movements/minute_step.h"
#include "scripted_device.h"
#include "shift/shift.h"
#include "snapshot.h"
#include "timetable/entry.h"

namespace tramdesk {
namespace {

constexpr const char* kPlaces[] = {"wp", "WZ", "lm", "RM", "hz", "HP", "gt", "WT", "xy", ""};
constexpr const char* kSeconds[] = {"WZ", "wt", "LM", "rm", "HZ", "hp", "GT", "cp",
                                    "CT", "np", "NT", "up", "UT", "",   "q"};
constexpr std::pair<const char*, const char*> kRoad[] = {
    {"wp", "wz"},
    {"wz", "lm"},
    {"lm", "rm"},
    {"rm", "hz"},
    {"hz", "hp"},
    {"hp", "hz"},
    {"hz", "rm"},
    {"rm", "lm"},
    {"lm", "wz"},
    {"wz", "wt"},
    {"wp", "lm"},
    {"wz", "rm"},
    // Pairs have to be parted before the loop and the exit.
    {"wz", "ut"},
    {"hz", "up"}};
constexpr const char* kRefusals[] = {"To nie jest mozliwe", "Nie ma takiego miejsca ...",
                                     "Jest zbyt wczesnie - ponad 10 minut"};

// Every character that a command tests before it starts a movement.
constexpr Position kTestedSegments[] = {{18, 11}, {20, 12}, {16, 11}, {34, 11}, {36, 12},
                                        {32, 11}, {50, 11}, {52, 12}, {48, 11}, {67, 15},
                                        {65, 12}, {74, 11}, {74, 15}};

constexpr Track kTracks[] = {kWzTrackP, kWzTrackT, kLmTrackP, kLmTrackT,
                             kRmTrackP, kRmTrackT, kHzTrackP, kHzTrackT};

bool covers(const Spans& spans, Position p) {
  for (const Span& s : spans) {
    if (s.row == p.row && s.first <= p.column && p.column <= s.last) return true;
  }
  return false;
}

// Whether a movement with `minutesLeft` still holds a character of its path.
bool holds(const Movement& m, Position p) {
  const Path* path = findPath(m.from, m.to);
  if (path == nullptr || !covers(path->occupied, p)) return false;
  for (int left = m.minutesLeft; left <= 2; ++left) {
    if (covers(path->freedAt[left], p)) return false;
  }
  return true;
}

// The run a tram belongs to, whatever marks its identifier carries.
int runOf(const RunText& text) {
  std::string run;
  for (char c : text.view()) {
    if (c != '<' && c != '>') run += c;
  }
  return runNumber(RunText(run));
}

class RandomShift : public ::testing::TestWithParam<unsigned> {
 protected:
  TextScreen screen;
  ScriptedDevice device;
  Keyboard keyboard{screen, device};
  SeededRandom delays{GetParam()};
  Game game{LineState{}, screen, keyboard, delays};
  LineState& state = game.state;

  void checkInvariants(const char* when) {
    SCOPED_TRACE(when);
    std::array<int, kRuns + 1> onLine{};
    for (const RunText& cell : state.cells) {
      if (cell != kBlankCell) ++onLine[runOf(cell)];
    }
    for (int i = 1; i <= state.movements.count(); ++i) {
      const Movement& m = state.movements.at(i);
      if (m.pairState == kJoining) continue;
      ++onLine[runOf(m.run)];
      if (m.pairState != 0) ++onLine[runOf(m.run2)];
    }
    // Entry 0 is the technical car, or an identifier that belongs to no run.
    for (int run = 0; run <= kRuns; ++run) {
      ASSERT_EQ(admitted_[run], onLine[run] + exited_[run]) << "run 27/" << run;
    }
    for (const Track& t : kTracks) {
      ASSERT_TRUE(state.isBlank(t.back) || !state.isBlank(t.front)) << "back cell without a front";
    }
    for (Position p : kTestedSegments) {
      for (int i = 1; i <= state.movements.count(); ++i) {
        if (holds(state.movements.at(i), p)) {
          ASSERT_EQ(screen.attributeAt(p.column, p.row), kOccupiedTrack)
              << "(" << p.column << "," << p.row << ") held by movement " << i;
        }
      }
    }
    ASSERT_LE(state.movements.count(), MovementList::kCapacity);
  }

  void typeCommand(std::mt19937& pick) {
    std::string place, second;
    if (pick() % 10 < 7) {
      // Mostly the moves of a tram's road, so that the line fills and empties.
      const auto& [p, s] = kRoad[pick() % std::size(kRoad)];
      place = p;
      second = s;
    } else {
      place = kPlaces[pick() % std::size(kPlaces)];
      second = kSeconds[pick() % std::size(kSeconds)];
    }
    // An unknown place ends the prompt before the second code is asked for.
    bool known = false;
    for (const char* p : {"WP", "WZ", "LM", "RM", "HZ", "HP", "GT"}) {
      known |= strcasecmp(place.c_str(), p) == 0;
    }
    device.keys(place + "\r" + (known ? second + "\r" : ""));
    const Snapshot before = takeSnapshot(game);
    const std::uint8_t entryBefore = state.entryIndex;

    commandPrompt(game);

    const std::string message = screen.textAt(1, kMessageRow, 35);
    bool refused = false;
    for (const char* r : kRefusals) refused |= message.rfind(r, 0) == 0;
    if (refused) {
      SCOPED_TRACE(place + " " + second + ": " + message);
      ASSERT_TRUE(unchangedApartFromPromptRows(before, game));
    }
    if (state.entryIndex != entryBefore) {
      ++admitted_[runNumber(state.entryTimetable[entryBefore - 1].run)];
    }
    checkInvariants("after a command");
  }

  // The technical car is on the line from the start.
  std::array<int, kRuns + 1> admitted_{1};
  std::array<int, kRuns + 1> exited_{};
};

TEST_P(RandomShift, LineStaysSound) {
  std::mt19937 pick(GetParam());
  startShift(game);
  state.clock = kPlayStartClock;
  Game& g = game;
  for (int minute = 0; minute < 1179 && !HasFatalFailure(); ++minute) {
    const int commands = pick() % 4;
    for (int i = 0; i < commands && !HasFatalFailure(); ++i) {
      typeCommand(pick);
      showApproachNotice(g);
    }
    for (int i = 1; i <= state.movements.count(); ++i) {
      const Movement& m = state.movements.at(i);
      if (m.from == "WZ" && m.to == "WT" && m.minutesLeft == 1) ++exited_[runOf(m.run)];
    }
    ++state.clock;
    runMinuteStep(g);
    showApproachNotice(g);
    checkInvariants("after a minute step");
  }
  EXPECT_TRUE(device.scriptDone());
  int exited = 0;
  for (int n : exited_) exited += n;
  EXPECT_GT(exited, 10) << "the random commands should keep trams running through";
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomShift, ::testing::Range(1u, 13u));

}  // namespace
}  // namespace tramdesk

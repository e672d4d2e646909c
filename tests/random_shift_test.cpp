// Long seeded shifts with random commands. After every command and every
// minute step the rules that keep the line sound must hold (line_invariants.h),
// and a refused command must leave the line and the board exactly as they were.
#include <gtest/gtest.h>
#include <strings.h>

#include <random>
#include <string>
#include <utility>

#include "commands/prompt.h"
#include "line/board.h"
#include "line/seeded_random.h"
#include "line_invariants.h"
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
// The moves of a tram's road and the through moves; pairs have to be parted
// (UT, UP) before the loop and the exit.
constexpr std::pair<const char*, const char*> kRoad[] = {
    {"wp", "wz"}, {"wz", "lm"}, {"lm", "rm"}, {"rm", "hz"}, {"hz", "hp"},
    {"hp", "hz"}, {"hz", "rm"}, {"rm", "lm"}, {"lm", "wz"}, {"wz", "wt"},
    {"wp", "lm"}, {"wz", "rm"}, {"lm", "hz"}, {"rm", "wz"}, {"hz", "lm"},
    {"gt", "hp"}, {"hp", "gt"}, {"wz", "ut"}, {"hz", "up"}};
constexpr const char* kRefusals[] = {"To nie jest mozliwe", "Nie ma takiego miejsca ...",
                                     "Jest zbyt wczesnie - ponad 10 minut"};

class RandomShift : public ::testing::TestWithParam<unsigned> {
 protected:
  TextScreen screen;
  ScriptedDevice device;
  Keyboard keyboard{screen, device};
  SeededRandom delays{GetParam()};
  Game game{LineState{}, screen, keyboard, delays};
  LineState& state = game.state;

  void checkInvariants(const char* when) {
    const std::string fault = audit_.check(game);
    ASSERT_EQ(fault, "") << when;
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

    commandPrompt(game);

    const std::string message = screen.textAt(1, kMessageRow, 35);
    bool refused = false;
    for (const char* r : kRefusals) refused |= message.rfind(r, 0) == 0;
    if (refused) {
      SCOPED_TRACE(place + " " + second + ": " + message);
      ASSERT_TRUE(unchangedApartFromPromptRows(before, game));
    }
    checkInvariants("after a command");
  }

  LineAudit audit_;
};

TEST_P(RandomShift, LineStaysSound) {
  std::mt19937 pick(GetParam());
  startShift(game);
  state.clock = kPlayStartClock;
  checkInvariants("at the start");
  Game& g = game;
  int exits = 0;
  for (int minute = 0; minute < 1179 && !HasFatalFailure(); ++minute) {
    const int commands = pick() % 4;
    for (int i = 0; i < commands && !HasFatalFailure(); ++i) {
      typeCommand(pick);
      showApproachNotice(g);
    }
    for (int i = 1; i <= state.movements.count(); ++i) {
      const Movement& m = state.movements.at(i);
      exits += m.from == "WZ" && m.to == "WT" && m.minutesLeft == 1;
    }
    ++state.clock;
    runMinuteStep(g);
    showApproachNotice(g);
    checkInvariants("after a minute step");
  }
  EXPECT_TRUE(device.scriptDone());
  EXPECT_GT(exits, 10) << "the random commands should keep trams running through";
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomShift, ::testing::Range(1u, 13u));

}  // namespace
}  // namespace tramdesk

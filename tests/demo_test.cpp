// The demo without a terminal: the bot plays through the demo's keyboard,
// key by key, and the player's keys do only what a demo lets them do.
#include <gtest/gtest.h>

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "bot/demo_device.h"
#include "bot/dispatcher_bot.h"
#include "headless_shift.h"
#include "line/board.h"
#include "line/seeded_random.h"
#include "logbook/shift_report.h"
#include "shift/shift.h"

namespace tramdesk {
namespace {

constexpr unsigned kSeed = 4;
constexpr int kKeysPerCommand = 7;  // " WZ\rLM\r"

// The player's keyboard: keys at polls, and keys that arrive during the n-th
// pause before a key the bot types.
class PlayerKeys final : public ConsoleDevice {
 public:
  void present(const TextScreen& shown) override {
    helpPages += shown.textAt(1, 1, 7) == " Pomoc ";
  }
  void ringBell() override {}
  bool isKeyWaiting() override { return keys.isKeyWaiting(); }
  std::uint32_t pollKeyboard(std::uint32_t polls) override { return keys.pollKeyboard(polls); }
  std::uint8_t readByte() override { return keys.readByte(); }
  std::int64_t minuteNanoseconds() const override { return keys.minute; }
  void setMinuteNanoseconds(std::int64_t nanoseconds) override {
    keys.minute = nanoseconds;
    minutes.push_back(nanoseconds);
  }
  void pause(int milliseconds) override {
    EXPECT_EQ(milliseconds,
              pauses % kKeysPerCommand == kKeysPerCommand - 1 ? kDemoCommandPause : kDemoKeyPause);
    ++pauses;
    if (auto at = atPause.find(pauses); at != atPause.end()) keys.keysAt(keys.polls, at->second);
  }

  ScriptedDevice keys;
  std::map<int, std::string> atPause;
  int pauses = 0;
  int helpPages = 0;                  // presents of a help page
  std::vector<std::int64_t> minutes;  // every minute set, in order
};

struct DemoRun {
  int status;
  LineState state;
  int commands;
  int pauses;
  bool atDesk;
  int helpPages;
  std::int64_t minute;  // the real minute at the end
  std::vector<std::int64_t> minutes;
};

constexpr std::int64_t kDemoMinute = 500'000'000;
constexpr std::int64_t kPlayerMinute = 2'000'000'000;

// A demo day with the player's keys: the title's key first, the rating's last.
DemoRun playDemo(const std::function<void(PlayerKeys&)>& script,
                 std::int64_t startMinute = kDemoMinute) {
  SeededRandom random(kSeed);
  DispatcherBot bot;
  PlayerKeys player;
  TextScreen screen;
  DemoDevice demo(player, screen, bot, kPlayerMinute);
  player.keys.minute = startMinute;
  Keyboard keyboard(screen, demo);
  Game game{LineState{}, screen, keyboard, random};
  player.keys.keysAt(0, "x");
  script(player);
  player.keys.keysAt(~0ull, "x");
  DemoRun run{};
  run.status = runProgram(game);
  run.state = game.state;
  run.commands = bot.commandsTyped();
  run.pauses = player.pauses;
  run.atDesk = keyboard.desk() == Desk::player;
  EXPECT_EQ(demo.playerAtDesk(), run.atDesk) << "the journal and the screen agree";
  run.helpPages = player.helpPages;
  run.minute = player.keys.minute;
  run.minutes = player.minutes;
  return run;
}

// The bot's own day through the headless runner, for comparison.
struct BotDay {
  int points;
  int commands;
};
BotDay botDay() {
  SeededRandom random(kSeed);
  DispatcherBot bot;
  HeadlessShift shift(random, &bot);
  EXPECT_EQ(shift.run(), 0);
  return {shift.state().penaltyPoints, bot.commandsTyped()};
}

// Keys that a demo ignores, or only shows the help for, leave the bot's day
// exactly as it plays it alone, typed one key after a pause at a time.
struct DemoKeys {
  const char* name;
  std::function<void(PlayerKeys&)> script;
  int helpPages;
};

const DemoKeys kDemoKeys[] = {
    {"no key", [](PlayerKeys&) {}, 0},
    {"keys a demo ignores",
     [](PlayerKeys& p) {
       p.keys.keysAt(pollAtMinute(5, 0), "x\rh");
       p.keys.keysAt(pollAtMinute(6, 30), std::string("\0P\x1B", 3));  // Down, Escape
       p.atPause[10] = "abc";                                          // while the bot types
     },
     0},
    {"the help, closed by Q", [](PlayerKeys& p) { p.keys.keysAt(pollAtMinute(7, 0), "?Q"); }, 1},
    {"the help on F1, paged through",
     [](PlayerKeys& p) { p.atPause[30] = std::string("\0;   ", 5); }, 3},
    // Were F3 dropped, the Q that closes its page would end the day.
    {"what is under way on F3, closed by Q",
     [](PlayerKeys& p) { p.keys.keysAt(pollAtMinute(7, 30), std::string("\0=Q", 3)); }, 0},
};

// One case a test, each a whole day, so that they run side by side.
class DemoDay : public ::testing::TestWithParam<DemoKeys> {};

TEST_P(DemoDay, TheBotsDayWhateverKeysThePlayerPresses) {
  const DemoKeys& c = GetParam();
  const BotDay alone = botDay();
  const DemoRun run = playDemo(c.script);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.state.clock, kLastShownClock + 1) << "the whole day";
  EXPECT_EQ(run.state.penaltyPoints, alone.points);
  EXPECT_EQ(run.commands, alone.commands);
  EXPECT_EQ(run.pauses, kKeysPerCommand * run.commands) << "a pause before every key";
  EXPECT_FALSE(run.atDesk) << "a demo nobody took over";
  EXPECT_EQ(run.minute, kDemoMinute);
  EXPECT_EQ(run.helpPages, c.helpPages);
}

INSTANTIATE_TEST_SUITE_P(Keys, DemoDay, ::testing::ValuesIn(kDemoKeys),
                         [](const ::testing::TestParamInfo<DemoKeys>& info) {
                           std::string name;
                           for (const char* p = info.param.name; *p != '\0'; ++p) {
                             if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                           }
                           return name;
                         });

TEST(Demo, QEndsTheShiftWithTheRating) {
  const DemoRun run = playDemo([](PlayerKeys& p) { p.keys.keysAt(pollAtMinute(6, 0), "q"); });
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.state.clock, 6 * 60 + 1);
  EXPECT_GT(run.commands, 0);
  EXPECT_FALSE(run.atDesk);
}

// Space takes the desk at the next poll of the main loop: a command the bot
// has begun is typed to its end, and the prompt then opens for the player.
TEST(Demo, SpaceHandsOverAfterTheCommandInHand) {
  const struct {
    const char* name;
    std::function<void(PlayerKeys&)> script;
    int commands;  // the bot's, all carried out
  } cases[] = {
      {"between commands",
       [](PlayerKeys& p) { p.keys.keysAt(pollAtMinute(4, 50) + 100, " gt\rhp\rq"); }, -1},
      {"half way through the third command",
       [](PlayerKeys& p) { p.atPause[2 * kKeysPerCommand + 3] = " gt\rhp\rq"; }, 3},
      {"while the third command waits for its Enter",
       [](PlayerKeys& p) { p.atPause[3 * kKeysPerCommand] = " gt\rhp\rq"; }, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const DemoRun run = playDemo(c.script);
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(run.atDesk);
    EXPECT_EQ(run.pauses, kKeysPerCommand * run.commands) << "a command left half typed";
    EXPECT_EQ(run.minute, kPlayerMinute) << "the player's own minute";
    if (c.commands >= 0) {
      EXPECT_EQ(run.commands, c.commands);
    }
    // The player's own command, the technical car into the loop, and Q.
    EXPECT_EQ(run.state.cell(Cell::kHp), "TECH.");
    EXPECT_LT(run.state.clock, 5 * 60);
  }
}

// The speed is real time only: the bot's day, with + and - pressed between
// its commands, gives the same report and the same line at three speeds.
TEST(Demo, TheSpeedNeverChangesTheShift) {
  const auto script = [](PlayerKeys& p) {
    p.keys.keysAt(pollAtMinute(5, 10), "+");
    p.keys.keysAt(pollAtMinute(9, 0), "--");
    p.keys.keysAt(pollAtMinute(14, 30), "+++-");
    p.atPause[40] = "-";
  };
  const std::int64_t starts[] = {4'000'000'000, 1'000'000'000, 100'000'000};
  std::vector<DemoRun> runs;
  for (std::int64_t start : starts) runs.push_back(playDemo(script, start));
  const std::string report = shiftReport(runs[0].state.chargeLog.charges);
  EXPECT_GT(runs[0].state.penaltyPoints + runs[0].commands, 0);
  for (std::size_t i = 0; i < runs.size(); ++i) {
    SCOPED_TRACE(starts[i]);
    EXPECT_EQ(runs[i].minutes.size(), 8u) << "every + and - set a minute";
    EXPECT_GE(std::set<std::int64_t>(runs[i].minutes.begin(), runs[i].minutes.end()).size(), 2u)
        << "the speed changed in between";
    EXPECT_EQ(shiftReport(runs[i].state.chargeLog.charges), report);
    EXPECT_EQ(runs[i].state, runs[0].state);
    EXPECT_EQ(runs[i].commands, runs[0].commands);
  }
}

}  // namespace
}  // namespace tramdesk

// The demo without a terminal: the bot plays through the demo's keyboard,
// key by key, and the player's keys do only what a demo lets them do.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <map>
#include <string>

#include "bot/demo_device.h"
#include "bot/dispatcher_bot.h"
#include "headless_shift.h"
#include "line/board.h"
#include "line/seeded_random.h"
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
  void pause(int milliseconds) override {
    EXPECT_GT(milliseconds, 0);
    ++pauses;
    if (auto at = atPause.find(pauses); at != atPause.end()) keys.keysAt(keys.polls, at->second);
  }

  ScriptedDevice keys;
  std::map<int, std::string> atPause;
  int pauses = 0;
  int helpPages = 0;  // presents of a help page
};

struct DemoRun {
  int status;
  LineState state;
  int commands;
  int pauses;
  bool atDesk;
  bool keptAtDesk;  // what the rating handed on to be kept
  int helpPages;
};

// A demo day with the player's keys: the title's key first, the rating's last.
DemoRun playDemo(const std::function<void(PlayerKeys&)>& script) {
  SeededRandom random(kSeed);
  DispatcherBot bot;
  PlayerKeys player;
  TextScreen screen;
  DemoDevice demo(player, screen, bot);
  Keyboard keyboard(screen, demo);
  Game game{LineState{}, screen, keyboard, random};
  player.keys.keysAt(0, "x");
  script(player);
  player.keys.keysAt(~0ull, "x");
  DemoRun run{};
  run.status = runProgram(game, [&](const ShiftResult& r) { run.keptAtDesk = r.playerAtDesk; });
  run.state = game.state;
  run.commands = bot.commandsTyped();
  run.pauses = player.pauses;
  run.atDesk = keyboard.playerAtDesk();
  run.helpPages = player.helpPages;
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
  EXPECT_FALSE(run.keptAtDesk) << "kept as the player's shift";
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
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const DemoRun run = playDemo(c.script);
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(run.atDesk);
    EXPECT_TRUE(run.keptAtDesk);
    EXPECT_EQ(run.pauses, kKeysPerCommand * run.commands) << "a command left half typed";
    if (c.commands >= 0) {
      EXPECT_EQ(run.commands, c.commands);
    }
    // The player's own command, the technical car into the loop, and Q.
    EXPECT_EQ(run.state.cell(Cell::kHp), "TECH.");
    EXPECT_LT(run.state.clock, 5 * 60);
  }
}

}  // namespace
}  // namespace tramdesk

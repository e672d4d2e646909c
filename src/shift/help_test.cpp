#include "shift/help.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "commands/routes.h"
#include "game_fixture.h"
#include "line/board.h"
#include "shift/shift.h"

namespace tramdesk {
namespace {

constexpr std::uint64_t kMinute = kPollsPerMinute;
using Store = std::array<std::uint8_t, TextScreen::kStoreSize>;

// Between the keyboard and the script: notes the game's store and the polls
// when a help page comes up and when a key is read under it.
class HelpWatch final : public ConsoleDevice {
 public:
  HelpWatch(ScriptedDevice& inner, const TextScreen& store) : inner_(inner), store_(store) {}

  void present(const TextScreen& shown) override {
    showingHelp_ = &shown != &store_;
    if (!showingHelp_) return;
    headers.push_back(shown.textAt(1, 1, 12));
    if (headers.size() == 1) {
      atOpen = store_.store();
      pollsAtOpen = inner_.polls;
    }
  }
  void ringBell() override { ++bells; }
  bool isKeyWaiting() override { return inner_.isKeyWaiting(); }
  std::uint32_t pollKeyboard(std::uint32_t polls) override { return inner_.pollKeyboard(polls); }
  std::uint8_t readByte() override {
    const std::uint8_t b = inner_.readByte();
    if (showingHelp_) {
      atClose = store_.store();
      pollsAtClose = inner_.polls;
    }
    return b;
  }

  std::vector<std::string> headers;  // of every page shown
  Store atOpen{};
  Store atClose{};
  std::uint64_t pollsAtOpen = 0;
  std::uint64_t pollsAtClose = 0;
  int bells = 0;

 private:
  ScriptedDevice& inner_;
  const TextScreen& store_;
  bool showingHelp_ = false;
};

struct Moment {
  const char* name;
  std::function<void(Game&, ScriptedDevice&)> prepare;
  std::uint64_t keyAt;
};

struct Outcome {
  Store store;
  int bells;
  std::uint64_t polls;
  std::uint16_t clock;
  std::vector<std::string> headers;
  HelpWatch watch;
};

// A shift from its start with `key` typed at the moment's poll, then Q a
// minute later.
Outcome play(const Moment& m, const std::string& key) {
  TextScreen screen;
  ScriptedDevice device;
  HelpWatch watch(device, screen);
  Keyboard keyboard(screen, watch);
  ScriptedRandom random;
  Game game{LineState{}, screen, keyboard, random};
  startShift(game);
  m.prepare(game, device);
  device.keysAt(m.keyAt, key);
  device.keysAt(m.keyAt + kMinute, "Q");
  runShift(game);
  EXPECT_TRUE(device.scriptDone());
  return {screen.store(), watch.bells, device.polls, game.state.clock, watch.headers, watch};
}

void placeRun(Game& game, Cell cell, const char* run) {
  game.state.cell(cell) = run;
  redrawCell(game, cell);
}

// Opening the help, the log or what is under way at these moments and closing
// it leaves everything as an ordinary key would: the store untouched while it
// showed, the clock held, the closing key consumed, and the key's redraws
// (hints, points, the car's panel, the notice with its bell) made once.
TEST(Help, ShowsOverTheBoardAndLeavesItAsAnyKeyWould) {
  const Moment moments[] = {
      {"the main loop idle", [](Game&, ScriptedDevice&) {}, 10},
      {"a tram waiting with the bell", [](Game&, ScriptedDevice&) {}, 7 * kMinute + 10},
      {"a pair coupling",
       [](Game& game, ScriptedDevice& device) {
         placeRun(game, Cell::kLmP1, "27/2>");
         placeRun(game, Cell::kLmP2, "27/3>");
         device.keysAt(5, " lm\rcp\r");
       },
       10},
      {"the technical car under way",
       [](Game&, ScriptedDevice& device) { device.keysAt(5, " gt\rhp\r"); }, 10},
  };
  const struct {
    const char* name;
    std::string keys;  // the opening key and what closes the page
    int pages;
    const char* header;  // of the first page
  } keys[] = {
      {"F1, closed by Q", std::string("\0;", 2) + "Q", 1, " Pomoc 1/3: "},
      {"?, closed by Escape", "?\x1B", 1, " Pomoc 1/3: "},
      {"F1, closed by an extended key", std::string("\0;\0P", 4), 1, " Pomoc 1/3: "},
      {"?, turned to the end with Space", "?   ", 3, " Pomoc 1/3: "},
      {"F1, page two closed by Enter", std::string("\0; \r", 4), 2, " Pomoc 1/3: "},
      {"the log on F2, closed by Q", std::string("\0<Q", 3), 1, " Dziennik dy"},
      {"what is under way on F3, closed by Q", std::string("\0=Q", 3), 1, " W drodze o "},
      {"what is under way on F3, closed by Space", std::string("\0= ", 3), 1, " W drodze o "},
  };
  for (const Moment& m : moments) {
    const Outcome plain = play(m, "x");
    for (const auto& k : keys) {
      SCOPED_TRACE(std::string(m.name) + ", " + k.name);
      const Outcome help = play(m, k.keys);
      ASSERT_EQ(help.headers.size(), static_cast<std::size_t>(k.pages));
      EXPECT_EQ(help.headers[0], k.header);
      EXPECT_TRUE(help.watch.atClose == help.watch.atOpen) << "the store changed under the help";
      EXPECT_EQ(help.watch.pollsAtClose, help.watch.pollsAtOpen) << "the clock ran";
      EXPECT_EQ(help.watch.pollsAtOpen, m.keyAt);
      EXPECT_TRUE(help.store == plain.store) << "the key's redraws differ";
      EXPECT_EQ(help.bells, plain.bells);
      EXPECT_EQ(help.polls, plain.polls) << "the shift ended elsewhere";
      EXPECT_EQ(help.clock, plain.clock);
    }
  }
}

// At the open prompt F1 shows the help, which leaves the prompt as it was:
// the store untouched, the typed text and the cursor where they stood, and
// the code goes on from there. ? stays a character of the code.
TEST(Help, AtThePromptF1ShowsItAndTheCodeGoesOn) {
  const Moment idle{"the main loop idle", [](Game&, ScriptedDevice&) {}, 10};
  const Outcome helped = play(idle, std::string(" w\0; xp\rwz\r", 12));
  ASSERT_EQ(helped.headers.size(), 2u) << "turned to page two, closed by x";
  EXPECT_TRUE(helped.watch.atClose == helped.watch.atOpen) << "the store changed under the help";
  const Outcome plain = play(idle, " wp\rwz\r");
  EXPECT_TRUE(helped.store == plain.store) << "the command did not go on as typed";
  EXPECT_EQ(helped.polls, plain.polls);

  const Outcome typed = play(idle, " ?\r");
  EXPECT_TRUE(typed.headers.empty());
  EXPECT_TRUE(typed.store == play(idle, " ab\r").store) << "not refused as an unknown place";
}

// Every page fits a terminal one row short, whichever row it leaves out, and
// says at its foot which key goes on and which closes.
TEST(Help, PagesFitEightyByTwentyFour) {
  for (int number = 1; number <= kHelpPages; ++number) {
    SCOPED_TRACE(number);
    TextScreen page;
    drawHelpPage(page, number);
    EXPECT_EQ(page.textAt(1, 3, kScreenColumns), std::string(kScreenColumns, ' '));
    EXPECT_EQ(page.textAt(1, 25, kScreenColumns), std::string(kScreenColumns, ' '));
    EXPECT_EQ(page.textAt(1, 1, 12), " Pomoc " + std::to_string(number) + "/3: ");
    const std::string footer = page.textAt(1, 24, kScreenColumns);
    EXPECT_NE(footer.find("powrot do gry"), std::string::npos) << footer;
    EXPECT_EQ(footer.find("SPACE - dalej") != std::string::npos, number < kHelpPages) << footer;
    for (int row = 1; row <= 24; ++row) {
      EXPECT_EQ(page.charAt(kScreenColumns, row), ' ') << "row " << row << " runs to the edge";
    }
  }
}

// The commands page promises no move the prompt does not route, and leaves
// none out.
TEST(Help, CommandsPageListsTheRoutedMoves) {
  TextScreen page;
  drawHelpPage(page, 2);
  std::string text;
  for (int row = 1; row <= kScreenRows; ++row) text += page.textAt(1, row, kScreenColumns) + "\n";
  const std::string_view places[] = {"WP", "WZ", "LM", "RM", "HZ", "HP", "GT", "WT"};
  for (std::string_view place : places) {
    for (std::string_view to : places) {
      const std::string pair = std::string(place) + " " + std::string(to);
      SCOPED_TRACE(pair);
      EXPECT_EQ(text.find(pair) != std::string::npos, findRoute(place, to) != nullptr);
    }
  }
  for (const char* marker : {"NP", "NT", "CP", "CT", "UP", "UT"}) {
    EXPECT_NE(text.find(marker), std::string::npos) << marker;
  }
}

// The legend draws the board's looks in the board's own attributes, so the
// help shows them as the board does, with or without colour.
TEST(Help, LegendUsesTheBoardsAttributes) {
  TextScreen page;
  drawHelpPage(page, 3);
  EXPECT_EQ(page.attributeAt(3, 4), kFreeTrack);
  EXPECT_EQ(page.attributeAt(3, 5), kOccupiedTrack);
  EXPECT_EQ(page.attributeAt(3, 7), kCellAttribute);
  EXPECT_EQ(page.attributeAt(3, 11), kCellAttribute + kBlinkBit);
}

TEST(Help, KeysThatOpenIt) {
  for (std::uint16_t key : {kF1Key, kHelpKey}) EXPECT_TRUE(isHelpKey(key)) << key;
  // The low eight bits of F1 are those of a semicolon.
  for (int key : {int{'h'}, int{'H'}, int{' '}, int{'q'}, int{';'}, kExtendedKeyBase + 60,
                  kExtendedKeyBase + '?'}) {
    EXPECT_FALSE(isHelpKey(static_cast<std::uint16_t>(key))) << key;
  }
}

}  // namespace
}  // namespace tramdesk

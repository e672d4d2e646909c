#include "commands/prompt.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "commands/admission.h"
#include "commands/moves.h"
#include "commands/routes.h"
#include "commands/through.h"
#include "line_fixture.h"
#include "snapshot.h"

namespace tramdesk {
namespace {

using enum MovementKind;

class PromptTest : public LineFixture {
 protected:
  // A tram ready to leave every place a command can start from.
  void fillEveryPlace() {
    for (const Track& t :
         {kWzTrackP, kWzTrackT, kLmTrackP, kLmTrackT, kRmTrackP, kRmTrackT, kHzTrackP, kHzTrackT}) {
      place(t.front, "27/1>");
    }
    place(Cell::kHp, "27/2>");
    place(Cell::kGt, "TECH.");
  }
  std::string row(int r, int first = 1, int last = kScreenColumns) const {
    return screen.textAt(first, r, last - first + 1);
  }
  static std::string padded(std::string text, int width = kScreenColumns) {
    text.resize(static_cast<std::size_t>(width), ' ');
    return text;
  }
};

TEST_F(PromptTest, ClearsItsRowsAndAsksForBothCodes) {
  screen.setAttribute(kYellow + 16 * kBlue);
  for (const int r : {kMessageRow, kPromptRow, kPromptRow + 1}) {
    screen.moveCursor(1, r);
    // Not the last cell of the screen: writing there would scroll.
    screen.write(std::string(r == kScreenRows ? kScreenColumns - 1 : kScreenColumns, 'x'));
  }
  place(Cell::kWzP1, "27/1>");
  device.keys("wz\rlm\r");

  commandPrompt(game);

  EXPECT_TRUE(device.scriptDone());
  EXPECT_EQ(row(kMessageRow), std::string(61, ' ') + std::string(19, 'x'));
  EXPECT_EQ(screen.attributeAt(61, kMessageRow) & 0x70, 0) << "blanked on black";
  // Deleting and inserting the prompt row blanks all of it.
  EXPECT_EQ(row(kPromptRow), padded("Ruch : lm"));
  EXPECT_EQ(screen.attributeAt(1, kPromptRow), kWhite);
  EXPECT_EQ(screen.attributeAt(80, kPromptRow), kWhite);
  EXPECT_EQ(row(kScreenRows, 1, 79), std::string(79, 'x'));
  ASSERT_EQ(state.movements.count(), 1);
  EXPECT_EQ(state.movements.at(1).from, "WZ");
  EXPECT_EQ(state.movements.at(1).to, "LM");
}

TEST_F(PromptTest, UnknownPlaceIsAnsweredAtOnce) {
  const struct {
    const char* keys;
    const char* echo;
  } cases[] = {
      {"\r", ""},     {"wt\r", "wt"},   {"w\r", "w"},   {"pw\r", "pw"},
      {"xy\r", "xy"}, {"wtz\r", "wtz"}, {"27\r", "27"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    resetLine();
    fillEveryPlace();
    device = ScriptedDevice();
    device.keys(c.keys);
    device.keys("lm\r");  // must stay unread: no second code is asked for
    const Snapshot before = takeSnapshot(game);

    commandPrompt(game);

    EXPECT_FALSE(device.scriptDone());
    EXPECT_EQ(row(kMessageRow), padded("Nie ma takiego miejsca ...", 61) + row(kMessageRow, 62));
    EXPECT_EQ(screen.attributeAt(1, kMessageRow), kLightRed);
    EXPECT_EQ(row(kPromptRow, 1, 61), padded(std::string("Pozycja : ") + c.echo, 61));
    EXPECT_TRUE(unchangedApartFromPromptRows(before, game));
  }
}

TEST_F(PromptTest, CodesMayBeTypedInAnyCaseAndOnlyTwoLettersCount) {
  for (const char* keys : {"wz\rlm\r", "WZ\rLM\r", "wZ\rLm\r", "wzx\rlmq\r", "wx\b\bwz\rlm\r"}) {
    SCOPED_TRACE(keys);
    resetLine();
    place(Cell::kWzP1, "27/1>");
    device = ScriptedDevice();
    device.keys(keys);
    commandPrompt(game);
    EXPECT_TRUE(device.scriptDone());
    ASSERT_EQ(state.movements.count(), 1);
    EXPECT_EQ(state.movements.at(1).from, "WZ");
    EXPECT_EQ(state.movements.at(1).to, "LM");
  }
}

TEST_F(PromptTest, EveryMoveIsReachedByItsCodes) {
  const struct {
    const char* keys;
    Cell source;
    const char* from;
    const char* to;
  } cases[] = {
      {"wz\rlm\r", Cell::kWzP1, "WZ", "LM"}, {"lm\rwz\r", Cell::kLmT1, "LM", "WZ"},
      {"lm\rrm\r", Cell::kLmP1, "LM", "RM"}, {"rm\rlm\r", Cell::kRmT1, "RM", "LM"},
      {"rm\rhz\r", Cell::kRmP1, "RM", "HZ"}, {"hz\rrm\r", Cell::kHzT1, "HZ", "RM"},
      {"wz\rwt\r", Cell::kWzT1, "WZ", "WT"}, {"hz\rhp\r", Cell::kHzP1, "HZ", "HP"},
      {"hp\rhz\r", Cell::kHp, "HP", "HZ"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    resetLine();
    place(c.source, "27/1>");
    device = ScriptedDevice();
    device.keys(c.keys);
    commandPrompt(game);
    ASSERT_EQ(state.movements.count(), 1);
    EXPECT_EQ(state.movements.at(1).from, c.from);
    EXPECT_EQ(state.movements.at(1).to, c.to);
    EXPECT_EQ(row(kMessageRow, 1, 61), std::string(61, ' '));
  }
}

TEST_F(PromptTest, WpThenWzAdmitsTheNextTram) {
  state.clock = state.entryTimetable[0].time;
  device.keys("wp\rwz\r");
  commandPrompt(game);
  ASSERT_EQ(state.movements.count(), 1);
  EXPECT_EQ(state.movements.at(1).from, "WP");
  EXPECT_EQ(state.movements.at(1).to, "WZ");
  EXPECT_EQ(state.movements.at(1).run, state.entryTimetable[0].run);
}

TEST_F(PromptTest, PairsNotOfferedAreRefused) {
  const struct {
    const char* keys;
    const char* echo;
  } cases[] = {
      {"wz\rct\r", "ct"}, {"wz\rnt\r", "nt"}, {"hz\rnp\r", "np"}, {"hz\rcp\r", "cp"},
      {"gt\rhz\r", "hz"}, {"wp\rcp\r", "cp"}, {"hp\rup\r", "up"}, {"gt\rnt\r", "nt"},
      {"lm\rwt\r", "wt"}, {"rm\rgt\r", "gt"}, {"wz\rwz\r", "wz"}, {"hp\rhp\r", "hp"},
      {"wz\r\r", ""},     {"lm\rxx\r", "xx"}, {"wp\rrm\r", "rm"}, {"wz\rhz\r", "hz"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    resetLine();
    fillEveryPlace();
    device = ScriptedDevice();
    device.keys(c.keys);
    const Snapshot before = takeSnapshot(game);
    commandPrompt(game);
    EXPECT_TRUE(device.scriptDone());
    EXPECT_TRUE(refusedWithoutChange(before, game));
    EXPECT_EQ(row(kPromptRow), padded(std::string("Ruch : ") + c.echo));
  }
}

TEST_F(PromptTest, LongTypingDoesNotScrollTheBoard) {
  for (const std::string& keys :
       {std::string(90, 'w') + "\r", "wz\r" + std::string(90, 'l') + "\r"}) {
    resetLine();
    fillEveryPlace();
    device = ScriptedDevice();
    device.keys(keys);
    const Snapshot before = takeSnapshot(game);
    commandPrompt(game);
    EXPECT_TRUE(unchangedApartFromPromptRows(before, game));
  }
}

TEST(Routing, EveryCommandReachesItsHandlerAndNothingElseIsRouted) {
  using Handler = bool (*)(Game&);
  // Marker commands are told apart by what they do, in their own tests.
  const Handler marker = nullptr;
  const struct {
    const char* place;
    const char* code;
    Handler handler;
  } routes[] = {
      {"WP", "WZ", admit},
      {"WP", "LM", throughCommand<kWpToWz>},
      {"WZ", "LM", sectionCommand<kWzToLm>},
      {"WZ", "WT", singleCommand<kWzToWt>},
      {"WZ", "RM", throughCommand<kWzToLm>},
      {"WZ", "CP", marker},
      {"WZ", "NP", marker},
      {"WZ", "UP", marker},
      {"WZ", "UT", marker},
      {"LM", "RM", sectionCommand<kLmToRm>},
      {"LM", "WZ", sectionCommand<kLmToWz>},
      {"LM", "HZ", throughCommand<kLmToRm>},
      {"LM", "CP", marker},
      {"LM", "NP", marker},
      {"LM", "UP", marker},
      {"LM", "CT", marker},
      {"LM", "NT", marker},
      {"LM", "UT", marker},
      {"RM", "HZ", sectionCommand<kRmToHz>},
      {"RM", "LM", sectionCommand<kRmToLm>},
      {"RM", "WZ", throughCommand<kRmToLm>},
      {"RM", "CP", marker},
      {"RM", "NP", marker},
      {"RM", "UP", marker},
      {"RM", "CT", marker},
      {"RM", "NT", marker},
      {"RM", "UT", marker},
      {"HZ", "HP", singleCommand<kHzToHp>},
      {"HZ", "RM", sectionCommand<kHzToRm>},
      {"HZ", "LM", throughCommand<kHzToRm>},
      {"HZ", "GT", singleCommand<kHzToGt>},
      {"HZ", "UP", marker},
      {"HZ", "CT", marker},
      {"HZ", "NT", marker},
      {"HZ", "UT", marker},
      {"HP", "HZ", moveHpToHz},
      {"HP", "GT", singleCommand<kHpToGt>},
      {"GT", "HP", singleCommand<kGtToHp>},
  };
  const char* codes[] = {"WP", "WZ", "LM", "RM", "HZ", "HP", "GT", "WT", "CP",
                         "CT", "NP", "NT", "UP", "UT", "",   "W",  "XY", "wz"};
  for (const char* place : codes) {
    for (const char* code : codes) {
      SCOPED_TRACE(std::string(place) + " " + code);
      bool routed = false;
      Handler expected = nullptr;
      for (const auto& r : routes) {
        if (std::string(r.place) == place && std::string(r.code) == code) {
          routed = true;
          expected = r.handler;
        }
      }
      const Route* route = findRoute(place, code);
      ASSERT_EQ(route != nullptr, routed);
      if (route != nullptr && expected != marker) {
        EXPECT_EQ(route->handler, expected);
      }
    }
  }
}

}  // namespace
}  // namespace tramdesk

// Whole seeded days played by the dispatcher bot through the real program:
// every tram is admitted, every tram but the last (due out after the end of
// the shift) leaves at WT, none is lost, and the game charges exactly the
// points the bot's own reading of the rules expects.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <iostream>
#include <string>
#include <tuple>
#include <vector>

#include "bot/bot_device.h"
#include "bot/dispatcher_bot.h"
#include "console/texts.h"
#include "desk/desk.h"
#include "english_texts.h"
#include "headless_shift.h"
#include "line/board.h"
#include "line/seeded_random.h"

namespace tramdesk {
namespace {

class BotShift : public ::testing::TestWithParam<unsigned> {};

TEST_P(BotShift, PlaysTheWholeDay) {
  SeededRandom random(GetParam());
  DispatcherBot bot;
  HeadlessShift shift(random, &bot);
  ASSERT_EQ(shift.run(), 0);
  const LineState& state = shift.state();

  EXPECT_EQ(state.entryIndex, 51) << "all fifty admitted";
  EXPECT_EQ(state.exitIndex, 50) << "all but the last judged at the exit";
  // The last tram, run 27/1, is still on the line; so is the technical car,
  // which stays in its siding all day.
  EXPECT_EQ(state.cell(Cell::kGt), "TECH.");
  std::vector<std::string> left;
  for (const RunText& cell : state.cells) {
    if (cell != kBlankCell && cell != "TECH.") left.push_back(cell.str());
  }
  for (int i = 1; i <= state.movements.count(); ++i)
    left.push_back(state.movements.at(i).run.str());
  ASSERT_EQ(left.size(), 1u);
  EXPECT_NE(left[0].find("27/1"), std::string::npos) << left[0];

  EXPECT_EQ(bot.refusals(), 0);
  std::string surprises;
  for (std::size_t i = 0; i < bot.surprises().size() && i < 10; ++i) {
    surprises += bot.surprises()[i] + "\n";
  }
  EXPECT_EQ(surprises, "");
  EXPECT_EQ(bot.expectedPoints(), state.penaltyPoints);

  // What the player saw last, under the rating: the total on the status line,
  // the car's panel, and no tram announced any more.
  const TextScreen& frame = shift.device().lastFrame;
  EXPECT_EQ(std::stoi(frame.textAt(kPointsColumn, kStatusRow, 5)), state.penaltyPoints);
  EXPECT_EQ(frame.textAt(31, 19, 20), " Stoi w GT          ");
  EXPECT_EQ(frame.textAt(1, 19, 20) + frame.textAt(1, 20, 20), std::string(40, ' '));
  EXPECT_EQ(bot.rating(), "Gratuluje ! Byles swietny ! Jestes profesjonalista !");

  if (HasFailure()) {
    for (const std::string& line : bot.journal()) std::cout << line << "\n";
  }
  std::cout << "seed " << GetParam() << ": " << state.penaltyPoints << " points, \"" << bot.rating()
            << "\", " << bot.commandsTyped() << " commands\n";
}

INSTANTIATE_TEST_SUITE_P(Seeds, BotShift, ::testing::Range(1u, 21u));

// The demo reads the screen in the player's language: in English the bot sees
// the delays and refusals it sees in Polish, and plays the same day.
TEST(BotShiftInEnglish, PlaysTheSameDayAsInPolish) {
  const auto play = [](unsigned seed) {
    SeededRandom random(seed);
    DispatcherBot bot;
    HeadlessShift shift(random, &bot);
    EXPECT_EQ(shift.run(), 0);
    return std::tuple{shift.state().penaltyPoints, bot.commandsTyped(), bot.surprises(),
                      shift.device().lastFrame.textAt(31, 19, 20)};
  };
  const auto [points, commands, surprises, panel] = play(11);
  EXPECT_EQ(panel, " Stoi w GT          ");
  const EnglishTexts english;
  const auto [englishPoints, englishCommands, englishSurprises, englishPanel] = play(11);
  EXPECT_EQ(englishPanel, " At GT              ") << "not played in English";
  EXPECT_EQ(englishPoints, points);
  EXPECT_EQ(englishCommands, commands);
  EXPECT_EQ(englishSurprises, surprises);
}

// The par: the bot alone at a keyboard of its own plays the day it plays as a
// player would, and quits to play just the minutes it is given.
TEST(BotDevice, PlaysTheMinutesItIsGivenAsThePlayerBotDoes) {
  const struct {
    std::uint32_t seed;
    unsigned minutes;
  } cases[] = {{2, 1179}, {2, 300}, {9, 2}, {9, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.seed) + ", " + std::to_string(c.minutes) + " minutes");
    DispatcherBot bot;
    BotDevice device(bot, c.minutes);
    unsigned minutes = 0;
    unsigned points = 0;
    runUnseen(device, c.seed, [&](const ShiftResult& r) {
      minutes = r.minutesPlayed;
      points = r.state.penaltyPoints;
    });
    EXPECT_EQ(minutes, c.minutes);
    if (c.minutes == 1179) {
      SeededRandom again(c.seed);
      DispatcherBot player;
      HeadlessShift shift(again, &player);
      shift.run();
      EXPECT_EQ(points, shift.state().penaltyPoints);
      EXPECT_EQ(parOf(c.seed, c.minutes, runUnseen), points);
    }
  }
}

}  // namespace
}  // namespace tramdesk

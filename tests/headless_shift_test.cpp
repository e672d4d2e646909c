// Whole program runs without a terminal: scripted keys land in the minute
// they are scripted for, and a player is asked again after every key, seeing
// what that key did.
#include "headless_shift.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "line/board.h"
#include "line/seeded_random.h"

namespace tramdesk {
namespace {

constexpr const char* kBestRating = "Gratuluje ! Byles swietny ! Jestes profesjonalista !";

TEST(HeadlessShift, ScriptedKeysLandInTheirMinute) {
  SeededRandom random(1);
  HeadlessShift shift(random);
  shift.keysAt(0, "x");  // the title
  shift.keysAt(pollAtMinute(4, 26), " wp\rwz\r");
  // Quit, then the rating's key, before the next tram is due at 4.42.
  shift.keysAt(pollAtMinute(4, 30), "qx");
  EXPECT_EQ(shift.run(), 0);

  EXPECT_EQ(shift.state().clock, 4 * 60 + 31) << "the quit still runs the minute step of 4.30";
  EXPECT_EQ(shift.state().entryIndex, 2);
  // Admitted in its minute, on time: the tram is due at 4.26, so no points.
  EXPECT_EQ(shift.state().penaltyPoints, 0);
  EXPECT_EQ(shift.state().cell(Cell::kWzP1), "27/2>");
  EXPECT_EQ(shift.device().lastFrame.textAt(1, kMessageRow, 52), kBestRating);
  EXPECT_EQ(shift.screen().textAt(1, kMessageRow, 52), std::string(52, ' '))
      << "the rating's key clears the screen after the last frame";
}

// Types the admission at its first look, then only watches.
class Watcher final : public Player {
 public:
  std::string onPoll(const TextScreen& screen) override {
    seen.push_back(screen.textAt(kClockColumn, kStatusRow, 5) + " " + screen.textAt(15, 19, 4));
    return seen.size() == 1 ? " WP\rWZ\r" : "q";
  }
  std::string onWait(const TextScreen&) override { return "x"; }
  std::vector<std::string> seen;
};

TEST(HeadlessShift, PlayerSeesWhatItsKeysDid) {
  SeededRandom random(1);
  Watcher watcher;
  HeadlessShift shift(random, &watcher);
  EXPECT_EQ(shift.run(), 0);
  // Asked at the start of 4.20, and again in the same minute after the
  // command, when the panel already names the next tram.
  EXPECT_EQ(watcher.seen, (std::vector<std::string>{" 4.20 27/2", " 4.20 27/3"}));
  EXPECT_EQ(shift.state().clock, 4 * 60 + 21);
}

}  // namespace
}  // namespace tramdesk

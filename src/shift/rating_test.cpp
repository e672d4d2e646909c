/*
 * Checks the rating first as a plain function of points and minutes, at the values where one
 * verdict gives way to the next, and then as it stands on rows 23 to 25. showRating clears the
 * screen after its key, so the screen tests run it through a fixture whose console device keeps a
 * copy of what was presented, and they compare that copy. The rows are filled with # beforehand,
 * which shows where the writing stopped. A key has to be queued before each call, as showRating
 * waits for one.
 */
#include "shift/rating.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "game_fixture.h"

namespace tramdesk {
namespace {

// The pairs at 1179 minutes sit on either side of each limit: 590 x 2 = 1180 is more than 1179,
// 589 x 2 = 1178 is not, and 589 falls to the next row. With 65535 points the doubled value is
// 131070, which in sixteen bits would wrap to 65534 and miss the first row.
TEST(Rating, FirstRowWhosePenaltyExceedsItsShareWins) {
  const struct {
    unsigned points;
    unsigned minutes;
    const char* text;
    int number;  // the row from the top, as the record keeps it
  } cases[] = {
      {590, 1179, "Jestes zwolniony ... Przegrales.", 1},
      {589, 1179, "Warunkowo mozesz sprobowac ponownie...", 2},
      {295, 1179, "Warunkowo mozesz sprobowac ponownie...", 2},
      {294, 1179, "Srednio sobie poradziles...", 3},
      {148, 1179, "Srednio sobie poradziles...", 3},
      {147, 1179, "Byles dobry ...", 4},
      {74, 1179, "Byles dobry ...", 4},
      {73, 1179, "Wspaniale ! Jestes bardzo dobry !", 5},
      {37, 1179, "Wspaniale ! Jestes bardzo dobry !", 5},
      {36, 1179, "Gratuluje ! Byles swietny ! Jestes profesjonalista !", 6},
      {51, 100, "Jestes zwolniony ... Przegrales.", 1},
      {50, 100, "Warunkowo mozesz sprobowac ponownie...", 2},  // 50 is not more than 100/2
      {25, 100, "Srednio sobie poradziles...", 3},
      {0, 1, "Gratuluje ! Byles swietny ! Jestes profesjonalista !", 6},
      {65535, 65535, "Jestes zwolniony ... Przegrales.", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.points) + " points in " + std::to_string(c.minutes));
    EXPECT_EQ(ratingText(c.points, c.minutes), c.text);
    EXPECT_EQ(ratingNumber(c.points, c.minutes), c.number);
  }
}

class RatingScreen : public GameFixture {
 protected:
  void rate(std::uint16_t points, std::uint16_t clock) {
    // Any other value takes the branch without a rating.
    state.shiftStarted = 1;
    state.penaltyPoints = points;
    state.clock = clock;
    device.keys("x");
    showRatingButKeepScreen();
  }
  // showRating clears the screen after its key; look at what stood before.
  void showRatingButKeepScreen() {
    // Passes the keyboard calls on to the scripted device and keeps the screen. Each present
    // overwrites the copy, so the last one handed over remains, which the tests take as the screen
    // that stood while the key was awaited.
    struct Capture final : ConsoleDevice {
      explicit Capture(ScriptedDevice& d) : inner(d) {}
      void present(const TextScreen& s) override { shown = s; }
      void ringBell() override {}
      bool isKeyWaiting() override { return inner.isKeyWaiting(); }
      std::uint32_t pollKeyboard(std::uint32_t n) override { return inner.pollKeyboard(n); }
      std::uint8_t readByte() override { return inner.readByte(); }
      ScriptedDevice& inner;
      TextScreen shown;
    } capture(device);
    // Writes to the fixture's own screen, so after the call `screen` is the cleared one and
    // `shown` the one before.
    Keyboard captureKeyboard(screen, capture);
    Game g{state, screen, captureKeyboard, random};
    showRating(g);
    // Copied out because capture ends with this function.
    shown = capture.shown;
  }
  TextScreen shown;
};

// Rows 23 to 25 hold leftovers before the rating: the texts overwrite exactly
// their own length, trailing blanks included, and nothing more.
TEST_F(RatingScreen, TextsColoursAndTheClosingPrompt) {
  const struct {
    std::uint16_t points;  // over 1179 minutes
    const char* text;
    int trailingBlanks;
    std::uint8_t attribute;
    int promptRow;
  } cases[] = {
      {600, "Jestes zwolniony ... Przegrales.", 51, 10, 25},  // runs on into row 24
      {300, "Warunkowo mozesz sprobowac ponownie...", 21, 10, 24},
      {200, "Srednio sobie poradziles...", 30, 10, 24},
      {100, "Byles dobry ...", 42, 10, 24},
      {50, "Wspaniale ! Jestes bardzo dobry !", 26, 10, 24},
      {0, "Gratuluje ! Byles swietny ! Jestes profesjonalista !", 17, 138, 24},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.points);
    // The case before left this screen cleared and its attribute white.
    screen = TextScreen();
    for (int row = 23; row <= 25; ++row) {
      screen.moveCursor(1, row);
      // One short on row 25, where a full row would scroll.
      screen.write(std::string(row == 25 ? kScreenColumns - 1 : kScreenColumns, '#'));
    }
    // Gives exactly 1179 minutes played, as showRating subtracts the start clock.
    rate(c.points, kPlayStartClock + 1179);
    const std::string text = c.text + std::string(c.trailingBlanks, ' ');
    // Rows 23 and 24 read as one: the 83 characters of the first text run on.
    const std::string rows =
        shown.textAt(1, 23, kScreenColumns) + shown.textAt(1, 24, kScreenColumns);
    // The # right after the text shows that not one blank too many was written.
    EXPECT_EQ(rows.substr(0, text.size() + 1), text + "#");
    EXPECT_EQ(shown.attributeAt(1, 23), c.attribute);
    const int last = static_cast<int>(text.size());
    // The last trailing blank must have the colour too. For 83 characters that is column 3 of row
    // 24, for 59 it is column 59 of row 23.
    EXPECT_EQ(shown.attributeAt(last - 80 * (last > 80), 23 + (last > 80)), c.attribute);
    // The prompt is 24 characters and 42 blanks, so column 67 still holds its #.
    EXPECT_EQ(shown.textAt(1, c.promptRow, 67),
              "Nacisnij dowolny klawisz" + std::string(42, ' ') + "#");
    EXPECT_EQ(shown.attributeAt(1, c.promptRow), 143);
    EXPECT_EQ(shown.attributeAt(66, c.promptRow), 143);
    // Afterwards the screen is white-on-black blanks.
    EXPECT_EQ(screen.textAt(1, 23, 80), std::string(80, ' '));
    EXPECT_EQ(screen.attributeAt(40, 24), kWhite);
  }
}

TEST_F(RatingScreen, NoTramAdmittedMeansNoRating) {
  // The clock and the points are set as for a bad shift, to show that neither counts when no shift
  // was started.
  state.shiftStarted = 0;
  state.clock = 1000;
  state.penaltyPoints = 900;
  screen.moveCursor(1, 23);
  screen.write("message left on row 23");
  // The message takes 22 columns, and 22 + 58 + 80 fills both rows exactly.
  screen.write(std::string(80 + 58, '#'));  // to the end of row 24
  device.keys("x");
  showRatingButKeepScreen();
  EXPECT_EQ(shown.textAt(1, 23, 59), std::string(59, ' '));
  // The 59 blanks wipe the old message and stop there, so column 60 keeps its #.
  EXPECT_EQ(shown.charAt(60, 23), '#');
  EXPECT_EQ(shown.textAt(1, 24, 24), "Nacisnij dowolny klawisz");
  EXPECT_EQ(shown.textAt(25, 24, 43), std::string(42, ' ') + "#");
}

}  // namespace
}  // namespace tramdesk

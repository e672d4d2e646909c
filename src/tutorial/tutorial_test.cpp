#include "tutorial/tutorial.h"

#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "line/board.h"
#include "line/seeded_random.h"
#include "scripted_device.h"
#include "shift/log_screen.h"
#include "timetable/timetables.h"
#include "tutorial/lessons.h"

namespace tramdesk {
namespace {

using Ready = std::function<bool(const LineState&)>;

bool still(const LineState& s) {
  return s.movements.count() == 0;
}
bool always(const LineState&) {
  return true;
}
// Only for a game that waits for a key: while the clock runs it is not there.
bool whenAsked(const LineState&) {
  return false;
}

// Keys typed when the line is ready for them, as a player waits for a tram
// to arrive before sending it on: a command's first key waits for its
// moment, the rest follow it. Before each command the line and the screen
// are kept, to be compared with what the command left.
class LessonKeys final : public ConsoleDevice {
 public:
  void bind(const Game& game) { game_ = &game; }

  void type(std::string_view bytes, Ready ready = still) {
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      keys_.push_back(
          {static_cast<std::uint8_t>(bytes[i]), i == 0 ? ready : Ready(always), i == 0});
    }
  }

  void typeExtended(std::uint8_t scan) {
    keys_.push_back({0, always, true});
    keys_.push_back({scan, always, false});
  }

  void present(const TextScreen& screen) override {
    const std::string mark = trimmed(screen.textAt(1, kLessonTitleRow, 6));
    if (!mark.empty() && (marks.empty() || marks.back() != mark)) marks.push_back(mark);
  }
  void ringBell() override {}
  bool isKeyWaiting() override { return !keys_.empty() && keys_.front().ready(game_->state); }
  std::uint32_t pollKeyboard(std::uint32_t polls) override {
    if (polls == 0) return 0;
    const std::uint32_t made = isKeyWaiting() ? 1 : polls;
    this->polls += made;
    return made;
  }
  std::uint8_t readByte() override {
    if (keys_.empty()) throw ScriptExhausted();
    // A key the game waits for blocking is typed whether or not its moment has come.
    const Key key = keys_.front();
    keys_.pop_front();
    if (key.first) {
      before.push_back(game_->state);
      screens.push_back(game_->screen);
    }
    return key.byte;
  }

  bool done() const { return keys_.empty(); }
  std::int64_t minuteNanoseconds() const override { return minute; }
  void setMinuteNanoseconds(std::int64_t nanoseconds) override { minute = nanoseconds; }

  std::int64_t minute = 0;  // the real minute the game is told of; 0: none

  std::vector<std::string> marks;   // the progress marks shown, in order
  std::vector<LineState> before;    // the line before each command's first key
  std::vector<TextScreen> screens;  // the screen at the same moments
  std::uint64_t polls = 0;

 private:
  struct Key {
    std::uint8_t byte;
    Ready ready;
    bool first;
  };
  const Game* game_ = nullptr;
  std::deque<Key> keys_;
};

// A game on the day of seed 5, its keys typed as the line is ready for them.
struct LessonGame {
  LessonGame() { keys.bind(game); }
  TextScreen screen;
  LessonKeys keys;
  Keyboard keyboard{screen, keys};
  SeededRandom random{5};
  Game game{LineState{}, screen, keyboard, random};
};

class Tutorial : public ::testing::Test, public LessonGame {
 protected:
  LineState& state = game.state;
};

// A player who does as told: every lesson in turn, to the offer of a shift.
TEST_F(Tutorial, EveryLessonToTheEnd) {
  // Each lesson's commands; after each lesson any key goes on.
  const std::vector<std::vector<std::string>> commands = {
      {" WP\rWZ\r"},
      {" WZ\rLM\r", " LM\rRM\r", " RM\rHZ\r"},
      {" HZ\rHP\r", " HP\rHZ\r"},
      {" WZ\rWT\r"},
      {" LM\rNP\r", " LM\rUP\r"},
      {" RM\rCP\r", " RM\rHZ\r"},
      {" WZ\rRM\r"},
      {" GT\rHP\r", " HP\rGT\r"},
      {" HP\rHZ\r"},
      {" WP\rWZ\r"},
  };
  ASSERT_EQ(commands.size(), lessons().size());
  for (std::size_t i = 0; i < commands.size(); ++i) {
    for (const std::string& c : commands[i]) {
      // The departure from the loop waits for the time on the board.
      if (i == 8) {
        keys.type(c,
                  [](const LineState& s) { return s.clock == s.loopTimetable[s.loopIndex - 1]; });
      } else {
        keys.type(c);
      }
    }
    keys.type("x");
  }
  keys.type("\r");
  EXPECT_TRUE(runTutorial(game));
  EXPECT_TRUE(keys.done());
  std::vector<std::string> expected;
  for (std::size_t i = 1; i <= lessons().size(); ++i) {
    expected.push_back(std::to_string(i) + "/" + std::to_string(lessons().size()));
  }
  expected.push_back(trimmed(translate(" Koniec nauki ").substr(0, 6)));
  EXPECT_EQ(keys.marks, expected);
  // Only the last lesson, which is about them, charged points: the loop was
  // left at the board's time in both lessons that leave it.
  for (const Charge& c : state.chargeLog.charges) {
    EXPECT_EQ(c.cause, ChargeCause::kLateAdmission);
  }
  EXPECT_GT(state.penaltyPoints, 0);
}

// A command the lesson's line refuses in each lesson: the log's reason under
// the message, the lesson's hint on its row, and the line as it was.
TEST_F(Tutorial, ARefusalInEachLessonGetsItsHintAndChangesNothing) {
  const char* const wrong[] = {
      " WZ\rLM\r", " LM\rRM\r", " HP\rHZ\r", " HZ\rRM\r", " WZ\rNP\r",
      " WZ\rCP\r", " LM\rHZ\r", " HZ\rGT\r", " GT\rHP\r", " WZ\rLM\r",
  };
  ASSERT_EQ(std::size(wrong), lessons().size());
  for (std::size_t i = 0; i < lessons().size(); ++i) {
    SCOPED_TRACE("lesson " + std::to_string(i + 1));
    LessonGame lesson;
    LessonKeys& keys = lesson.keys;
    Game& game = lesson.game;
    keys.type(wrong[i], always);
    keys.type("q", always);
    EXPECT_FALSE(runTutorial(game, static_cast<int>(i) + 1));
    ASSERT_EQ(keys.before.size(), 2u);
    const LineState& was = keys.before[0];
    const LineState& after = keys.before[1];
    EXPECT_EQ(after.cells, was.cells);
    EXPECT_EQ(after.markers, was.markers);
    EXPECT_EQ(after.movements, was.movements);
    EXPECT_EQ(after.clock, was.clock);
    EXPECT_EQ(after.penaltyPoints, was.penaltyPoints);
    ASSERT_FALSE(after.messageLog.messages.empty());
    const TextScreen& shown = keys.screens[1];
    EXPECT_EQ(trimmed(shown.textAt(1, kExplanationRow, kScreenColumns)),
              trimmed(loggedText(after.messageLog.messages.back())));
    EXPECT_EQ(trimmed(shown.textAt(1, kLessonHintRow, kScreenColumns)),
              trimmed(lessons()[i].steps[0].hint(after)));
  }
}

// A step gone past its goal for good: the lesson says what happened and,
// after a key, is set up again as it began.
TEST_F(Tutorial, AMissedStepSetsTheLessonUpAgain) {
  const struct {
    int lesson;
    std::vector<std::pair<std::string, Ready>> keys;
    const char* said;  // the start of what the hint row says
  } cases[] = {
      // Two moves where one through move was asked for.
      {7, {{" WZ\rLM\r", still}, {" LM\rRM\r", still}}, "Tramwaj stanal po drodze w LM"},
      // Out of the loop at once, before the board's time.
      {9, {{" HP\rHZ\r", always}}, "Wyjechal o "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lesson);
    LessonGame g;
    for (const auto& [typed, ready] : c.keys) g.keys.type(typed, ready);
    g.keys.type("x", whenAsked);
    g.keys.type("q", always);
    EXPECT_FALSE(runTutorial(g.game, c.lesson));
    const TextScreen& missed = g.keys.screens[g.keys.screens.size() - 2];
    EXPECT_EQ(missed.textAt(1, kLessonHintRow, static_cast<int>(std::strlen(c.said))), c.said)
        << missed.textAt(1, kLessonHintRow, 80);
    // Set up again: the line as the lesson's own set-up leaves it, the hint row blank.
    const LineState& again = g.keys.before.back();
    LineState expected = g.keys.before.front();
    lessons()[static_cast<std::size_t>(c.lesson - 1)].setUp(expected);
    EXPECT_EQ(again.cells, expected.cells);
    EXPECT_EQ(again.movements.count(), 0);
    EXPECT_EQ(trimmed(g.keys.screens.back().textAt(1, kLessonHintRow, 80)), "");
  }
}

// R sets the lesson up again at any point; F1, F2 and F3 show their screens
// and change nothing; Q leaves with no shift to follow.
TEST_F(Tutorial, KeysOfTheLessons) {
  keys.type(" LM\rNP\r");
  keys.type("r");
  keys.typeExtended(kF1Scan);
  keys.type("x");
  keys.typeExtended(kF2Scan);
  keys.type("x");
  keys.typeExtended(kF3Scan);
  keys.type("x");
  keys.type("Q");
  EXPECT_FALSE(runTutorial(game, 5));
  EXPECT_TRUE(keys.done());
  // The pair made, then parted again by R: the marker as the set-up left it.
  ASSERT_GE(keys.before.size(), 3u);
  EXPECT_EQ(keys.before[1].marker(Marker::kLmP), PairState::kPaired);
  EXPECT_EQ(keys.before[2].marker(Marker::kLmP), PairState::kSingle);
  EXPECT_EQ(keys.before.back().cells, keys.before[2].cells);
  EXPECT_EQ(trimmed(screen.textAt(1, kLessonTitleRow, 6)), "5/10");
}

// A lesson done again and again judges more trams than the day has: the
// timetables are never read past their last entry (the sanitizers watch).
TEST_F(Tutorial, LessonsAgainAndAgainStayWithinTheDay) {
  // The loop left too early fifty-five times, the lesson set up again after each.
  for (int i = 0; i < 55; ++i) {
    keys.type(" HP\rHZ\r", always);
    keys.type("x", whenAsked);
  }
  keys.type("q", always);
  EXPECT_FALSE(runTutorial(game, 9));
  EXPECT_TRUE(keys.done());
  EXPECT_LE(state.loopIndex, kTramsPerDay + 1);
}

// P holds the clock with PAUZA on the status line, and Space after it goes
// on with a command, as in a shift. The lesson that waits for the board's
// time runs at the slowest minute and says so; the minute is given back after.
TEST_F(Tutorial, PauseAndTheSlowLesson) {
  keys.minute = 1'000'000'000;
  keys.type("P", always);
  keys.type(" LM\rNP\r", always);
  keys.type("q", always);
  EXPECT_FALSE(runTutorial(game, 5));
  ASSERT_EQ(keys.screens.size(), 3u);
  EXPECT_EQ(keys.screens[1].textAt(13, kStatusRow, 7), " PAUZA ");
  EXPECT_EQ(keys.before[2].marker(Marker::kLmP), PairState::kPaired);
  EXPECT_EQ(keys.screens[2].textAt(13, kStatusRow, 7), "       ");

  LessonGame slow;
  slow.keys.minute = 1'000'000'000;
  slow.keys.type("q", always);
  EXPECT_FALSE(runTutorial(slow.game, 9));
  EXPECT_EQ(trimmed(slow.keys.screens[0].textAt(27, kStatusRow, 15)), "minuta: 4 s");
  EXPECT_EQ(slow.keys.minute, 1'000'000'000);
}

// Every line a lesson writes fits its row, with the widest figures the day
// gives it, and says something.
TEST(Lessons, EveryTextFitsItsRow) {
  LessonGame g;
  LineState& s = g.game.state;
  s.clock = kSetUpClock;
  setUpLine(g.game);
  s.clock = kPlayStartClock;
  for (std::size_t i = 0; i < lessons().size(); ++i) {
    const Lesson& lesson = lessons()[i];
    SCOPED_TRACE(lesson.title);
    lesson.setUp(s);
    EXPECT_FALSE(trimmed(translate(lesson.title)).empty());
    for (const LessonStep& step : lesson.steps) {
      std::vector<std::string> lines = step.text(s);
      EXPECT_EQ(lines.size(), 2u);
      lines.push_back(step.hint(s));
      if (step.missed) {
        LineState missed = s;
        missed.chargeLog.charges.push_back(
            {1438, ChargeCause::kEarlyDeparture, "27/8", 50, 50, 1438, 1438, 65535, 65535});
        lines.push_back(step.missed(missed, s));
      }
      for (const std::string& line : lines) {
        EXPECT_LE(trimmed(line).size(), 79u) << line;
        EXPECT_FALSE(trimmed(line).empty());
      }
    }
  }
}

}  // namespace
}  // namespace tramdesk

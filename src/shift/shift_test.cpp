#include "shift/shift.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "game_fixture.h"
#include "line/board.h"
#include "timetable/timetables.h"

namespace tramdesk {
namespace {

constexpr std::uint64_t kMinute = kPollsPerMinute;
const std::string kHints = " SPACE - wprowadzenie polecenia , Q - wyjscie , F1 - pomoc";

class MainLoop : public GameFixture {
 protected:
  void SetUp() override { startShift(game); }
  std::string clockShown() const { return screen.textAt(75, 1, 5); }
};

TEST_F(MainLoop, ShiftStartsAtFourTwentyWithNoPoints) {
  EXPECT_EQ(screen.textAt(56, 1, 3), "  0");
  EXPECT_EQ(clockShown(), " 4.00");
  device.keysAt(1, "q");
  runShift(game);
  EXPECT_EQ(state.clock, 261);
  EXPECT_EQ(clockShown(), " 4.20");
  EXPECT_EQ(screen.attributeAt(75, 1), kWhite);
  EXPECT_EQ(screen.attributeAt(56, 1), kWhite);
}

// When the shift ends, measured in polls: a quit key ends it after one more
// minute step.
TEST_F(MainLoop, ClockCountsPolls) {
  const struct {
    const char* name;
    std::uint64_t quitAt;  // poll at which "q" or "Q" is waiting
    const char* quit;
    std::uint16_t clock;
    const char* shown;
  } cases[] = {
      {"quit in the first poll", 1, "q", 261, " 4.20"},
      {"quit in the middle of the fourth minute", 3 * kMinute + 5, "q", 264, " 4.23"},
      {"capital Q quits too", 3 * kMinute + 5, "Q", 264, " 4.23"},
      {"quit found by the last poll of a minute", 2 * kMinute, "q", 262, " 4.21"},
      {"quit at 10.15", 355 * kMinute + 7, "Q", 616, "10.15"},
      {"quit in the last minute", 1178 * kMinute + 1, "q", 1439, "23.58"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedDevice fresh;
    device = fresh;
    device.keysAt(c.quitAt, c.quit);
    runShift(game);
    EXPECT_EQ(state.clock, c.clock);
    EXPECT_EQ(device.polls, c.quitAt);
    EXPECT_EQ(clockShown(), c.shown);
  }
}

TEST_F(MainLoop, WithoutQuitTheShiftEndsAfterTwentyThreeFiftyEight) {
  runShift(game);
  EXPECT_EQ(state.clock, 1439);
  EXPECT_EQ(device.polls, 1179 * kMinute);
  EXPECT_EQ(clockShown(), "23.58");
}

// Keys that are not the quit keys leave the minute's poll count alone, and the
// poll that finds a key is one of the minute's polls.
TEST_F(MainLoop, KeysDoNotDisturbTheMinute) {
  const struct {
    const char* name;
    std::uint64_t keyAt;
    std::string key;
    std::uint64_t quitAt;
    std::uint16_t clock;
  } cases[] = {
      {"a key in the middle of the minute", 6000, "x", kMinute + 100, 262},
      {"a key found by the last poll", kMinute, "x", kMinute + 1, 262},
      {"extended PgDn is not Q", 100, std::string("\0Q", 2), kMinute + 1, 262},
      {"extended F12 is not q", 100, std::string("\0\x86", 2), kMinute + 1, 262},
      {"extended key of scan code 32 opens nothing", 100, std::string("\0 ", 2), kMinute + 1, 262},
      // Extended keys whose low eight bits are those of q, Q and space.
      {"extended 369 is not q", 100, std::string("\0E", 2), kMinute + 1, 262},
      {"extended 337 is not Q", 100, std::string("\0%", 2), kMinute + 1, 262},
      {"extended 544 opens nothing", 100, std::string("\0\xF4", 2), kMinute + 1, 262},
      {"a command prompt freezes the clock", 100, " wz\rlm\r", kMinute + 50, 262},
      {"q typed inside the prompt does not quit", 100, " q\r", kMinute + 50, 262},
      {"Q as the second code does not quit", 100, " wz\rQ\r", kMinute + 50, 262},
      // A pause reads one key, blocking, and drops it.
      {"P holds the clock until a key", 100, "Px", kMinute + 50, 262},
      {"lower-case p too", 100, "px", kMinute + 50, 262},
      {"a Q that ends a pause does not quit", 100, "PQ", kMinute + 50, 262},
      {"an extended key ends it whole", 100, std::string("P\0\x3B", 3), kMinute + 50, 262},
      {"a Space that ends it opens the prompt at once", 100, "P wz\rlm\r", kMinute + 50, 262},
      {"the speed keys change no poll", 100, "++-+--", kMinute + 50, 262},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedDevice fresh;
    device = fresh;
    device.keysAt(c.keyAt, c.key);
    device.keysAt(c.quitAt, "q");
    runShift(game);
    EXPECT_EQ(state.clock, c.clock);
    EXPECT_EQ(device.polls, c.quitAt);
    EXPECT_TRUE(device.scriptDone());
  }
}

TEST_F(MainLoop, EveryKeyRedrawsHintsPointsAndTheTechnicalCar) {
  device.keysAt(10, "x");
  device.keysAt(20, "q");
  // Something drawn over the status values before the key: the key must repair it.
  struct Scribble final : ConsoleDevice {
    Scribble(ScriptedDevice& d, TextScreen& s) : inner(d), screen(s) {}
    void present(const TextScreen&) override {}
    void ringBell() override {}
    bool isKeyWaiting() override { return inner.isKeyWaiting(); }
    std::uint32_t pollKeyboard(std::uint32_t n) override {
      screen.moveCursor(1, kPromptRow);
      screen.write("scribble");
      screen.moveCursor(56, 1);
      screen.write("###");
      screen.moveCursor(31, 19);
      screen.write("scribble");
      return inner.pollKeyboard(n);
    }
    std::uint8_t readByte() override { return inner.readByte(); }
    ScriptedDevice& inner;
    TextScreen& screen;
  } scribble(device, screen);
  Keyboard scribbleKeyboard(screen, scribble);
  state.penaltyPoints = 7;
  // The first tram waits before WZ: every refresh of the notice rings, after
  // each of the two keys and after the minute step.
  state.incomingDelay = -7;
  const std::uint32_t bells = screen.bellCount();
  Game g{state, screen, scribbleKeyboard, random};
  runShift(g);
  EXPECT_EQ(screen.textAt(1, kPromptRow, 58), kHints);
  EXPECT_EQ(screen.textAt(56, 1, 3), "  7");
  EXPECT_EQ(screen.textAt(1, kNoticeRow, 20), "    Stoi przed WZ   ");
  EXPECT_EQ(screen.textAt(31, 19, 20), " Stoi w GT          ");
  EXPECT_EQ(screen.bellCount() - bells, 3u);
}

// The panel is up to date after every minute step, and what is written
// afterwards with the current attribute comes out on black.
TEST_F(MainLoop, TechnicalCarPanelFollowsTheMinuteStep) {
  device.keysAt(5, " gt\rhp\r");
  device.keysAt(kMinute + 5, " hp\rhz\r");
  device.keysAt(kMinute + 6, "q");
  runShift(game);
  EXPECT_EQ(screen.textAt(31, 19, 20), " Jedzie HP-HZ       ");
  EXPECT_EQ(screen.attribute() >> 4, kBlack);
}

// The status line's free columns: PAUZA while the clock is held, and the
// speed while a minute is not one second; + and - step it.
TEST_F(MainLoop, PauseAndSpeedOnTheStatusLine) {
  struct Watch final : ConsoleDevice {
    explicit Watch(ScriptedDevice& d) : inner(d) {}
    void present(const TextScreen& s) override {
      shown = s.textAt(11, 1, 32);
      noticeAttribute = s.attributeAt(14, 1);
    }
    void ringBell() override {}
    bool isKeyWaiting() override { return inner.isKeyWaiting(); }
    std::uint32_t pollKeyboard(std::uint32_t n) override { return inner.pollKeyboard(n); }
    std::uint8_t readByte() override {
      if (!inner.isKeyWaiting()) atBlockingRead.push_back({shown, noticeAttribute});
      return inner.readByte();
    }
    std::int64_t minuteNanoseconds() const override { return inner.minute; }
    void setMinuteNanoseconds(std::int64_t n) override { inner.minute = n; }
    ScriptedDevice& inner;
    std::string shown;
    std::uint8_t noticeAttribute = 0;
    std::vector<std::pair<std::string, std::uint8_t>> atBlockingRead;
  };
  const std::string blank(32, ' ');
  const struct {
    const char* name;
    std::int64_t minute;  // milliseconds at the start
    const char* keys;
    std::int64_t after;  // milliseconds
    std::string shown;   // columns 11 to 42 at the end
  } cases[] = {
      {"one second says nothing", 1000, "", 1000, blank},
      {"+ twice halves it twice", 1000, "++", 250, "                minuta: 0.25 s  "},
      {"- slows it", 1000, "-", 2000, "                minuta: 2 s     "},
      {"back to one second says nothing again", 500, "-", 1000, blank},
      {"no faster than the last rung", 100, "+", 100, "                minuta: 0.1 s   "},
      {"no slower than the first", 4000, "-", 4000, "                minuta: 4 s     "},
      {"off the rungs, to the nearest rung that way", 300, "+", 250,
       "                minuta: 0.25 s  "},
      {"a long --minute steps down to the slowest rung", 60000, "+", 4000,
       "                minuta: 4 s     "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedDevice keys;
    keys.minute = c.minute * 1'000'000;
    Watch watch(keys);
    Keyboard keyboard(screen, watch);
    Game g{state, screen, keyboard, random};
    startShift(g);
    keys.keysAt(100, c.keys);
    keys.keysAt(kMinute + 50, "q");
    runShift(g);
    EXPECT_EQ(keys.minute, c.after * 1'000'000);
    EXPECT_EQ(screen.textAt(11, 1, 32), c.shown);
  }

  ScriptedDevice keys;
  Watch watch(keys);
  Keyboard keyboard(screen, watch);
  Game g{state, screen, keyboard, random};
  startShift(g);
  keys.keysAt(100, "P");
  keys.keysAt(kMinute + 50, "xq");
  runShift(g);
  ASSERT_EQ(watch.atBlockingRead.size(), 1u);
  EXPECT_EQ(watch.atBlockingRead[0].first, "   PAUZA " + std::string(23, ' '));
  EXPECT_EQ(watch.atBlockingRead[0].second, kTitleAttribute) << "seen without colour too";
  EXPECT_EQ(screen.textAt(11, 1, 32), blank) << "gone once the key came";
  EXPECT_EQ(g.state.clock, 262) << "the minute went on from its poll";
}

TEST_F(MainLoop, HintLineStandsOnRow24) {
  device.keysAt(5, "q");
  runShift(game);
  EXPECT_EQ(screen.textAt(1, kPromptRow, 80), kHints + std::string(22, ' '));
  EXPECT_EQ(screen.attributeAt(1, kPromptRow), kWhite);
  EXPECT_EQ(screen.textAt(1, 25, 80), std::string(80, ' '));
}

class LineSetUp : public GameFixture {
 protected:
  // A state left over from play, so the set-up has something to reset.
  void dirtyState() {
    state.penaltyPoints = 77;
    state.cell(Cell::kLmP1) = "27/3>";
    state.marker(Marker::kRmT) = PairState::kCoupled;
    state.movements.appendMovement({.from = "WP", .to = "WZ", .minutesLeft = 4, .run = "27/2"});
    state.entryIndex = 9;
    state.loopIndex = 7;
    state.exitIndex = 5;
    state.incomingDelay = -2;
  }
};

TEST_F(LineSetUp, SetUpResetsTheLine) {
  dirtyState();
  setUpLine(game);
  EXPECT_EQ(state.penaltyPoints, 0);
  for (int i = 0; i < kCellCount; ++i) {
    EXPECT_EQ(state.cells[i], static_cast<Cell>(i) == Cell::kGt ? kTechnicalCar : kBlankCell);
  }
  for (PairState marker : state.markers) EXPECT_EQ(marker, PairState::kSingle);
  EXPECT_EQ(state.movements.count(), 0);
  EXPECT_EQ(state.entryIndex, 1);
  EXPECT_EQ(state.loopIndex, 1);
  EXPECT_EQ(state.exitIndex, 1);
  EXPECT_EQ(state.incomingDelay, 0);
  EXPECT_EQ(state.entryTimetable[0].time, 266);
  EXPECT_EQ(state.loopTimetable[0], 287);
  EXPECT_EQ(state.exitTimetable[0], 304);
}

TEST_F(LineSetUp, SetUpLeavesCursorBelowTheHeadersInGreen) {
  setUpLine(game);
  EXPECT_EQ(screen.cursorColumn(), 1);
  EXPECT_EQ(screen.cursorRow(), 19);
  EXPECT_EQ(screen.attribute(), kGreen);
  // The set-up draws no cell: the cell columns hold plain yellow blanks.
  EXPECT_EQ(screen.attributeAt(11, 12), kFreeTrack);
}

// T at the title's offer runs the lessons; after them the shift follows at
// once if the player wants it, and otherwise nothing does. Another key, or
// T without the offer, starts the shift.
TEST(ProgramRun, TheLessonsFromTheTitle) {
  const struct {
    const char* name;
    bool offered;
    const char* key;
    bool wantsShift;
    int lessonsRun;
    bool shiftPlayed;
  } cases[] = {
      {"T, then a shift", true, "T", true, 1, true},
      {"t, then leaving", true, "t", false, 1, false},
      {"another key", true, "x", false, 0, true},
      {"T with nothing offered", false, "T", false, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TextScreen screen;
    ScriptedDevice device;
    Keyboard keyboard(screen, device);
    ScriptedRandom random;
    Game game{LineState{}, screen, keyboard, random};
    TitleNotice notice;
    notice.lessons = c.offered;
    device.keys(c.key);
    device.keysAt(kMinute + 1, "q");
    device.keysAt(kMinute + 1, "k");
    int lessonsRun = 0;
    int rated = 0;
    EXPECT_EQ(runProgram(
                  game, [&](const ShiftResult&) { ++rated; }, &notice,
                  [&] {
                    ++lessonsRun;
                    return c.wantsShift;
                  }),
              0);
    EXPECT_EQ(lessonsRun, c.lessonsRun);
    EXPECT_EQ(rated, c.shiftPlayed ? 1 : 0);
    EXPECT_EQ(device.scriptDone(), c.shiftPlayed);
  }
}

TEST(ProgramRun, TitleShiftRatingAndExit) {
  TextScreen screen;
  ScriptedDevice device;
  Keyboard keyboard(screen, device);
  ScriptedRandom random;
  Game game{LineState{}, screen, keyboard, random};
  game.state.shiftStarted = 1;  // cleared at the start of the run
  device.keys("k");             // the title's key
  device.keysAt(3 * kMinute + 1, "q");
  device.keysAt(3 * kMinute + 1, "k");  // the rating's key
  EXPECT_EQ(runProgram(game), 0);
  EXPECT_TRUE(device.scriptDone());
  EXPECT_EQ(game.state.clock, 264);
  EXPECT_EQ(game.state.shiftStarted, 0);
  for (int row = 1; row <= kScreenRows; ++row) {
    EXPECT_EQ(screen.textAt(1, row, 80), std::string(80, ' ')) << "row " << row;
  }
  EXPECT_EQ(screen.attributeAt(80, 25), kWhite);
}

// One tram admitted and none after it all day: the one left waiting costs its
// minutes at the end, shown on the status line before the rating reads them.
TEST(ProgramRun, TramLeftWaitingIsChargedBeforeTheRating) {
  const struct {
    const char* name;
    bool admit;
    const char* rating;
  } cases[] = {
      {"one tram admitted", true, "Jestes zwolniony"},
      {"none admitted: nothing to rate", false, "   "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TextScreen screen;
    ScriptedDevice device;
    Keyboard keyboard(screen, device);
    ScriptedRandom random;
    Game game{LineState{}, screen, keyboard, random};
    device.keys("k");  // the title's key
    if (c.admit) device.keysAt(10, " wp\rwz\r");
    device.keysAt(100 * kMinute + 1, "q");
    // Looks at the screen as the rating waits for its key.
    std::string status;
    std::string message;
    struct Watch final : ConsoleDevice {
      Watch(ScriptedDevice& d, TextScreen& s, std::string& st, std::string& m)
          : inner(d), screen(s), status(st), message(m) {}
      void present(const TextScreen&) override {}
      void ringBell() override {}
      bool isKeyWaiting() override { return inner.isKeyWaiting(); }
      std::uint32_t pollKeyboard(std::uint32_t n) override { return inner.pollKeyboard(n); }
      std::uint8_t readByte() override {
        status = screen.textAt(56, 1, 3);
        message = screen.textAt(1, kMessageRow, 20);
        return inner.readByte();
      }
      ScriptedDevice& inner;
      TextScreen& screen;
      std::string& status;
      std::string& message;
    } watch(device, screen, status, message);
    Keyboard watched(screen, watch);
    Game g{game.state, screen, watched, random};
    device.keys("k");  // the rating's key
    runProgram(g);
    const LineState& s = g.state;
    if (c.admit) {
      // 27/3 is due at 4.42 plus its delay; the shift ended at 6.01.
      const int due = s.entryTimetable[s.entryIndex - 1].time + s.incomingDelay;
      ASSERT_EQ(s.entryIndex, 2);
      EXPECT_EQ(s.clock, 361);
      EXPECT_EQ(s.penaltyPoints, s.clock - due);
      const std::string points = std::to_string(s.clock - due);
      EXPECT_EQ(status, std::string(3 - points.size(), ' ') + points);
    } else {
      EXPECT_EQ(s.penaltyPoints, 0);
      EXPECT_EQ(status, "  0");
    }
    EXPECT_EQ(message.find(c.rating), 0u) << message;
  }
}

}  // namespace
}  // namespace tramdesk

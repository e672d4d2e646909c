// Run "27/2" over the whole line in the real program, in a tmux pane: onto the
// line, over the single tracks into the loop, back, and out at WT. Every look
// at the board is taken while a prompt is open, when the clock stands still,
// and what it should show follows from the minutes the clock showed when each
// command was given. A slow or busy machine changes when things happen, never
// what is expected of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "console/text_screen.h"
#include "game_pane.h"
#include "line/board.h"
#include "line/line_state.h"
#include "platform/mono_looks.h"
#include "sgr_screen.h"
#include "tmux_session.h"

namespace tramdesk {
namespace {

// Slow enough that a look right after a command mostly sees the whole path
// still red, fast enough that the road takes well under a minute.
const char* const kMinuteSeconds = "0.5";
constexpr double kPatience = 30;  // seconds for anything expected to show up

const char* const kPositionPrompt = "Pozycja : ";
const char* const kNoSuchPlace = "Nie ma takiego miejsca ...";
const char* const kBlankCell = "     ";
constexpr int kPromptBlanks = 61;  // columns of rows 23 and 24 a prompt blanks

// Run 27/2 is the first entry: at WP at 4.26, due out of the loop at 4.47 and
// at WT at 5.04. Run 27/3 follows at 4.42 with a delay drawn at random.
constexpr int kDue = 4 * 60 + 26;
constexpr int kLoopDeparture = 4 * 60 + 47;
constexpr int kExitArrival = 5 * 60 + 4;
constexpr int kNextEntry = 4 * 60 + 42;
constexpr std::array<int, 4> kLoopDepartures = {4 * 60 + 47, 5 * 60 + 3, 5 * 60 + 19, 5 * 60 + 51};

struct Span {
  int first;
  int last;
  int row;
};

// A piece of a path, painted yellow again by the minute step that leaves its
// movement this many minutes.
struct PathPart {
  Span span;
  int freedWithLeft;
};

struct Leg {
  const char* place;
  const char* second;
  int minutes;
  std::optional<Cell> from;  // none: the entry track
  std::optional<Cell> to;    // none: off the line at WT
  std::array<PathPart, 6> path;
};

// The admission is given no earlier than the tram's due minute, so it takes
// two minutes like the rest.
constexpr Leg kRoad[] = {
    {"wp", "wz", 2, std::nullopt, Cell::kWzP1, {{{{1, 3, 12}, 1}, {{4, 4, 12}, 0}}}},
    {"wz", "lm", 2, Cell::kWzP1, Cell::kLmP1, {{{{17, 19, 11}, 1}, {{20, 20, 12}, 0}}}},
    {"lm", "rm", 7, Cell::kLmP1, Cell::kRmP1, {{{{33, 35, 11}, 1}, {{36, 36, 12}, 0}}}},
    {"rm", "hz", 4, Cell::kRmP1, Cell::kHzP1, {{{{49, 51, 11}, 1}, {{52, 52, 12}, 0}}}},
    {"hz",
     "hp",
     2,
     Cell::kHzP1,
     Cell::kHp,
     {{{{64, 64, 13}, 1}, {{65, 65, 14}, 1}, {{66, 68, 15}, 0}}}},
    {"hp",
     "hz",
     3,
     Cell::kHp,
     Cell::kHzT1,
     {{{{74, 75, 15}, 2},
       {{75, 75, 14}, 2},
       {{75, 75, 13}, 2},
       {{75, 75, 12}, 1},
       {{70, 74, 11}, 1},
       {{64, 69, 11}, 0}}}},
    {"hz", "rm", 2, Cell::kHzT1, Cell::kRmT1, {{{{49, 51, 11}, 1}, {{48, 48, 11}, 0}}}},
    {"rm", "lm", 7, Cell::kRmT1, Cell::kLmT1, {{{{33, 35, 11}, 1}, {{32, 32, 11}, 0}}}},
    {"lm", "wz", 2, Cell::kLmT1, Cell::kWzT1, {{{{17, 19, 11}, 1}, {{16, 16, 11}, 0}}}},
    {"wz", "wt", 2, Cell::kWzT1, std::nullopt, {{{{4, 4, 11}, 1}, {{1, 3, 11}, 0}}}},
};
constexpr int kAdmit = 0;
constexpr int kTurn = 5;  // out of the loop: the tram is "<27/2" from here on
constexpr int kExit = 9;
constexpr int kLegs = static_cast<int>(std::size(kRoad));

// Every track character of the board, the entry and exit signals included.
constexpr Span kTrack[] = {
    {1, 4, 11},   {16, 20, 11}, {32, 36, 11}, {48, 52, 11}, {64, 74, 11}, {1, 4, 12},
    {16, 16, 12}, {20, 20, 12}, {32, 32, 12}, {36, 36, 12}, {48, 48, 12}, {52, 52, 12},
    {64, 65, 12}, {71, 72, 12}, {75, 75, 12}, {64, 64, 13}, {75, 75, 13}, {65, 65, 14},
    {75, 75, 14}, {66, 68, 15}, {74, 75, 15},
};
constexpr Span kEntrySignal = {1, 3, 12};
constexpr int kFirstTrackRow = 11;
constexpr int kLastTrackRow = 15;

int attributeOf(const SgrCell& cell) {
  return cell.pcForeground() + 16 * cell.pcBackground();
}

// The screens the road is played on. In colour, the Polish texts are the
// same cells in every locale that asks for them or has no catalogue: C, with
// its ASCII stand-ins, and Polish first before English. Without colour, on a
// terminal that has none and for a player who asks for none.
struct Screen {
  const char* name;
  const char* term;
  const char* locale;
  const char* language;
  const char* env;
  bool mono;
};

void PrintTo(const Screen& screen, std::ostream* out) {
  *out << screen.name;
}

// Whether a cell shows as the store's `attribute` does: in colour a blank shows
// its background only; without colour no colour is sent at all.
bool shows(const SgrCell& cell, std::uint8_t attribute, bool mono) {
  const bool blank = cell.glyph.empty() || cell.glyph == " ";
  if (mono) {
    const std::uint8_t look = monoLook(attribute, blank);
    return cell.fg < 0 && cell.bg < 0 && cell.bold == ((look & kBoldLook) != 0) &&
           cell.reverse == ((look & kReverseLook) != 0) &&
           cell.underline == ((look & kUnderlineLook) != 0) &&
           cell.blink == ((look & kBlinkLook) != 0);
  }
  if (blank) return cell.pcBackground() == ((attribute >> 4) & 7);
  return attributeOf(cell) == (attribute & 0x7F);
}

std::string upper(const char* code) {
  std::string s(code);
  for (char& c : s) c = static_cast<char>(c - 'a' + 'A');
  return s;
}

std::string legName(int leg) {
  return upper(kRoad[leg].place) + "-" + upper(kRoad[leg].second);
}

// The codes as typed, one key at a time, in lower case as a player may.
std::string typed(const Leg& leg) {
  std::string keys;
  for (const char* code : {leg.place, leg.second}) {
    for (const char* c = code; *c != '\0'; ++c) keys += std::string(1, *c) + " ";
    keys += "Enter ";
  }
  keys.pop_back();
  return keys;
}

std::string clockText(int minute) {
  char text[8];
  std::snprintf(text, sizeof text, "%2d.%02d", minute / 60 % 100, minute % 60);
  return text;
}

std::string pointsText(int points) {
  const std::string n = std::to_string(points);
  return n.size() < 3 ? std::string(3 - n.size(), ' ') + n : n;
}

std::string departureLine(int minute) {
  return " " + clockText(minute) + " Gavrel Zaj.";
}

std::string penaltyMessage(int deviation) {
  return "Otrzymujesz " + std::to_string(std::abs(deviation)) + " pkt kar. za " +
         (deviation < 0 ? "zbyt wczesny odjazd tramwaju" : "opoznienie tramwaju");
}

// Text at the start of a row over what was there, as the game's messages are
// written.
void overwrite(std::string& row, const std::string& text) {
  row.replace(0, std::min(text.size(), row.size()), text.substr(0, row.size()));
}

int clockOf(const SgrScreen& screen) {
  int hours = 0;
  int minutes = 0;
  if (screen.text(70, 1, 5) != "Czas:" ||
      std::sscanf(screen.text(75, 1, 5).c_str(), "%d.%d", &hours, &minutes) != 2) {
    return -1;
  }
  return hours * 60 + minutes;
}

bool showsHints(const SgrScreen& screen) {
  return screen.text(1, 24, 58) == kHints;
}

// A prompt waiting for its first code, with nothing typed yet.
bool showsFreshPrompt(const SgrScreen& screen) {
  return screen.text(1, 24, 10) == kPositionPrompt &&
         screen.text(11, 24, kPromptBlanks - 10) == std::string(kPromptBlanks - 10, ' ');
}

// The next-arrival panel's second row as minutes of delay.
std::optional<int> panelDelay(const std::string& row) {
  int n = 0;
  if (row == "      O czasie      ") return 0;
  if (std::sscanf(row.c_str(), "  Opozniony %d min.", &n) == 1) return n;
  if (std::sscanf(row.c_str(), "  %d min. wczesniej", &n) == 1) return -n;
  return std::nullopt;
}

// The player at the pane, and what the board should show at a given minute
// after the commands given so far.
class Road {
 public:
  Road(TmuxSession& pane, bool mono) : pane_(pane), mono_(mono) {}

  void leaveTitle() {
    waitUntil([](const SgrScreen& s) { return s.text(1, 20, 22) == "  ZYCZE MILEJ ZABAWY !"; },
              "the title");
    pane_.keys("x");
    const SgrScreen shift =
        waitUntil([](const SgrScreen& s) { return showsHints(s) && clockOf(s) >= 0; }, "the shift");
    // Whatever stands in the siding at the start stays there all along, and
    // so does what its panel says.
    const Position gt = kCellPositions[static_cast<int>(Cell::kGt)];
    siding_ = shift.text(gt.column, gt.row, 5);
    sidingPanel_ = shift.text(31, 19, 20) + shift.text(31, 20, 20);
  }

  void waitForClock(int minute) {
    waitUntil([&](const SgrScreen& s) { return clockOf(s) >= minute; },
              "the clock at " + clockText(minute));
  }

  // Opens a prompt, checks the board while the clock stands still, and
  // leaves the prompt again.
  void look(const std::string& when) {
    pane_.keys("Space");
    lookAtPrompt(when);
  }

  // The leg's command, given at the prompt of a look at the tram where it
  // stands; then a look at it under way.
  void give(int leg) {
    const Leg& l = kRoad[leg];
    pane_.keys("Space");
    const int minute = expectBoardAtPrompt("before " + legName(leg));
    given_.push_back(minute);
    if (leg == kAdmit) {
      pane_.keys(typed(l));
      const SgrScreen after = waitUntil(showsHints, "the end of the admission");
      if (minute > kDue) overwrite(message_, penaltyMessage(minute - kDue));
      expectMessage(after, "after the admission");
      EXPECT_EQ(after.text(1, 19, 20), "  4.42        27/3  ");
      nextArrival_ = after.text(1, 20, 20);
      const std::optional<int> delay = panelDelay(nextArrival_);
      if (!delay) throw std::runtime_error("no delay on the panel: '" + nextArrival_ + "'");
      nextDue_ = kNextEntry + *delay;
      look("after " + legName(leg));
    } else if (leg == kTurn) {
      // A look now could come after the departure is judged and blank its
      // message: the loop departure is looked at once its message is read.
      pane_.keys(typed(l));
      waitUntil(showsHints, "the end of " + legName(leg));
    } else {
      // The look's space goes with the command, so at most one minute step
      // comes between them: the exit's judgement two minutes on is never missed.
      pane_.keys(typed(l) + " Space");
      const Position p = kCellPositions[static_cast<int>(*l.from)];
      waitUntil(
          [&](const SgrScreen& s) {
            return showsFreshPrompt(s) && s.text(p.column, p.row, 5) == kBlankCell;
          },
          "the tram leaving for " + legName(leg));
      lookAtPrompt("after " + legName(leg));
    }
  }

  // A look a minute before the tram arrives, then waits for it to stand there.
  void follow() {
    const int leg = given() - 1;
    const Leg& l = kRoad[leg];
    waitForClock(given_.back() + l.minutes - 1);
    look("a minute before the end of " + legName(leg));
    const Position p = kCellPositions[static_cast<int>(*l.to)];
    waitUntil([&](const SgrScreen& s) { return s.text(p.column, p.row, 5) == identifier(); },
              "the tram at the end of " + legName(leg));
  }

  // The minute step after the departure from the loop judges it.
  void expectLoopJudgement() {
    const int judged = given_[kTurn] + 1;
    overwrite(message_, penaltyMessage(loopDeviation()));
    const SgrScreen s = waitUntil(
        [&](const SgrScreen& s) {
          const int clock = clockOf(s);
          return clock > judged || (clock == judged && s.text(1, 23, kPromptBlanks) == message_);
        },
        "the departure judged");
    expectMessage(s, "after the departure from the loop");
    look("after the departure from the loop");
  }

  // The arrival at WT is judged, and its points are shown only after a key.
  void expectExitJudgement() {
    const int judged = given_[kExit] + kRoad[kExit].minutes;
    const int deviation = exitDeviation();
    if (deviation > 0) overwrite(message_, penaltyMessage(deviation));
    const SgrScreen s = waitUntil(
        [&](const SgrScreen& s) {
          const int clock = clockOf(s);
          return clock > judged || (clock == judged && s.text(1, 23, kPromptBlanks) == message_);
        },
        "the arrival at WT judged");
    expectMessage(s, "after the arrival at WT");
    EXPECT_EQ(s.text(56, 1, 3), pointsText(pointsShown(clockOf(s)))) << "redrawn before a key";
    look("after the arrival at WT");
    const SgrScreen end(pane_.capture(true));
    EXPECT_EQ(end.text(56, 1, 3), pointsText(pointsShown(clockOf(end)))) << "after a key";
  }

  // The delay the tram carries now: from its admission, then from the loop.
  int delay() const {
    if (given() <= kTurn) return admissionPoints();
    const int late = given_[kTurn] - kLoopDeparture;
    return late > 0 ? late : admissionPoints();
  }

 private:
  SgrScreen waitUntil(const std::function<bool(const SgrScreen&)>& ready, const std::string& what) {
    std::optional<SgrScreen> last;
    const bool shown = pane_.waitForColours(
        [&](const std::string& screen) {
          last.emplace(screen);
          return ready(*last);
        },
        kPatience);
    // Nothing after a wait that failed can be judged: the road ends here.
    if (!shown) throw std::runtime_error("no sign of " + what + " on\n" + pane_.capture());
    return *last;
  }

  void lookAtPrompt(const std::string& when) {
    const int minute = expectBoardAtPrompt(when);
    pane_.keys("Enter");
    overwrite(message_, kNoSuchPlace);
    waitUntil(showsHints, "the end of the look " + when);
    if (given() == kLegs && minute >= given_[kExit] + kRoad[kExit].minutes) {
      exitShown_ = true;
    }
  }

  // Waits for the prompt, checks the board and returns the minute it shows.
  int expectBoardAtPrompt(const std::string& when) {
    waitUntil(showsFreshPrompt, "a prompt " + when);
    const SgrScreen s(pane_.capture(true));
    message_ = std::string(kPromptBlanks, ' ');
    const int t = clockOf(s);
    SCOPED_TRACE(when + ", at " + clockText(t));
    expectBoard(s, t);
    return t;
  }

  void expectBoard(const SgrScreen& s, int t) {
    const std::optional<Cell> at = standing(t);
    for (int i = 0; i < kCellCount; ++i) {
      const Cell cell = static_cast<Cell>(i);
      const Position p = kCellPositions[i];
      const std::string expected = cell == Cell::kGt ? siding_
                                   : at == cell      ? identifier()
                                                     : kBlankCell;
      EXPECT_EQ(s.text(p.column, p.row, 5), expected) << "cell " << i;
      EXPECT_TRUE(shows(s.at(p.column, p.row), kCellAttribute, mono_)) << "cell " << i;
    }
    for (const Position& p : kMarkerPositions) {
      EXPECT_EQ(s.text(p.column, p.row, 1), " ");
      EXPECT_TRUE(shows(s.at(p.column, p.row), kCellAttribute, mono_));
    }
    // Track colours a row at a time: R light red, Y yellow, ? anything else.
    for (int row = kFirstTrackRow; row <= kLastTrackRow; ++row) {
      std::string shown(75, ' ');
      std::string expected(75, ' ');
      for (const Span& span : kTrack) {
        if (span.row != row) continue;
        for (int column = span.first; column <= span.last; ++column) {
          const SgrCell& c = s.at(column, row);
          shown[column - 1] = shows(c, kOccupiedTrack, mono_) ? 'R'
                              : shows(c, kFreeTrack, mono_)   ? 'Y'
                                                              : '?';
          expected[column - 1] = occupied(t, column, row) ? 'R' : 'Y';
        }
      }
      EXPECT_EQ(shown, expected) << "track colours of row " << row;
    }
    EXPECT_EQ(s.text(56, 1, 3), pointsText(pointsShown(t))) << "penalty points";
    expectNotice(s, t);
    const int next = given() > kTurn && t > given_[kTurn] ? 1 : 0;
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(s.text(61, 19 + i, 20), departureLine(kLoopDepartures[next + i]) + "  ");
      EXPECT_TRUE(shows(s.at(63, 19 + i), kCellAttribute, mono_));
    }
    EXPECT_EQ(s.text(31, 19, 20) + s.text(31, 20, 20), sidingPanel_);
    EXPECT_TRUE(shows(s.at(50, 20), kCellAttribute, mono_)) << "the siding's panel";
    if (given_.empty()) {
      EXPECT_EQ(s.text(1, 19, 20), "  4.26        27/2  ");
      EXPECT_EQ(s.text(1, 20, 20), "      O czasie      ");
    } else {
      EXPECT_EQ(s.text(1, 19, 20), "  4.42        27/3  ");
      EXPECT_EQ(s.text(1, 20, 20), nextArrival_) << "the panel changes only at an admission";
    }
  }

  // The approach notice of the tram due next.
  void expectNotice(const SgrScreen& s, int t) {
    const int due = dueNext();
    const std::string notice = s.text(1, 21, 20);
    if (t == due) {
      EXPECT_EQ(notice, "  Zblizyl sie do WZ ");
      EXPECT_TRUE(shows(s.at(3, 21), kLightGreen, mono_));
    } else if (t > due) {
      EXPECT_EQ(notice, "    Stoi przed WZ   ");
      EXPECT_TRUE(shows(s.at(5, 21), kLightRed, mono_));
    } else {
      EXPECT_EQ(notice, std::string(20, ' '));
    }
  }

  // Row 23 as the messages so far have left it, light red.
  void expectMessage(const SgrScreen& s, const std::string& when) {
    EXPECT_EQ(s.text(1, 23, kPromptBlanks), message_) << when;
    if (message_ != std::string(kPromptBlanks, ' ')) {
      EXPECT_TRUE(shows(s.at(1, 23), kLightRed, mono_)) << when;
    }
  }

  // Where the tram stands at minute t; none while it is under way or gone.
  std::optional<Cell> standing(int t) const {
    if (given_.empty()) return std::nullopt;
    const int leg = given() - 1;
    if (t - given_.back() < kRoad[leg].minutes) return std::nullopt;
    return kRoad[leg].to;
  }

  std::string identifier() const { return given() > kTurn ? "<27/2" : "27/2>"; }

  bool occupied(int t, int column, int row) const {
    const auto within = [&](const Span& s) {
      return s.row == row && column >= s.first && column <= s.last;
    };
    if (within(kEntrySignal) && t >= dueNext()) return true;
    if (given_.empty()) return false;
    const int leg = given() - 1;
    const int left = kRoad[leg].minutes - (t - given_.back());
    for (const PathPart& part : kRoad[leg].path) {
      if (within(part.span) && left > part.freedWithLeft) return true;
    }
    return false;
  }

  int given() const { return static_cast<int>(given_.size()); }

  int dueNext() const { return given_.empty() ? kDue : nextDue_; }

  int admissionPoints() const { return std::max(0, given_[kAdmit] - kDue); }

  // Late departures count only what they add to the delay the tram brought.
  int loopDeviation() const {
    const int late = given_[kTurn] - kLoopDeparture;
    return late > 0 ? late - admissionPoints() : late;
  }

  int exitDeviation() const {
    return given_[kExit] + kRoad[kExit].minutes - kExitArrival - delay();
  }

  // The loop's judgement redraws the points at once, the exit's not until
  // the next key.
  int pointsShown(int t) const {
    int points = given_.empty() ? 0 : admissionPoints();
    if (given() > kTurn && t > given_[kTurn]) points += std::abs(loopDeviation());
    if (exitShown_) points += std::max(0, exitDeviation());
    return points;
  }

  TmuxSession& pane_;
  bool mono_;
  std::string siding_;
  std::string sidingPanel_;
  std::vector<int> given_;  // the minute of each leg's command so far
  int nextDue_ = 0;         // of run 27/3, once its delay is on the panel
  std::string nextArrival_;
  std::string message_ = std::string(kPromptBlanks, ' ');  // row 23 as it should be
  bool exitShown_ = false;
};

class TerminalRoad : public testing::TestWithParam<Screen> {};

INSTANTIATE_TEST_SUITE_P(
    Screens, TerminalRoad,
    testing::Values(Screen{"Utf8", "tmux-256color", "C.UTF-8", "", "", false},
                    Screen{"CLocale", "tmux-256color", "C", "", "", false},
                    Screen{"PolishBeforeEnglish", "tmux-256color", "C.UTF-8", "pl:en", "", false},
                    Screen{"Vt100", "vt100", "C.UTF-8", "", "", true},
                    Screen{"NoColourAsked", "tmux-256color", "C.UTF-8", "", "NO_COLOR=1", true}),
    [](const testing::TestParamInfo<Screen>& info) { return info.param.name; });

TEST_P(TerminalRoad, RunTwoThroughTheLoopAndOut) {
  if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
  const Screen& screen = GetParam();
  TmuxSession pane(kGame + " --minute " + kMinuteSeconds + " --seed 1",
                   {.term = screen.term,
                    .locale = screen.locale,
                    .language = screen.language,
                    .env = screen.env});
  Road road(pane, screen.mono);
  road.leaveTitle();
  road.look("at the start of the shift");
  road.waitForClock(kDue);
  for (int leg = kAdmit; leg < kTurn; ++leg) {
    road.give(leg);
    road.follow();
  }
  // Two minutes later than the tram's delay allows: a late departure.
  road.waitForClock(kLoopDeparture + road.delay() + 2);
  road.give(kTurn);
  road.expectLoopJudgement();
  road.follow();
  for (int leg = kTurn + 1; leg < kExit; ++leg) {
    road.give(leg);
    road.follow();
  }
  // A minute later than the delay it took from the loop allows: late at WT.
  road.waitForClock(kExitArrival - kRoad[kExit].minutes + road.delay() + 1);
  road.give(kExit);
  road.expectExitJudgement();
}

}  // namespace
}  // namespace tramdesk

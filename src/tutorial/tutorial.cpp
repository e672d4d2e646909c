// The lessons' loop is the main loop's, with three differences: a lesson that
// does not turn on time holds the clock while nothing is under way, so keys
// are then read blocking and no poll is counted; after every key and every
// minute the lesson's step is judged on the line; and R sets the lesson up
// again. The line's rules, screens and keys are the shift's own.
#include "tutorial/tutorial.h"

#include <optional>
#include <string>

#include "commands/prompt.h"
#include "console/desk_keys.h"
#include "console/texts.h"
#include "line/board.h"
#include "line/technical_car.h"
#include "movements/minute_step.h"
#include "shift/desk_status.h"
#include "shift/explanation.h"
#include "shift/help.h"
#include "shift/log_screen.h"
#include "shift/speed.h"
#include "shift/under_way.h"
#include "timetable/departures.h"
#include "timetable/entry.h"
#include "timetable/timetables.h"
#include "tutorial/lessons.h"

namespace tramdesk {
namespace {

constexpr std::uint16_t kSpaceKey = ' ';
constexpr std::uint16_t kEnterKey = kEnter;
constexpr std::uint8_t kLessonTextAttribute = kWhite;
constexpr std::uint8_t kHintAttribute = kYellow;
constexpr std::uint8_t kPraiseAttribute = kLightGreen;
// A lesson that turns on time is played at the slowest rung, where the device has real time.
constexpr std::int64_t kLessonMinute = kMinuteRungs.front() * kNanosecondsPerMillisecond;

bool isKey(std::uint16_t key, char upper) {
  return key == static_cast<std::uint16_t>(upper) ||
         key == static_cast<std::uint16_t>(upper - 'A' + 'a');
}

// A row of the lesson's own, written whole so that nothing of an older text stays.
void writeRow(TextScreen& s, int row, std::uint8_t attribute, std::string_view text) {
  s.moveCursor(1, row);
  s.setAttribute(attribute);
  const std::string_view shown = text.substr(0, std::min<std::size_t>(text.size(), 79));
  s.write(shown);
  s.setAttribute(kWhite);
  s.write(std::string(79 - shown.size(), ' '));
}

// Lessons set up again and again may judge more trams than the day has: the
// indices stay on the day's last entry rather than run past the timetables.
void keepWithinTheDay(LineState& s) {
  for (std::uint8_t* index : {&s.entryIndex, &s.loopIndex, &s.exitIndex}) {
    if (*index > kTramsPerDay) *index = kTramsPerDay;
  }
}

class Tutor {
 public:
  explicit Tutor(Game& game) : game_(game), explanation_(true) {}

  bool run(int first) {
    TextScreen& s = game_.screen;
    LineState& state = game_.state;
    s.setBackground(kBlack);
    s.clearWindow();
    state.clock = kSetUpClock;
    setUpLine(game_);
    state.clock = kPlayStartClock;
    game_.keyboard.setPromptKey(kF1Key, [this] { showHelp(game_); });
    // + and - in the lessons are the lessons' own: the shift after them starts at the minute asked
    // for.
    const std::int64_t minute = game_.keyboard.minuteNanoseconds();
    bool going = true;
    const int count = static_cast<int>(lessons().size());
    for (int i = std::max(first, 1) - 1; going && i < count; ++i) going = playLesson(i);
    game_.keyboard.setPromptKey(0, {});
    going = going && offerShift();
    if (minute != 0) game_.keyboard.setMinuteNanoseconds(minute);
    return going;
  }

 private:
  enum class Turn { kGoOn, kDone, kQuit };

  const Lesson& lesson() const { return lessons()[static_cast<std::size_t>(lesson_)]; }
  const LessonStep& step() const { return lesson().steps[static_cast<std::size_t>(step_)]; }

  bool held() const { return !lesson().clockRuns && game_.state.movements.count() == 0; }

  void startLesson() {
    LineState& state = game_.state;
    keepWithinTheDay(state);
    lesson().setUp(state);
    step_ = 0;
    stepStart_ = state;
    TextScreen& s = game_.screen;
    drawBoard(s);
    redrawBoard(game_);
    showPenaltyPoints(game_);
    showClock(game_);
    showNextArrival(game_);
    showDepartures(game_);
    showTechnicalCar(game_);
    showApproachNotice(game_);
    explanation_.mark(state);
    drawLesson();
    clearHint();
    showKeyHints();
    // The board drawn anew has a bare status line.
    status_ = DeskStatus{};
    status_.show(game_, false);
  }

  void drawLesson() {
    TextScreen& s = game_.screen;
    s.moveCursor(1, kLessonTitleRow);
    s.setAttribute(kTitleAttribute);
    const std::string mark =
        " " + std::to_string(lesson_ + 1) + "/" + std::to_string(lessons().size()) + " ";
    s.write(mark);
    s.setAttribute(kWhite);
    const std::string title = " " + trimmed(translate(lesson().title));
    s.write(title);
    s.write(std::string(79 - mark.size() - title.size(), ' '));
    const std::vector<std::string> text = step().text(game_.state);
    for (int i = 0; i < 2; ++i) {
      writeRow(s, kLessonTextRow + i, kLessonTextAttribute,
               i < static_cast<int>(text.size()) ? trimmed(text[static_cast<std::size_t>(i)]) : "");
    }
  }

  void showHint(std::string_view first, std::string_view second, std::uint8_t attribute) {
    writeRow(game_.screen, kLessonHintRow, attribute, trimmed(std::string(first)));
    writeRow(game_.screen, kLessonHintRow + 1, attribute, trimmed(std::string(second)));
  }
  void clearHint() { showHint("", "", kWhite); }

  void showKeyHints() {
    TextScreen& s = game_.screen;
    s.moveCursor(1, kPromptRow);
    s.setAttribute(kWhite);
    s.write(translate(" SPACE - polecenie , R - od nowa , Q - wyjscie , F1 - pomoc"));
    s.endLine();
  }

  // Waits for a key after a lesson's end or a missed step; Q leaves.
  bool waitForKey() {
    showKeyHints();
    return !isKey(game_.keyboard.readKey(), 'Q');
  }

  // Judges the step on the line; moves on, or sets the lesson up again.
  Turn judge() {
    const LineState& state = game_.state;
    switch (step().check(state, stepStart_)) {
      case StepState::kPending:
        return Turn::kGoOn;
      case StepState::kMissed:
        showHint(step().missed ? step().missed(state, stepStart_) : std::string(),
                 translate("Dowolny klawisz: lekcja od nowa."), kHintAttribute);
        if (!waitForKey()) return Turn::kQuit;
        startLesson();
        return Turn::kGoOn;
      case StepState::kReached:
        break;
    }
    if (step_ + 1 < static_cast<int>(lesson().steps.size())) {
      ++step_;
      stepStart_ = state;
      drawLesson();
      clearHint();
      return Turn::kGoOn;
    }
    showHint(translate("Dobrze!"), translate("Dowolny klawisz: dalej."), kPraiseAttribute);
    return waitForKey() ? Turn::kDone : Turn::kQuit;
  }

  // One key of the main loop's; a quit, a restart or the lesson's end say so.
  // One key of the main loop's, read from the desk's table as the shift
  // reads it; a quit, or the lesson's end, says so. R is the lessons' own.
  std::optional<Turn> handleKey(std::uint16_t key) {
    LineState& state = game_.state;
    explanation_.clear(game_);
    if (isKey(key, 'R')) {
      startLesson();
      return std::nullopt;
    }
    const DeskKey* row = findDeskKey(key);
    std::optional<DeskAction> action;
    if (row != nullptr) action = row->action;
    if (action == DeskAction::pause) {
      // As in the shift: Space goes on with a command, any other key is dropped.
      status_.show(game_, true);
      action = game_.keyboard.readPausedKey() == kSpaceKey ? std::optional(DeskAction::prompt)
                                                           : std::nullopt;
    }
    bool refused = false;
    if (action) switch (*action) {
        case DeskAction::quit:
          return Turn::kQuit;
        case DeskAction::prompt: {
          const std::size_t before = state.messageLog.added;
          commandPrompt(game_);
          refused = state.messageLog.added > before && !state.messageLog.messages.empty() &&
                    !state.messageLog.messages.back().command.empty();
          if (!refused) clearHint();
          break;
        }
        case DeskAction::help:
          showHelp(game_);
          break;
        case DeskAction::log:
          showLog(game_);
          break;
        case DeskAction::underWay:
          showUnderWay(game_);
          break;
        case DeskAction::faster:
        case DeskAction::slower:
          if (game_.keyboard.minuteNanoseconds() != 0) {
            game_.keyboard.setMinuteNanoseconds(
                steppedMinute(game_.keyboard.minuteNanoseconds(), action == DeskAction::faster));
          }
          break;
        case DeskAction::pause:
          break;
      }
    showKeyHints();
    status_.show(game_, false);
    showPenaltyPoints(game_);
    showTechnicalCar(game_);
    showApproachNotice(game_);
    explanation_.explainNews(game_);
    if (refused) showHint(step().hint(state), "", kHintAttribute);
    const Turn turn = judge();
    if (turn != Turn::kGoOn) return turn;
    return std::nullopt;
  }

  bool playLesson(int index) {
    lesson_ = index;
    LineState& state = game_.state;
    Keyboard& keyboard = game_.keyboard;
    const std::int64_t minute = keyboard.minuteNanoseconds();
    const bool slowed = lesson().clockRuns && minute != 0;
    if (slowed) keyboard.setMinuteNanoseconds(kLessonMinute);
    startLesson();
    std::optional<Turn> end;
    while (!end) {
      showClock(game_);
      showKeyHints();
      status_.show(game_, false);
      std::uint32_t pollCount = 0;
      while (!end && pollCount < kPollsPerMinute) {
        if (held()) {
          end = handleKey(keyboard.readKey());
          continue;
        }
        pollCount += keyboard.pollKeyboard(kPollsPerMinute - pollCount);
        if (keyboard.isKeyWaiting()) end = handleKey(keyboard.readKey());
      }
      if (end) break;
      ++state.clock;
      keepWithinTheDay(state);
      runMinuteStep(game_);
      // Shown now: the lesson may end with this minute, and the player sees when.
      showClock(game_);
      showTechnicalCar(game_);
      showApproachNotice(game_);
      explanation_.clear(game_);
      explanation_.explainNews(game_);
      if (const Turn turn = judge(); turn != Turn::kGoOn) end = turn;
      // The day is over before the lesson: nothing more can happen on the line.
      if (!end && state.clock > kLastShownClock) end = Turn::kQuit;
    }
    if (slowed) keyboard.setMinuteNanoseconds(minute);
    return *end == Turn::kDone;
  }

  bool offerShift() {
    TextScreen& s = game_.screen;
    writeRow(s, kLessonTitleRow, kTitleAttribute, translate(" Koniec nauki "));
    writeRow(s, kLessonTextRow, kLessonTextAttribute,
             trimmed(translate("Wszystkie lekcje za Toba. Prawdziwa zmiana trwa caly dzien i "
                               "jest oceniana.")));
    writeRow(s, kLessonTextRow + 1, kLessonTextAttribute,
             trimmed(translate("Enter - prawdziwa zmiana , Q - wyjscie")));
    clearHint();
    for (;;) {
      const std::uint16_t key = game_.keyboard.readKey();
      if (key == kEnterKey) return true;
      if (isKey(key, 'Q')) return false;
    }
  }

  Game& game_;
  Explanation explanation_;
  DeskStatus status_;
  int lesson_ = 0;
  int step_ = 0;
  LineState stepStart_;
};

}  // namespace

bool runTutorial(Game& game, int first) {
  return Tutor(game).run(first);
}

}  // namespace tramdesk

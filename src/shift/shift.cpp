// The program run and the main loop. Simulated time is a count of keyboard
// polls: 12000 make a minute. The command prompt reads keys blocking, so the
// clock stands still while it is open and the minute then goes on from the
// count it had.
#include "shift/shift.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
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
#include "shift/rating.h"
#include "shift/speed.h"
#include "shift/title.h"
#include "shift/under_way.h"
#include "timetable/departures.h"
#include "timetable/entry.h"
#include "timetable/timetables.h"

namespace tramdesk {
namespace {

// The table's action for a key; none for a key the main loop only redraws after.
std::optional<DeskAction> actionOf(std::uint16_t key) {
  const DeskKey* row = findDeskKey(key);
  if (row == nullptr) return std::nullopt;
  return row->action;
}

void showKeyHints(Game& game) {
  game.screen.moveCursor(1, kPromptRow);
  game.screen.setAttribute(kWhite);
  game.screen.write(game.keyboard.desk() == Desk::player
                        ? translate(" SPACE - wprowadzenie polecenia , Q - wyjscie , F1 - pomoc")
                        // TRANSLATORS: row 24 of a demo; at most 61 columns.
                        : translate(" SPACE - przejecie pulpitu , Q - wyjscie , F1 - pomoc"));
  game.screen.endLine();
}

}  // namespace

void startShift(Game& game) {
  game.state.clock = kSetUpClock;
  setUpLine(game);
  showPenaltyPoints(game);
  showClock(game);
  redrawBoard(game);
  showNextArrival(game);
  showDepartures(game);
  showTechnicalCar(game);
}

void runShift(Game& game) {
  LineState& state = game.state;
  state.clock = kPlayStartClock;
  std::optional<DeskAction> lastAction;
  DeskStatus status;
  Desk shownDesk = game.keyboard.desk();
  const auto quitting = [&] { return lastAction == DeskAction::quit; };
  Explanation explanation(game.explain);
  explanation.mark(state);
  // Where a newcomer forgets a code; ? stays a character there.
  game.keyboard.setPromptKey(kF1Key, [&game] { showHelp(game); });
  for (;;) {
    showClock(game);
    showKeyHints(game);
    status.show(game, false);
    std::uint32_t pollCount = 0;
    for (;;) {
      // Idle polls are counted in batches; the poll that finds a key is one of them.
      pollCount += game.keyboard.pollKeyboard(kPollsPerMinute - pollCount);
      // Keys that ran out (a journal checked to its end) end the run here.
      if (game.keyboard.keysEnded()) {
        game.keyboard.setPromptKey(0, {});
        return;
      }
      if (game.keyboard.isKeyWaiting()) {
        lastAction = actionOf(game.keyboard.readKey());
        explanation.clear(game);
        // Taken over: no watched game's mark over the player's prompt.
        if (game.keyboard.desk() != shownDesk) {
          shownDesk = game.keyboard.desk();
          status.show(game, false);
        }
        if (lastAction == DeskAction::pause) {
          // The minute goes on from its poll. Space goes on with a command,
          // as in the main loop; any other key is dropped, so a Q quits none.
          status.show(game, true);
          lastAction = game.keyboard.readPausedKey() == ' ' ? std::optional(DeskAction::prompt)
                                                            : std::nullopt;
          if (game.keyboard.desk() != shownDesk) shownDesk = game.keyboard.desk();
          if (lastAction) status.show(game, false);
        }
        if (lastAction) switch (*lastAction) {
            case DeskAction::prompt:
              commandPrompt(game);
              break;
            case DeskAction::help:
              showHelp(game);
              break;
            case DeskAction::log:
              showLog(game);
              break;
            case DeskAction::underWay:
              showUnderWay(game);
              break;
            case DeskAction::faster:
            case DeskAction::slower:
              if (game.keyboard.minuteNanoseconds() != 0) {
                game.keyboard.setMinuteNanoseconds(steppedMinute(game.keyboard.minuteNanoseconds(),
                                                                 lastAction == DeskAction::faster));
              }
              break;
            case DeskAction::quit:
            case DeskAction::pause:
              break;
          }
        showKeyHints(game);
        status.show(game, false);
        showPenaltyPoints(game);
        showTechnicalCar(game);
        showApproachNotice(game);
        explanation.explainNews(game);
      }
      if (pollCount >= kPollsPerMinute || quitting()) break;
    }
    explanation.clear(game);
    // Quitting still takes one more minute step.
    ++state.clock;
    runMinuteStep(game);
    showTechnicalCar(game);
    showApproachNotice(game);
    explanation.explainNews(game);
    if (quitting() || state.clock > kLastShownClock) break;
  }
  game.keyboard.setPromptKey(0, {});
}

int runProgram(Game& game, const RatingHook& keep, const TitleNotice* notice,
               const LessonsRun& lessons) {
  game.screen.setBackground(kBlack);
  game.screen.clearWindow();
  game.state.shiftStarted = 0;
  const std::uint16_t key = showTitle(game, notice);
  if (notice != nullptr && notice->lessons && lessons &&
      (key == kLessonsKey || key == kLessonsKeyLower) && !lessons()) {
    // Left from the lessons: no shift, and the screen left as the rating leaves it.
    game.screen.setAttribute(kWhite);
    game.screen.clearWindow();
    return 0;
  }
  startShift(game);
  runShift(game);
  // Nothing to rate in a run whose keys ran out.
  if (game.keyboard.keysEnded()) return 0;
  if (chargeWaitingTram(game.state)) showPenaltyPoints(game);
  showRating(game, keep);
  return 0;
}

}  // namespace tramdesk

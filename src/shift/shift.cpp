// The program run and the main loop. Simulated time is a count of keyboard
// polls: 12000 make a minute. The command prompt reads keys blocking, so the
// clock stands still while it is open and the minute then goes on from the
// count it had.
#include "shift/shift.h"

#include "commands/prompt.h"
#include "console/texts.h"
#include "line/board.h"
#include "line/technical_car.h"
#include "movements/minute_step.h"
#include "shift/help.h"
#include "shift/rating.h"
#include "shift/title.h"
#include "timetable/departures.h"
#include "timetable/entry.h"
#include "timetable/timetables.h"

namespace tramdesk {
namespace {

constexpr std::uint16_t kSpaceKey = 32;
constexpr std::uint16_t kQuitKey = 'Q';
constexpr std::uint16_t kQuitKeyLower = 'q';

bool isQuit(std::uint16_t key) {
  return key == kQuitKey || key == kQuitKeyLower;
}

void showKeyHints(Game& game) {
  game.screen.moveCursor(1, kPromptRow);
  game.screen.setAttribute(kWhite);
  game.screen.write(translate(" SPACE - wprowadzenie polecenia , Q - wyjscie , F1 - pomoc"));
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
  std::uint16_t lastKey = 0;
  for (;;) {
    showClock(game);
    showKeyHints(game);
    std::uint32_t pollCount = 0;
    for (;;) {
      // Idle polls are counted in batches; the poll that finds a key is one of them.
      pollCount += game.keyboard.pollKeyboard(kPollsPerMinute - pollCount);
      if (game.keyboard.isKeyWaiting()) {
        lastKey = game.keyboard.readKey();
        if (lastKey == kSpaceKey) {
          commandPrompt(game);
        } else if (isHelpKey(lastKey)) {
          showHelp(game);
        }
        showKeyHints(game);
        showPenaltyPoints(game);
        showTechnicalCar(game);
        showApproachNotice(game);
      }
      if (pollCount >= kPollsPerMinute || isQuit(lastKey)) break;
    }
    // Quitting still takes one more minute step.
    ++state.clock;
    runMinuteStep(game);
    showTechnicalCar(game);
    showApproachNotice(game);
    if (isQuit(lastKey) || state.clock > kLastShownClock) return;
  }
}

int runProgram(Game& game, const RatingHook& keep, const ResumeOffer* offer) {
  game.screen.setBackground(kBlack);
  game.screen.clearWindow();
  game.state.shiftStarted = 0;
  showTitle(game, offer);
  startShift(game);
  runShift(game);
  if (chargeWaitingTram(game.state)) showPenaltyPoints(game);
  showRating(game, keep);
  return 0;
}

}  // namespace tramdesk

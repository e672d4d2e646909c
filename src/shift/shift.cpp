// The program run and the main loop. Simulated time is a count of keyboard
// polls: 12000 make a minute. The command prompt reads keys blocking, so the
// clock stands still while it is open and the minute then goes on from the
// count it had.
#include "shift/shift.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "commands/prompt.h"
#include "console/texts.h"
#include "line/board.h"
#include "line/technical_car.h"
#include "movements/minute_step.h"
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

constexpr std::uint16_t kSpaceKey = 32;
constexpr std::uint16_t kQuitKey = 'Q';
constexpr std::uint16_t kQuitKeyLower = 'q';
constexpr std::uint16_t kPauseKey = 'P';
constexpr std::uint16_t kPauseKeyLower = 'p';
constexpr std::uint16_t kFasterKey = '+';
constexpr std::uint16_t kSlowerKey = '-';

// The status line's free columns, between the game's name and the points:
// a notice of who has the desk or that the clock is held, and the speed.
constexpr int kDeskNoticeColumn = 13;
constexpr int kDeskNoticeWidth = 7;
constexpr int kSpeedColumn = 27;
constexpr int kSpeedWidth = 15;
// Shown as the game's name is, so that it stands out without colour too.
constexpr std::uint8_t kDeskNoticeAttribute = kTitleAttribute;

bool isQuit(std::uint16_t key) {
  return key == kQuitKey || key == kQuitKeyLower;
}

void showKeyHints(Game& game) {
  game.screen.moveCursor(1, kPromptRow);
  game.screen.setAttribute(kWhite);
  game.screen.write(game.keyboard.playerAtDesk()
                        ? translate(" SPACE - wprowadzenie polecenia , Q - wyjscie , F1 - pomoc")
                        // TRANSLATORS: row 24 of a demo; at most 61 columns.
                        : translate(" SPACE - przejecie pulpitu , Q - wyjscie , F1 - pomoc"));
  game.screen.endLine();
}

// The free columns of the status line. A field is written only when what it
// says changes, so a game that never shows one leaves the line as it was.
class DeskStatus {
 public:
  void show(Game& game, bool paused) {
    std::string notice;
    if (paused) {
      notice = translate(" PAUZA ");
    } else if (!game.keyboard.playerAtDesk()) {
      notice = translate(" DEMO  ");
    }
    const std::int64_t minute = game.keyboard.minuteNanoseconds();
    std::string speed;
    if (minute != 0 && minute != kPlainMinute) {
      // TRANSLATORS: the real seconds a minute of the game lasts; at most 15 columns.
      speed = translateFormat("minuta: %s s", {secondsText(minute)});
    }
    write(game, kDeskNoticeColumn, kDeskNoticeWidth, kDeskNoticeAttribute, notice, notice_);
    write(game, kSpeedColumn, kSpeedWidth, kWhite, speed, speed_);
  }

 private:
  static void write(Game& game, int column, int width, std::uint8_t attribute,
                    const std::string& text, std::string& shown) {
    if (text == shown) return;
    shown = text;
    TextScreen& s = game.screen;
    s.moveCursor(column, kStatusRow);
    s.setAttribute(text.empty() ? kWhite : attribute);
    s.write(text.substr(0, static_cast<std::size_t>(width)));
    s.setAttribute(kWhite);
    s.write(std::string(static_cast<std::size_t>(width) - std::min<std::size_t>(text.size(), width),
                        ' '));
  }

  std::string notice_;
  std::string speed_;
};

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
  DeskStatus status;
  bool atDesk = game.keyboard.playerAtDesk();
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
      if (game.keyboard.isKeyWaiting()) {
        lastKey = game.keyboard.readKey();
        explanation.clear(game);
        if (!atDesk && game.keyboard.playerAtDesk()) {
          atDesk = true;
          state.deskTakenAt = state.clock;
          // The player's from this key on: no DEMO over the player's prompt.
          status.show(game, false);
        }
        if (lastKey == kSpaceKey) {
          commandPrompt(game);
        } else if (isHelpKey(lastKey)) {
          showHelp(game);
        } else if (lastKey == kLogKey) {
          showLog(game);
        } else if (lastKey == kUnderWayKey) {
          showUnderWay(game);
        } else if (lastKey == kPauseKey || lastKey == kPauseKeyLower) {
          // Any key goes on and is dropped; the minute goes on from its poll.
          status.show(game, true);
          game.keyboard.readKey();
        } else if ((lastKey == kFasterKey || lastKey == kSlowerKey) &&
                   game.keyboard.minuteNanoseconds() != 0) {
          game.keyboard.setMinuteNanoseconds(
              steppedMinute(game.keyboard.minuteNanoseconds(), lastKey == kFasterKey));
        }
        showKeyHints(game);
        status.show(game, false);
        showPenaltyPoints(game);
        showTechnicalCar(game);
        showApproachNotice(game);
        explanation.explainNews(game);
      }
      if (pollCount >= kPollsPerMinute || isQuit(lastKey)) break;
    }
    explanation.clear(game);
    // Quitting still takes one more minute step.
    ++state.clock;
    runMinuteStep(game);
    showTechnicalCar(game);
    showApproachNotice(game);
    explanation.explainNews(game);
    if (isQuit(lastKey) || state.clock > kLastShownClock) break;
  }
  game.keyboard.setPromptKey(0, {});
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

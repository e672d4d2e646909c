// The status line values, white on black next to the labels the board draws.
#include "shift/status.h"

#include "line/board.h"
#include "line/minute_of_day.h"

namespace tramdesk {

void showPenaltyPoints(Game& game) {
  TextScreen& s = game.screen;
  s.setTextColour(kWhite);
  s.setBackground(kBlack);
  s.moveCursor(kPointsColumn, kStatusRow);
  s.writeInt(game.state.penaltyPoints, 3);
}

void showClock(Game& game) {
  TextScreen& s = game.screen;
  s.setTextColour(kWhite);
  s.setBackground(kBlack);
  s.moveCursor(kClockColumn, kStatusRow);
  writeMinuteOfDay(s, game.state.clock);
}

}  // namespace tramdesk

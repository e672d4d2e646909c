// The command prompt: the codes are typed on row 24, its messages go to row 23.
// It reads keys blocking, so the clock stands still while it is open.
#include "commands/prompt.h"

#include <string>

#include "commands/refusal.h"
#include "commands/routes.h"
#include "console/texts.h"
#include "line/board.h"

namespace tramdesk {
namespace {

constexpr int kPromptWidth = 61;

}  // namespace

void commandPrompt(Game& game) {
  TextScreen& screen = game.screen;
  const std::string blanks(kPromptWidth, ' ');
  screen.moveCursor(1, kMessageRow);
  screen.setBackground(kBlack);
  screen.write(blanks);
  screen.endLine();
  screen.write(blanks);
  screen.endLine();

  screen.moveCursor(1, kPromptRow);
  screen.setTextColour(kWhite);
  // TRANSLATORS: the player types the place code right after this field.
  screen.write(translate("Pozycja : "));
  const std::string place = game.keyboard.readCode();
  game.state.messageLog.command = place;
  if (!isPlaceCode(place)) {
    startMessage(screen);
    screen.write(translate(kNoSuchPlaceMessage));
    logRefusal(game, reason::kNoSuchPlace, {placeCodes()});
    return;
  }

  // Blanks the whole prompt row and leaves the row below it alone.
  screen.moveCursor(1, kPromptRow);
  screen.deleteLine();
  screen.insertLine();
  // TRANSLATORS: the destination or marker code is typed right after this field.
  screen.write(translate("Ruch : "));
  const std::string code = game.keyboard.readCode();
  game.state.messageLog.command = place + " " + code;
  if (const Route* route = findRoute(place, code)) {
    route->handler(game);
  } else {
    showRefusal(game, reason::kNoSuchCommand, {place, secondCodesOf(place)});
  }
}

}  // namespace tramdesk

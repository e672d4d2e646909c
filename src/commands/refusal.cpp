#include "commands/refusal.h"

#include "line/board.h"

namespace tramdesk {

void showRefusal(Game& game) {
  game.screen.moveCursor(1, kMessageRow);
  game.screen.setTextColour(kLightRed);
  game.screen.write("To nie jest mozliwe");
  game.screen.endLine();
}

}  // namespace tramdesk

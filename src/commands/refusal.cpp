#include "commands/refusal.h"

#include "line/board.h"

namespace tramdesk {

void showRefusal(Game& game) {
  showMessage(game.screen, "To nie jest mozliwe");
}

}  // namespace tramdesk

#include "commands/refusal.h"

#include "line/board.h"

namespace tramdesk {

void showRefusal(Game& game) {
  showMessage(game.screen, translate(kRefusalMessage));
}

}  // namespace tramdesk

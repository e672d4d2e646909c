// The one refusal every command shares: which test failed is never told.
#pragma once

#include "line/game.h"

namespace tramdesk {

// "To nie jest mozliwe" on the message row.
void showRefusal(Game& game);

}  // namespace tramdesk

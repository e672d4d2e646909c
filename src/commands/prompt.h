// The command prompt on row 24 and the one refusal every command shares.
#pragma once

#include "line/game.h"

namespace tramdesk {

// Reads a place code and a second code and runs the one command they name.
void commandPrompt(Game& game);
// "To nie jest mozliwe" on the message row.
void showRefusal(Game& game);

}  // namespace tramdesk

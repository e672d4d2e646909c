// The command prompt on row 24.
#pragma once

#include "line/game.h"

namespace tramdesk {

// Reads a place code and a second code and runs the one command they name.
void commandPrompt(Game& game);

}  // namespace tramdesk

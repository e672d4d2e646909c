// The panel under "Woz techniczny:": where the technical car is.
#pragma once

#include "line/game.h"

namespace tramdesk {

// " Stoi w WZ" while it stands in a cell, " Jedzie HP-GT" while a movement
// carries it, " Poza linia" once it has left the line at WT.
void showTechnicalCar(Game& game);

}  // namespace tramdesk

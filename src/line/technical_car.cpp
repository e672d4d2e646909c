// The car's panel: the place of the cell it stands in, the movement it is
// on, or nothing of the line at all; written from the panel's first column.
#include "line/technical_car.h"

#include <string_view>

#include "console/texts.h"
#include "line/board.h"

namespace tramdesk {
namespace {

void writeWhereItIs(TextScreen& s, const LineState& state) {
  for (int i = 0; i < kCellCount; ++i) {
    if (isTechnicalCar(state.cells[i])) {
      s.write(translateFormat(" Stoi w %s", {placeOf(static_cast<Cell>(i))}));
      return;
    }
  }
  // Movements are numbered from 1, unlike the cells, and the car may be either of a movement's two
  // runs.
  for (int i = 1; i <= state.movements.count(); ++i) {
    const Movement& m = state.movements.at(i);
    if (isTechnicalCar(m.run) || isTechnicalCar(m.run2)) {
      s.write(translateFormat(" Jedzie %s-%s", {m.from.view(), m.to.view()}));
      return;
    }
  }
  s.write(translate(" Poza linia"));
}

}  // namespace

void showTechnicalCar(Game& game) {
  TextScreen& s = game.screen;
  openPanel(s, kTechnicalCarPanel);
  s.moveCursor(1, 1);
  writeWhereItIs(s, game.state);
  closePanel(s);
}

}  // namespace tramdesk

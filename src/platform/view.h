// Which rows of the 80x25 store the terminal shows. Rows are store rows,
// 1-based, as in the rest of the game; lines are the terminal's, 0-based.
#pragma once

#include <string>

namespace tramdesk {

inline constexpr int kLeastRows = 24;
// Blank on every screen of the game: the one a terminal a row short leaves out.
inline constexpr int kDroppedRow = 3;

struct View {
  bool fits = true;   // false: the terminal only shows the size message
  int hiddenRow = 0;  // the store row left out, 0 if none

  // The terminal line store row `row` is on, -1 if it is not shown.
  int lineOf(int row) const;
};

View chooseView(int lines, int columns);

std::string sizeMessage(int columns, int lines);

}  // namespace tramdesk

// Which rows of the 80x25 store the terminal shows. Rows are store rows,
// 1-based, as in the rest of the game.
#pragma once

#include <string>

namespace tramdesk {

inline constexpr int kLeastRows = 24;

struct View {
  bool fits;     // false: the terminal only shows the size message
  int firstRow;  // the store row on the terminal's top line
};

// A terminal one row short drops row 25 while it is blank, else row 1.
View chooseView(int lines, int columns, bool lastRowBlank);

std::string sizeMessage(int columns, int lines);

}  // namespace tramdesk

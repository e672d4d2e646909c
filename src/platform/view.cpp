// The view rules for terminals of other sizes than 80x25.
#include "platform/view.h"

#include <string>

#include "console/text_screen.h"
#include "console/texts.h"

namespace tramdesk {

int View::lineOf(int row) const {
  if (hiddenRow == 0 || row < hiddenRow) return row - 1;
  if (row == hiddenRow) return -1;
  return row - 2;
}

View chooseView(int lines, int columns) {
  if (columns < kScreenColumns || lines < kLeastRows) return {false, 0};
  if (lines >= kScreenRows) return {true, 0};
  // Only a height of 24 gets here, so leaving out one row is enough.
  return {true, kDroppedRow};
}

// Width comes first, the reverse of chooseView.
std::string sizeMessage(int columns, int lines) {
  return translateFormat("Za male okno: potrzeba 80x24, jest %dx%d", {columns, lines});
}

}  // namespace tramdesk

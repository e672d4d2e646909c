// The view rules for terminals of other sizes than 80x25.
#include "platform/view.h"

#include "console/text_screen.h"
#include "console/texts.h"

namespace tramdesk {

View chooseView(int lines, int columns, bool lastRowBlank) {
  if (columns < kScreenColumns || lines < kLeastRows) return {false, 1};
  if (lines >= kScreenRows || lastRowBlank) return {true, 1};
  return {true, 2};
}

std::string sizeMessage(int columns, int lines) {
  return translateFormat("Za male okno: potrzeba 80x24, jest %dx%d", {columns, lines});
}

}  // namespace tramdesk

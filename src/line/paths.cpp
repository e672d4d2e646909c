// The painting of the paths; the paths themselves are rows of the movement table.
#include "line/paths.h"

namespace tramdesk {

// Compares the whole attribute byte, so a blinking yellow character counts as taken; with no spans
// at all the answer is true.
bool isFree(const TextScreen& screen, const Spans& spans) {
  for (const Span& s : spans) {
    for (int column = s.first; column <= s.last; ++column) {
      if (screen.attributeAt(column, s.row) != kFreeTrack) return false;
    }
  }
  return true;
}

// Makes no isFree test of its own, so a command has to ask before it paints.
void paintOccupied(TextScreen& screen, const Spans& spans) {
  for (const Span& s : spans) screen.markOccupiedSpan(s.first, s.last, s.row);
}

void paintFree(TextScreen& screen, const Spans& spans) {
  for (const Span& s : spans) screen.markFreeSpan(s.first, s.last, s.row);
}

}  // namespace tramdesk

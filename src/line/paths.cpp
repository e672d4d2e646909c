// The painting of the paths; the paths themselves are rows of the movement table.
#include "line/paths.h"

#include <optional>

#include "line/movement_table.h"

namespace tramdesk {

const Path* findPath(const PlaceCode& from, const PlaceCode& to) {
  const std::optional<MovementKind> kind = findMovementKind(from.view(), to.view());
  if (!kind || isJoining(movementRow(*kind))) return nullptr;
  return &*movementRow(*kind).path;
}

bool isFree(const TextScreen& screen, const Spans& spans) {
  for (const Span& s : spans) {
    for (int column = s.first; column <= s.last; ++column) {
      if (screen.attributeAt(column, s.row) != kFreeTrack) return false;
    }
  }
  return true;
}

void paintOccupied(TextScreen& screen, const Spans& spans) {
  for (const Span& s : spans) screen.markOccupiedSpan(s.first, s.last, s.row);
}

void paintFree(TextScreen& screen, const Spans& spans) {
  for (const Span& s : spans) screen.markFreeSpan(s.first, s.last, s.row);
}

}  // namespace tramdesk

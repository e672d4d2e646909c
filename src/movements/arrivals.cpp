// The arrival rule, and the cells once every movement has arrived.
#include "movements/arrivals.h"

#include <optional>

namespace tramdesk {

// Turns a movement's two codes into the cells it will fill, and plays a whole movement list onto a
// copy of the cells, so that a caller can test for room without touching the state.
std::optional<Destination> destinationOf(const Movement& movement) {
  const std::optional<MovementKind> kind =
      findMovementKind(movement.from.view(), movement.to.view());
  if (!kind) return std::nullopt;
  return destinationOf(movementRow(*kind));
}

void placeArrival(Cells& cells, const Destination& destination, const Movement& movement) {
  RunText& front = cells[static_cast<int>(destination.front)];
  // Without a back cell the arrival replaces whatever stands there, and the run2 of a pair is
  // dropped.
  if (!destination.back) {
    front = movement.run;
    return;
  }
  RunText& back = cells[static_cast<int>(*destination.back)];
  if (movement.pairState != PairState::kSingle) {
    front = movement.run;
    back = movement.run2;
  } else if (front == kBlankCell) {
    front = movement.run;
  } else {
    back = movement.run;
  }
}

bool CellSet::allBlankIn(const Cells& cells) const {
  for (int i = 0; i < kCellCount; ++i) {
    if ((bits_ >> i & 1u) != 0 && cells[i] != kBlankCell) return false;
  }
  return true;
}

Cells cellsAfterArrivals(const LineState& state) {
  Cells cells = state.cells;
  // List order matters: of two single trams bound for a blank LM track, the first takes kLmP1 and
  // the second kLmP2.
  for (int i = 1; i <= state.movements.count(); ++i) {
    const Movement& m = state.movements.at(i);
    if (const auto destination = destinationOf(m)) placeArrival(cells, *destination, m);
  }
  return cells;
}

}  // namespace tramdesk

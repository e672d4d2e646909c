// The destinations of the movements, for the arrival rule and the room tests.
#include "movements/arrivals.h"

#include <string_view>

namespace tramdesk {
namespace {

// One row per kind of movement that carries a tram: from, to, the cells it fills.
struct Arrival {
  std::string_view from;
  std::string_view to;
  Destination destination;
};

constexpr Arrival kArrivals[] = {
    {"WP", "WZ", {Cell::kWzP1, Cell::kWzP2}}, {"LM", "WZ", {Cell::kWzT1, Cell::kWzT2}},
    {"WZ", "LM", {Cell::kLmP1, Cell::kLmP2}}, {"RM", "LM", {Cell::kLmT1, Cell::kLmT2}},
    {"LM", "RM", {Cell::kRmP1, Cell::kRmP2}}, {"HZ", "RM", {Cell::kRmT1, Cell::kRmT2}},
    {"RM", "HZ", {Cell::kHzP1, Cell::kHzP2}}, {"HP", "HZ", {Cell::kHzT1, Cell::kHzT2}},
    {"HZ", "HP", {Cell::kHp, std::nullopt}},  {"GT", "HP", {Cell::kHp, std::nullopt}},
    {"HZ", "GT", {Cell::kGt, std::nullopt}},  {"HP", "GT", {Cell::kGt, std::nullopt}},
};

}  // namespace

std::optional<Destination> destinationOf(const Movement& movement) {
  for (const Arrival& a : kArrivals) {
    if (movement.from == a.from && movement.to == a.to) return a.destination;
  }
  return std::nullopt;
}

void placeArrival(Cells& cells, const Destination& destination, const Movement& movement) {
  RunText& front = cells[static_cast<int>(destination.front)];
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
  for (int i = 1; i <= state.movements.count(); ++i) {
    const Movement& m = state.movements.at(i);
    if (const auto destination = destinationOf(m)) placeArrival(cells, *destination, m);
  }
  return cells;
}

}  // namespace tramdesk

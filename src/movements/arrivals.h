// Where the trams under way will stand once they arrive. Commands use it to
// make their room tests a second time with every movement counted as arrived,
// so that no arrival can ever land on a tram already standing there.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>

#include "line/line_state.h"
#include "line/movement_table.h"

namespace tramdesk {

using Cells = std::array<RunText, kCellCount>;

// Cells a command needs empty beyond those its first move tests, as when a
// through move needs room at the place after next.
class CellSet {
 public:
  constexpr CellSet() = default;
  constexpr CellSet(std::initializer_list<Cell> cells) {
    for (Cell c : cells) add(c);
  }
  constexpr void add(Cell c) { bits_ |= 1u << static_cast<int>(c); }
  bool allBlankIn(const Cells& cells) const;

 private:
  std::uint32_t bits_ = 0;
};

// The place and track a movement fills on arrival at its current `to`, from
// its row; nothing for the exit, couplings and codes that name no
// destination.
std::optional<Destination> destinationOf(const Movement& movement);

// The arrival rule on a cell array: a pair fills front and back, a single tram
// the front cell if blank, else the back cell; single cells take any arrival.
void placeArrival(Cells& cells, const Destination& destination, const Movement& movement);

// The cells as they will be once every movement under way has arrived, in
// list order.
Cells cellsAfterArrivals(const LineState& state);

}  // namespace tramdesk

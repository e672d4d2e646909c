// Everything under way on the line: trams and pairs between two places, and
// couplings. At most nine movements, oldest first; positions are 1-based.
#pragma once

#include <array>
#include <cstdint>

#include "line/pair_state.h"
#include "line/short_text.h"

namespace tramdesk {

// Built with designated initialisers: what is left out is a single tram, no
// second tram and no going on.
struct Movement {
  PlaceCode from;
  PlaceCode to;  // a place, or "CP"/"CT" for a coupling at `from`
  std::uint8_t minutesLeft = 0;
  PairState pairState = PairState::kSingle;
  RunText run{};              // empty on a coupling
  RunText run2 = kBlankCell;  // the second tram of a pair
  bool through = false;       // continues as its next leg on arrival

  bool operator==(const Movement&) const = default;
};

class MovementList {
 public:
  static constexpr int kCapacity = 9;

  // Appends nothing and returns false when the list is full, in every build:
  // the command is then refused.
  bool appendMovement(const Movement& movement);
  void removeMovement(int position);
  // Clears `through` on every movement going exactly from `from` to `to`.
  void cancelThrough(PlaceCode from, PlaceCode to);
  void clearMovements() { count_ = 0; }

  int count() const { return count_; }
  bool isFull() const { return count_ >= kCapacity; }
  Movement& at(int position);
  const Movement& at(int position) const;
  Movement& last() { return at(count_); }

  // Only the positions in use take part.
  bool operator==(const MovementList& other) const;

 private:
  std::array<Movement, kCapacity> items_{};
  std::uint8_t count_ = 0;
};

}  // namespace tramdesk

// Everything under way on the line: trams and pairs between two places, and
// joining operations. At most nine movements, oldest first; positions are 1-based.
#pragma once

#include <array>
#include <cstdint>

#include "line/short_text.h"

namespace tramdesk {

struct Movement {
  PlaceCode from;
  PlaceCode to;  // a place, or "CP"/"CT" for a joining operation at `from`
  std::uint8_t minutesLeft = 0;
  std::uint8_t pairState = 0;  // 0 single, 1 paired, 3 joined, 2 joining operation
  RunText run;
  RunText run2;
  std::uint8_t through = 0;  // 1: continues as its next leg on arrival

  bool operator==(const Movement&) const = default;
};

class MovementList {
 public:
  static constexpr int kCapacity = 9;

  // The caller makes sure there is room (see isFull).
  void appendMovement(PlaceCode from, PlaceCode to, std::uint8_t minutesLeft, std::uint8_t through,
                      RunText run, std::uint8_t pairState, RunText run2);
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

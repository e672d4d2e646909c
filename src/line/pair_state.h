// How trams stand together on one track, as a pair marker shows it and a
// movement carries it.
#pragma once

#include <cstdint>

namespace tramdesk {

enum class PairState : std::uint8_t {
  kSingle,    // a clear marker; a movement of one tram
  kPaired,    // sent on together, parted again on arrival
  kCoupling,  // a coupling under way; the movement is the coupling itself
  kCoupled,   // coupled: they go on as one
};

}  // namespace tramdesk

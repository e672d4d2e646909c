// The pair marker commands: two trams standing together on one track are
// paired (NP, NT), parted (UP, UT) or coupled (CP, CT). Coupling takes a
// minute: the command appends the coupling's movement and marks the track as
// being coupled, and the minute step completes it.
#pragma once

#include <cstdint>

#include "line/game.h"

namespace tramdesk {

enum class MarkerAction : std::uint8_t { kPair, kUnpair, kCouple };

// Acts only where the back cell of the marker's track holds a tram and no
// coupling is under way there. Returns whether it was carried out.
bool runMarkerCommand(Game& game, Marker marker, MarkerAction action);

// One handler per place, track and action, for the routing table.
template <Marker M, MarkerAction A>
bool markerCommand(Game& game) {
  return runMarkerCommand(game, M, A);
}

}  // namespace tramdesk

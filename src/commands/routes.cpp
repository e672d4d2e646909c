// The routing table, one row per command.
#include "commands/routes.h"

#include <string_view>

#include "commands/admission.h"
#include "commands/markers.h"
#include "commands/moves.h"
#include "commands/through.h"

namespace tramdesk {
namespace {

using enum MovementKind;
using enum MarkerAction;

// Every route takes its codes from its movement's row, or from the track a
// marker command acts on, so the routing and the line cannot disagree.
template <MovementKind K>
constexpr Route routeOf(bool (*handler)(Game&)) {
  return {movementRow(K).from, movementRow(K).to, handler};
}
template <MovementKind K>
constexpr Route sectionRoute() {
  return routeOf<K>(sectionCommand<K>);
}
template <MovementKind K>
constexpr Route singleRoute() {
  return routeOf<K>(singleCommand<K>);
}
// Typed as the place of the first leg and the destination of the second.
template <MovementKind First>
constexpr Route throughRoute() {
  return {movementRow(First).from, secondLegOf(First).to, throughCommand<First>};
}
// The first letter of pairing's and parting's codes; the second is the
// track's name.
constexpr char letterOf(MarkerAction action) {
  return action == kPair ? 'N' : 'U';
}
// A coupling's codes are those of its row.
template <MarkerAction A, Marker M>
constexpr Route markerRoute() {
  if constexpr (A == kCouple) {
    return {couplingOf(M)->from, couplingOf(M)->to, markerCommand<M, A>};
  } else {
    return {trackOf(M).place, kTrackCode<letterOf(A), M>, markerCommand<M, A>};
  }
}

// One row per command: place code, second code, handler.
// clang-format off
constexpr Route kRoutes[] = {
    routeOf<kWpToWz>(admit),
    throughRoute<kWpToWz>(),
    sectionRoute<kWzToLm>(),
    singleRoute<kWzToWt>(),
    throughRoute<kWzToLm>(),
    markerRoute<kCouple, Marker::kWzP>(),
    markerRoute<kPair, Marker::kWzP>(),
    markerRoute<kUnpair, Marker::kWzP>(),
    markerRoute<kUnpair, Marker::kWzT>(),
    sectionRoute<kLmToRm>(),
    sectionRoute<kLmToWz>(),
    throughRoute<kLmToRm>(),
    markerRoute<kCouple, Marker::kLmP>(),
    markerRoute<kPair, Marker::kLmP>(),
    markerRoute<kUnpair, Marker::kLmP>(),
    markerRoute<kCouple, Marker::kLmT>(),
    markerRoute<kPair, Marker::kLmT>(),
    markerRoute<kUnpair, Marker::kLmT>(),
    sectionRoute<kRmToHz>(),
    sectionRoute<kRmToLm>(),
    throughRoute<kRmToLm>(),
    markerRoute<kCouple, Marker::kRmP>(),
    markerRoute<kPair, Marker::kRmP>(),
    markerRoute<kUnpair, Marker::kRmP>(),
    markerRoute<kCouple, Marker::kRmT>(),
    markerRoute<kPair, Marker::kRmT>(),
    markerRoute<kUnpair, Marker::kRmT>(),
    singleRoute<kHzToHp>(),
    sectionRoute<kHzToRm>(),
    throughRoute<kHzToRm>(),
    singleRoute<kHzToGt>(),
    markerRoute<kUnpair, Marker::kHzP>(),
    markerRoute<kCouple, Marker::kHzT>(),
    markerRoute<kPair, Marker::kHzT>(),
    markerRoute<kUnpair, Marker::kHzT>(),
    routeOf<kHpToHz>(moveHpToHz),
    singleRoute<kHpToGt>(),
    singleRoute<kGtToHp>(),
};
// clang-format on

}  // namespace

const Route* findRoute(std::string_view place, std::string_view code) {
  for (const Route& route : kRoutes) {
    if (route.place == place && route.code == code) return &route;
  }
  return nullptr;
}

bool isPlaceCode(std::string_view code) {
  for (const Route& route : kRoutes) {
    if (route.place == code) return true;
  }
  return false;
}

std::string secondCodesOf(std::string_view place) {
  std::string codes;
  for (const Route& route : kRoutes) {
    if (route.place != place) continue;
    if (!codes.empty()) codes += ' ';
    codes += route.code;
  }
  return codes;
}

std::string placeCodes() {
  std::string codes;
  for (const Route& route : kRoutes) {
    if ((" " + codes + " ").find(" " + std::string(route.place) + " ") != std::string::npos)
      continue;
    if (!codes.empty()) codes += ' ';
    codes += route.place;
  }
  return codes;
}

}  // namespace tramdesk

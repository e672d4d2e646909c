// The routing table, one row per command.
#include "commands/routes.h"

#include "commands/admission.h"
#include "commands/markers.h"
#include "commands/moves.h"
#include "commands/through.h"

namespace tramdesk {
namespace {

constexpr auto kPair = MarkerAction::kPair;
constexpr auto kUnpair = MarkerAction::kClear;

constexpr std::string_view kPlaceCodes[] = {"WP", "WZ", "LM", "RM", "HZ", "HP", "GT"};

// A move's route takes its codes from the move's own row, so the two cannot
// disagree.
template <const SectionMove& M>
constexpr Route routeOf() {
  return {movementRow(M.kind).from, movementRow(M.kind).to, sectionCommand<M>};
}
template <const SingleMove& M>
constexpr Route routeOf() {
  return {movementRow(M.kind).from, movementRow(M.kind).to, singleCommand<M>};
}
template <const ThroughMove& M>
constexpr Route routeOf() {
  return {movementRow(M.first).from, secondLegOf(M).to, throughCommand<M>};
}
// A coupling takes its codes from the joining row of its track.
template <Marker K>
constexpr Route couplingRouteOf() {
  return {joiningOf(K)->from, joiningOf(K)->to, markerCommand<K, MarkerAction::kCouple>};
}

// One row per command: place code, second code, handler, or the move (or
// coupling) whose codes and handler they are.
// clang-format off
constexpr Route kRoutes[] = {
    {"WP", "WZ", admit},
    routeOf<kWpToLm>(),
    routeOf<kWzToLm>(),
    routeOf<kWzToWt>(),
    routeOf<kWzToRm>(),
    couplingRouteOf<Marker::kWzP>(),
    {"WZ", "NP", markerCommand<Marker::kWzP, kPair>},
    {"WZ", "UP", markerCommand<Marker::kWzP, kUnpair>},
    {"WZ", "UT", markerCommand<Marker::kWzT, kUnpair>},
    routeOf<kLmToRm>(),
    routeOf<kLmToWz>(),
    routeOf<kLmToHz>(),
    couplingRouteOf<Marker::kLmP>(),
    {"LM", "NP", markerCommand<Marker::kLmP, kPair>},
    {"LM", "UP", markerCommand<Marker::kLmP, kUnpair>},
    couplingRouteOf<Marker::kLmT>(),
    {"LM", "NT", markerCommand<Marker::kLmT, kPair>},
    {"LM", "UT", markerCommand<Marker::kLmT, kUnpair>},
    routeOf<kRmToHz>(),
    routeOf<kRmToLm>(),
    routeOf<kRmToWz>(),
    couplingRouteOf<Marker::kRmP>(),
    {"RM", "NP", markerCommand<Marker::kRmP, kPair>},
    {"RM", "UP", markerCommand<Marker::kRmP, kUnpair>},
    couplingRouteOf<Marker::kRmT>(),
    {"RM", "NT", markerCommand<Marker::kRmT, kPair>},
    {"RM", "UT", markerCommand<Marker::kRmT, kUnpair>},
    routeOf<kHzToHp>(),
    routeOf<kHzToRm>(),
    routeOf<kHzToLm>(),
    routeOf<kHzToGt>(),
    {"HZ", "UP", markerCommand<Marker::kHzP, kUnpair>},
    couplingRouteOf<Marker::kHzT>(),
    {"HZ", "NT", markerCommand<Marker::kHzT, kPair>},
    {"HZ", "UT", markerCommand<Marker::kHzT, kUnpair>},
    {"HP", "HZ", moveHpToHz},
    routeOf<kHpToGt>(),
    routeOf<kGtToHp>(),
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
  for (std::string_view place : kPlaceCodes) {
    if (place == code) return true;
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
  for (std::string_view place : kPlaceCodes) {
    if (!codes.empty()) codes += ' ';
    codes += place;
  }
  return codes;
}

}  // namespace tramdesk

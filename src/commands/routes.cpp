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
constexpr auto kCouple = MarkerAction::kCouple;

constexpr std::string_view kPlaceCodes[] = {"WP", "WZ", "LM", "RM", "HZ", "HP", "GT"};

// A move's route takes its codes from the move's own row, so the two cannot
// disagree.
template <const SectionMove& M>
constexpr Route routeOf() {
  return {M.from, M.to, sectionCommand<M>};
}
template <const SingleMove& M>
constexpr Route routeOf() {
  return {M.from, M.to, singleCommand<M>};
}
template <const ThroughMove& M>
constexpr Route routeOf() {
  return {M.from, M.second->to, throughCommand<M>};
}

// One row per command: place code, second code, handler, or the move whose
// codes and handler they are.
// clang-format off
constexpr Route kRoutes[] = {
    {"WP", "WZ", admit},
    routeOf<kWpToLm>(),
    routeOf<kWzToLm>(),
    routeOf<kWzToWt>(),
    routeOf<kWzToRm>(),
    {"WZ", "CP", markerCommand<Marker::kWzP, kCouple>},
    {"WZ", "NP", markerCommand<Marker::kWzP, kPair>},
    {"WZ", "UP", markerCommand<Marker::kWzP, kUnpair>},
    {"WZ", "UT", markerCommand<Marker::kWzT, kUnpair>},
    routeOf<kLmToRm>(),
    routeOf<kLmToWz>(),
    routeOf<kLmToHz>(),
    {"LM", "CP", markerCommand<Marker::kLmP, kCouple>},
    {"LM", "NP", markerCommand<Marker::kLmP, kPair>},
    {"LM", "UP", markerCommand<Marker::kLmP, kUnpair>},
    {"LM", "CT", markerCommand<Marker::kLmT, kCouple>},
    {"LM", "NT", markerCommand<Marker::kLmT, kPair>},
    {"LM", "UT", markerCommand<Marker::kLmT, kUnpair>},
    routeOf<kRmToHz>(),
    routeOf<kRmToLm>(),
    routeOf<kRmToWz>(),
    {"RM", "CP", markerCommand<Marker::kRmP, kCouple>},
    {"RM", "NP", markerCommand<Marker::kRmP, kPair>},
    {"RM", "UP", markerCommand<Marker::kRmP, kUnpair>},
    {"RM", "CT", markerCommand<Marker::kRmT, kCouple>},
    {"RM", "NT", markerCommand<Marker::kRmT, kPair>},
    {"RM", "UT", markerCommand<Marker::kRmT, kUnpair>},
    routeOf<kHzToHp>(),
    routeOf<kHzToRm>(),
    routeOf<kHzToLm>(),
    routeOf<kHzToGt>(),
    {"HZ", "UP", markerCommand<Marker::kHzP, kUnpair>},
    {"HZ", "CT", markerCommand<Marker::kHzT, kCouple>},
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

}  // namespace tramdesk

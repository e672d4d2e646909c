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

// One row per command: place code, second code, handler.
// clang-format off
constexpr Route kRoutes[] = {
    {"WP", "WZ", admit},
    {"WP", "LM", admitThrough},
    {"WZ", "LM", moveWzToLm},
    {"WZ", "WT", moveWzToWt},
    {"WZ", "RM", throughWzToRm},
    {"WZ", "CP", markerCommand<Marker::kWzP, kCouple>},
    {"WZ", "NP", markerCommand<Marker::kWzP, kPair>},
    {"WZ", "UP", markerCommand<Marker::kWzP, kUnpair>},
    {"WZ", "UT", markerCommand<Marker::kWzT, kUnpair>},
    {"LM", "RM", moveLmToRm},
    {"LM", "WZ", moveLmToWz},
    {"LM", "HZ", throughLmToHz},
    {"LM", "CP", markerCommand<Marker::kLmP, kCouple>},
    {"LM", "NP", markerCommand<Marker::kLmP, kPair>},
    {"LM", "UP", markerCommand<Marker::kLmP, kUnpair>},
    {"LM", "CT", markerCommand<Marker::kLmT, kCouple>},
    {"LM", "NT", markerCommand<Marker::kLmT, kPair>},
    {"LM", "UT", markerCommand<Marker::kLmT, kUnpair>},
    {"RM", "HZ", moveRmToHz},
    {"RM", "LM", moveRmToLm},
    {"RM", "WZ", throughRmToWz},
    {"RM", "CP", markerCommand<Marker::kRmP, kCouple>},
    {"RM", "NP", markerCommand<Marker::kRmP, kPair>},
    {"RM", "UP", markerCommand<Marker::kRmP, kUnpair>},
    {"RM", "CT", markerCommand<Marker::kRmT, kCouple>},
    {"RM", "NT", markerCommand<Marker::kRmT, kPair>},
    {"RM", "UT", markerCommand<Marker::kRmT, kUnpair>},
    {"HZ", "HP", moveHzToHp},
    {"HZ", "RM", moveHzToRm},
    {"HZ", "LM", throughHzToLm},
    {"HZ", "GT", moveHzToGt},
    {"HZ", "UP", markerCommand<Marker::kHzP, kUnpair>},
    {"HZ", "CT", markerCommand<Marker::kHzT, kCouple>},
    {"HZ", "NT", markerCommand<Marker::kHzT, kPair>},
    {"HZ", "UT", markerCommand<Marker::kHzT, kUnpair>},
    {"HP", "HZ", moveHpToHz},
    {"HP", "GT", moveHpToGt},
    {"GT", "HP", moveGtToHp},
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

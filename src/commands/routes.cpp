// The routing table, one row per command.
#include "commands/routes.h"

#include "commands/moves.h"
#include "commands/prompt.h"
#include "timetable/entry.h"

namespace tramdesk {
namespace {

constexpr std::string_view kPlaceCodes[] = {"WP", "WZ", "LM", "RM", "HZ", "HP", "GT"};

// One row per command: place code, second code, handler. Commands still to come refuse.
// clang-format off
constexpr Route kRoutes[] = {
    {"WP", "WZ", admit},
    {"WP", "LM", refuseCommand},        // admit through
    {"WZ", "LM", moveWzToLm},
    {"WZ", "WT", moveWzToWt},
    {"WZ", "RM", refuseCommand},        // through WZ to RM
    {"WZ", "CP", refuseCommand},        // marker commands
    {"WZ", "NP", refuseCommand},
    {"WZ", "UP", refuseCommand},
    {"WZ", "UT", refuseCommand},
    {"LM", "RM", moveLmToRm},
    {"LM", "WZ", moveLmToWz},
    {"LM", "HZ", refuseCommand},        // through LM to HZ
    {"LM", "CP", refuseCommand},        // marker commands
    {"LM", "NP", refuseCommand},
    {"LM", "UP", refuseCommand},
    {"LM", "CT", refuseCommand},
    {"LM", "NT", refuseCommand},
    {"LM", "UT", refuseCommand},
    {"RM", "HZ", moveRmToHz},
    {"RM", "LM", moveRmToLm},
    {"RM", "WZ", refuseCommand},        // through RM to WZ
    {"RM", "CP", refuseCommand},        // marker commands
    {"RM", "NP", refuseCommand},
    {"RM", "UP", refuseCommand},
    {"RM", "CT", refuseCommand},
    {"RM", "NT", refuseCommand},
    {"RM", "UT", refuseCommand},
    {"HZ", "HP", moveHzToHp},
    {"HZ", "RM", moveHzToRm},
    {"HZ", "LM", refuseCommand},        // through HZ to LM
    {"HZ", "GT", refuseCommand},        // technical car into the siding
    {"HZ", "UP", refuseCommand},        // marker commands
    {"HZ", "CT", refuseCommand},
    {"HZ", "NT", refuseCommand},
    {"HZ", "UT", refuseCommand},
    {"HP", "HZ", moveHpToHz},
    {"HP", "GT", refuseCommand},        // technical car into the siding
    {"GT", "HP", refuseCommand},        // technical car back into the loop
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

bool refuseCommand(Game& game) {
  showRefusal(game);
  return false;
}

}  // namespace tramdesk

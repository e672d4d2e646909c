// The routing table of the command prompt: which handler a typed place code
// and second code name. A pair that is not in the table names no command.
#pragma once

#include <string>
#include <string_view>

#include "line/game.h"

namespace tramdesk {

struct Route {
  std::string_view place;
  std::string_view code;
  bool (*handler)(Game&);  // whether the command was carried out
};

// The route for a typed pair, or nullptr.
const Route* findRoute(std::string_view place, std::string_view code);
// The places a command may start from, as the routes name them; "WT" is a
// destination only.
bool isPlaceCode(std::string_view code);
// What may be typed, for a refusal to say: the second codes offered at a
// place, and the place codes, each list in the table's order, blank between.
std::string secondCodesOf(std::string_view place);
std::string placeCodes();

}  // namespace tramdesk

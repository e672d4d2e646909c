// A minute of the day as the game shows it, the hour without padding:
// "4.20", "13.05". As a decimal number it sorts in time order.
#pragma once

#include <cstdint>
#include <string>

namespace tramdesk {

inline std::string minuteText(std::uint16_t minute) {
  const int m = minute % 60;
  return std::to_string(minute / 60) + (m < 10 ? ".0" : ".") + std::to_string(m);
}

}  // namespace tramdesk

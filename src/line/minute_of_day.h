// A minute of the day the way the game shows times: the hour, a point, then
// two digits of minutes ("4.20", "13.05"). On the board the hour takes two
// columns; as text it has no padding, so as a decimal number it sorts in time
// order.
#pragma once

#include <cstdint>
#include <string>

#include "console/text_screen.h"

namespace tramdesk {

// The columns a minute of the day takes on the board.
inline constexpr int kMinuteOfDayWidth = 5;

inline void writeMinuteOfDay(TextScreen& screen, std::uint16_t minute) {
  const int h = minute / 60;
  const int m = minute % 60;
  screen.writeInt(h, 2);
  if (m > 9) {
    screen.write(".");
    screen.writeInt(m, 2);
  } else {
    screen.write(".0");
    screen.writeInt(m, 1);
  }
}

inline std::string minuteText(int minute) {
  const int m = minute % 60;
  return std::to_string(minute / 60) + (m < 10 ? ".0" : ".") + std::to_string(m);
}

}  // namespace tramdesk

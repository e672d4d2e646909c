// Writing a minute of the day the way the board shows times: the hour in two
// columns, a point, then two digits of minutes ("4.20", "13.05").
#pragma once

#include <cstdint>

#include "console/text_screen.h"

namespace tramdesk {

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

}  // namespace tramdesk

// A LineState's fields but its log, as references, to compare or copy a
// state without the log of messages, which grows all day: copied at every
// command or key of a day, it makes a test slow. The binding stops compiling
// when a field is added, so that none is left out unseen.
#pragma once

#include <tuple>

#include "line/line_state.h"

namespace tramdesk {

template <class State>
auto fieldsApartFromLog(State& s) {
  auto& [clock, points, started, cells, markers, movements, entries, loops, exits, entryIndex,
         incomingDelay, loopIndex, exitIndex, recordedDelay, charges, log] = s;
  return std::tie(clock, points, started, cells, markers, movements, entries, loops, exits,
                  entryIndex, incomingDelay, loopIndex, exitIndex, recordedDelay, charges);
}

}  // namespace tramdesk

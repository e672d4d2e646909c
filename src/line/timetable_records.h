// What the line keeps of the day's timetable: fifty trams served by eight
// runs, each entry a run and its minute at WP. Building the timetables is the
// timetable's own business.
#pragma once

#include <cstdint>

#include "line/short_text.h"

namespace tramdesk {

inline constexpr int kTramsPerDay = 50;
inline constexpr int kRuns = 8;
inline constexpr std::uint8_t kAllAdmitted = kTramsPerDay + 1;

// Every tram is timetabled at the loop HP and at WT these many minutes after
// its entry time.
inline constexpr std::uint16_t kLoopAfterEntry = 21;
inline constexpr std::uint16_t kExitAfterEntry = 38;

// A tram may be admitted at WP up to these many minutes before it is due.
inline constexpr int kAdmissionWindow = 10;

struct EntryRecord {
  RunText run;
  std::uint16_t time = 0;
  bool operator==(const EntryRecord&) const = default;
};

}  // namespace tramdesk

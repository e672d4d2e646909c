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

struct EntryRecord {
  RunText run;
  std::uint16_t time = 0;
  bool operator==(const EntryRecord&) const = default;
};

}  // namespace tramdesk

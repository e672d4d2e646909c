// The day's fixed timetable of fifty trams: entry at WP, departure from the
// loop HP 21 minutes later, arrival at WT 38 minutes after entry. Times are
// minutes of the day; indices are 1-based as the dispatcher counts them.
#pragma once

#include <array>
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

struct LineState;

void buildEntryTimetable(LineState& state);
void buildLoopTimetable(LineState& state);
void buildExitTimetable(LineState& state);

// 1..8 for "27/1".."27/8" exactly, 0 for anything else.
int runNumber(const RunText& run);
// 1..8 for "<27/1".."<27/8" exactly, 0 for anything else.
int turnedRunNumber(const RunText& run);

}  // namespace tramdesk

// The record of shifts read without playing: the best shift of each seed, the
// last ten, the days of --daily with their best, and the shifts taken over
// from a demo or a replay set apart, as a table in the player's language that
// fits 80 columns, or as CSV for a spreadsheet.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "logbook/shift_record.h"

namespace tramdesk {

struct RecordReading {
  std::vector<ShiftRecord> shifts;  // in the order written, oldest first
  int skipped = 0;                  // lines that could not be read
};

// The record's text, line by line; a line that does not read is counted.
RecordReading readRecord(std::string_view text);

// "2026-12-26" when the shift is one of --daily: its seed is the date it was
// played on (or the day before, for a shift ended after midnight).
std::optional<std::string> dailyDay(const ShiftRecord& shift);

// Whether `a` is a better shift than `b` on the same seed: the longer one,
// and of equally long ones that with fewer points, then the earlier.
bool betterShift(const ShiftRecord& a, const ShiftRecord& b);

// The player's own best shift of each seed, best first; a shift taken over
// from a demo or a replay is none of the player's own.
std::vector<ShiftRecord> bestOfEachSeed(const RecordReading& record);

// The table --scores prints; `path` names the record in its first line.
std::string scoresText(const RecordReading& record, std::string_view path);
// The line printed when there is no record.
std::string noScoresText(std::string_view path);
// Every shift of the record as CSV (RFC 4180, CR LF), oldest first.
std::string scoresCsv(const RecordReading& record);

// What --scores prints for the record at `path` (named as `shownPath`): the
// table, the CSV, or the line for no record. On a record that cannot be read,
// nothing, with a one-line `error`.
std::string scoresOutput(const std::string& path, std::string_view shownPath, bool csv,
                         std::string& error);

}  // namespace tramdesk

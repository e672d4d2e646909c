// The record of shifts: one line per rated shift, appended to a file in the
// player's state directory and never rewritten. Lines this version cannot
// read (torn by a crash, edited by hand, written by a later format) are
// skipped and left where they are.
#pragma once

#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "line/line_state.h"

namespace tramdesk {

struct ShiftRecord {
  std::string time;  // local, "2026-12-24T13:07:23+0100"
  std::uint32_t seed = 0;
  std::string version;
  unsigned minutes = 0;  // T
  unsigned points = 0;
  int rating = 0;       // 1 dismissed .. 6 excellent
  int resumes = 0;      // times the shift was taken up after an interruption
  std::string takenAt;  // the clock at which the player took the desk from a replay
  bool operator==(const ShiftRecord&) const = default;
};

// The line for `record`, with its line end.
std::string recordLine(const ShiftRecord& record);
// A line without its line end; none if it is not one this version writes.
std::optional<ShiftRecord> parseRecordLine(std::string_view line);
// The local time of day as ShiftRecord::time writes it.
std::string localTimeNow();

// How a shift stands against the earlier ones.
struct Standing {
  bool known = false;     // the record could be read (or does not exist yet)
  int earlierOnSeed = 0;  // shifts on the same seed with the same T
  std::optional<unsigned> bestOnSeed;
  std::optional<unsigned> bestFullDay;
  int skipped = 0;  // lines that could not be read
};

// Folds the record's text into the standing of a shift on `seed` over `minutes`.
void addToStanding(std::string_view text, std::uint32_t seed, unsigned minutes, Standing& standing);

// "2026-12-24T13:07:23+0100", local time as the record and the journals write it.
bool isRecordTime(std::string_view text);

// $XDG_STATE_HOME/tramdesk, else $HOME/.local/state/tramdesk: where the
// record and the journals are kept; empty when neither names an absolute
// directory.
std::string stateDirectory(const char* xdgStateHome, const char* home);
// The record's file in the state directory; empty when there is none.
std::string recordPath(const char* xdgStateHome, const char* home);

// Makes every missing directory above `path` with mode 0700; a one-line
// error, empty if all went well.
std::string makeDirectories(const std::string& path);

inline std::int64_t steadyNanoseconds() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// The file calls that keep an append whole and durable, the record's and a
// journal's, replaceable so that a test can see them made, in their order, on
// the file, or leave out the flush where only the lines matter; with the
// clock a journal's flush is timed by, so that a test can set its hands.
struct RecordCalls {
  int (*lock)(int fd, int operation) = ::flock;
  ssize_t (*write)(int fd, const void* data, std::size_t size) = ::write;
  int (*sync)(int fd) = ::fsync;
  std::int64_t (*now)() = steadyNanoseconds;
};

// How long a game waits for another's lock on the record. A game holds it
// for a read of the record, one write and one fsync: milliseconds, and on a
// disk busy with writeback the fsync may wait as long as the kernel keeps
// dirty data (30 s by default). A lock held for a minute belongs to a stuck
// game; the shift then goes unrecorded, with a warning.
inline constexpr std::chrono::seconds kRecordLockPatience{60};

// Under one lock on the file: reads the standing of a shift on `seed` over
// `minutes` and, when `line` is not empty, appends it in one write and flushes
// it to disk. The directories are made (mode 0700) only to append. Returns a
// one-line warning, empty if all went well.
std::string updateRecord(const std::string& path, std::uint32_t seed, unsigned minutes,
                         std::string_view line, Standing& standing, const RecordCalls& calls = {});

// The record's text, read under a shared lock; `missing` is set, and it is no
// failure, when there is no record yet. A one-line error, empty if all went well.
std::string readRecordFile(const std::string& path, std::string& text, bool& missing,
                           const RecordCalls& calls = {});

}  // namespace tramdesk

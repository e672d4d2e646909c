// What the program decides around one run of the desk: the seed of a new
// shift, whether the title offers the lessons, what a refused journal and
// --scores print, the run itself (the lessons first if asked for), and what
// is printed after it, with the exit status.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "console/keyboard.h"
#include "console/printout.h"
#include "console/real_time.h"
#include "console/text_screen.h"
#include "desk/desk.h"
#include "logbook/logbook.h"

namespace tramdesk {

// The local date as a number, 20261226 on 26 December 2026: the seed of the
// day's shift, the same for everyone who plays that day.
std::uint32_t seedOfDay(const LocalTime& now);
// The time of day in hundredths of a second: below 8640100, so every such
// seed can be given back to --seed.
std::uint32_t seedOfTimeOfDay(const LocalTime& now);
// "2026-12-26" for the day's seed 20261226.
std::string dayText(std::uint32_t seed);

struct SeedChoice {
  std::uint32_t fresh = 0;  // a new shift's
  // The seed asked for (--seed, --daily): only a journal of it is offered.
  std::optional<std::uint32_t> asked;
};
SeedChoice chooseSeed(std::optional<std::uint32_t> given, bool daily, const LocalTime& now);

// Whether the player has no shift in the record at `path` yet, so that the
// title offers the lessons; a record that cannot be read is no news of that.
bool hasNoRecord(const std::string& path);

// A journal that was asked for and cannot be played: one line naming the
// file and the line, and how to go on; status 2.
Printout refusalPrintout(const DeskChoice::Refusal& refusal);

// --scores: the record of shifts at `path`, without playing.
Printout scoresPrintout(const std::string& path, bool csv);

struct DeskRun {
  std::int64_t minute = 0;  // --minute's, or the plain one
  bool minuteGiven = false;
  std::string journals;   // the journal directory; empty: none
  bool record = true;     // journals are written
  bool tutorial = false;  // the lessons first
  bool explain = false;
  std::string version;
};

// The game of `choice` over `live` and `screen`, from the title (or the lessons) to the
// rating's key; the exit status. The shift is kept in `logbook`; why its
// journal could not be written lands in `journalError`, however the run ends.
int runDesk(const DeskChoice& choice, const DeskRun& run, ConsoleDevice& live, TextScreen& screen,
            ShiftLogbook& logbook, std::string& journalError);

// How the run ended and what it left.
struct ShiftEnd {
  bool ran = true;                     // false: the terminal could not be used
  int status = 0;                      // the run's: 0 only after the rating's key
  std::string error;                   // what stopped the run; empty: nothing did
  std::optional<std::string> summary;  // the shift kept at its rating
  std::vector<std::string> warnings;   // the logbook's
  std::string journalError;
  bool reportFailed = false;
};
ShiftEnd shiftEnd(bool ran, int status, const std::string& error, const ShiftLogbook& logbook,
                  const std::string& journalError);

// What is printed once the terminal is back, and the exit status.
Printout afterShift(const ShiftEnd& end, bool quiet);

}  // namespace tramdesk

/*
 * Turns the options and the local time into a seed and carries one choice of desk through to its
 * printed output and exit status. The run passes through a session, which supplies both the
 * keyboard's device and the random source, so it is built before the keyboard and the game. What
 * the run leaves in the logbook and the journal error is gathered into one value, from which the
 * final text and status are worked out without touching the terminal.
 */
#include "desk/desk_run.h"

#include <cstdio>

#include "console/texts.h"
#include "line/game.h"
#include "line/seeded_random.h"
#include "logbook/journal_device.h"
#include "logbook/scores.h"
#include "logbook/shift_record.h"
#include "tutorial/tutorial.h"

namespace tramdesk {

std::uint32_t seedOfDay(const LocalTime& now) {
  return static_cast<std::uint32_t>((now.year * 100 + now.month) * 100 + now.day);
}

std::uint32_t seedOfTimeOfDay(const LocalTime& now) {
  // The largest value needs a leap second: 23:59:60.99 gives 86400 * 100 + 99 = 8640099.
  return static_cast<std::uint32_t>(((now.hour * 60 + now.minute) * 60 + now.second) * 100 +
                                    now.hundredths);
}

std::string dayText(std::uint32_t seed) {
  char text[16];
  // 20261226 splits into 2026, 202612 % 100 = 12 and 26. Even the largest 32-bit seed has a
  // six-digit year part, so the text fits the buffer.
  std::snprintf(text, sizeof text, "%04u-%02u-%02u", seed / 10000, seed / 100 % 100, seed % 100);
  return text;
}

SeedChoice chooseSeed(std::optional<std::uint32_t> given, bool daily, const LocalTime& now) {
  // A given seed wins over the daily one. With neither, the second value stays empty, and a
  // journal of any seed may be offered.
  if (given) return {*given, given};
  if (daily) return {seedOfDay(now), seedOfDay(now)};
  return {seedOfTimeOfDay(now), std::nullopt};
}

bool hasNoRecord(const std::string& path) {
  if (path.empty()) return false;
  std::string text;
  bool missing = false;
  // A read error answers false, while a missing file counts as an empty record.
  if (!readRecordFile(path, text, missing).empty()) return false;
  return missing || readRecord(text).shifts.empty();
}

Printout refusalPrintout(const DeskChoice::Refusal& refusal) {
  const JournalFault& fault = refusal.fault;
  std::string place;
  if (!refusal.path.empty()) {
    place = escaped(refusal.path) + (fault.line > 0 ? ":" + std::to_string(fault.line) : "") + ": ";
  }
  Printout printout = failure(place + escaped(fault.what), 2);
  if (!refusal.howToGoOn.empty()) printout.err += "tramdesk: " + refusal.howToGoOn + '\n';
  return printout;
}

Printout scoresPrintout(const std::string& path, bool csv) {
  std::string error;
  std::string text = scoresOutput(path, escaped(path), csv, error);
  if (!error.empty()) return failure("--scores: " + escaped(error), 1);
  return {std::move(text), {}, 0, true};
}

int runDesk(const DeskChoice& choice, const DeskRun& run, ConsoleDevice& live, TextScreen& screen,
            ShiftLogbook& logbook, std::string& journalError) {
  // Once the desk is taken the minute is the player's: --minute's, or the plain one.
  const DeskSpeed speed{run.minute, run.minuteGiven, run.minuteGiven ? run.minute : kPlainMinute};
  const JournalSettings journal{run.journals, choice.seed, run.version};
  // The lessons keep nothing: no journal, no record; at their end the player
  // may go on to a shift.
  if (run.tutorial) {
    Keyboard lessonKeys(screen, live);
    SeededRandom lessonRandom(choice.seed);
    Game lessons{LineState{}, screen, lessonKeys, lessonRandom};
    // False ends the program here with status 0, before the session and its recorder exist.
    if (!runTutorial(lessons)) {
      screen.setAttribute(kWhite);
      screen.clearWindow();
      return 0;
    }
  }
  DeskSession session(choice, live, screen, speed, run.record ? &journal : nullptr);
  Keyboard keyboard(screen, session.device());
  Game game{LineState{}, screen, keyboard, session.random()};
  game.explain = run.explain;
  // Its failure is told once the terminal is back, however the game ends.
  struct ErrorTaker {
    const DeskSession& session;
    std::string& error;
    // Declared after the session, this is destroyed before it, so the recorder can still be asked,
    // even when an exception leaves the function.
    ~ErrorTaker() { error = session.journalError(); }
  } takeError{session, journalError};
  return session.run(game, logbook);
}

ShiftEnd shiftEnd(bool ran, int status, const std::string& error, const ShiftLogbook& logbook,
                  const std::string& journalError) {
  ShiftEnd end{
      ran, status, error, std::nullopt, logbook.warnings(), journalError, logbook.reportFailed()};
  if (logbook.kept()) end.summary = logbook.summary();
  return end;
}

Printout afterShift(const ShiftEnd& end, bool quiet) {
  Printout printout;
  printout.status = end.status;
  if (!end.error.empty()) printout.err += "tramdesk: " + end.error + '\n';
  if (!end.ran) {
    // Without a usable terminal the status is 1 whatever the run's was, and no warnings follow.
    printout.status = 1;
    return printout;
  }
  // Only the rating's key leads here with 0; a signal or Ctrl-C ends at once.
  if (end.status == 0 && end.summary && !quiet) printout.out = *end.summary;
  for (const std::string& warning : end.warnings) {
    printout.err += "tramdesk: " + escaped(warning) + '\n';
  }
  if (!end.journalError.empty()) {
    printout.err +=
        "tramdesk: " +
        escaped(printedText(N_("przebieg dyzuru nie zapisany: %s"), {end.journalError})) + '\n';
  }
  // A report asked for and not written is a failure, whatever the shift.
  if (end.status == 0 && end.reportFailed) printout.status = 1;
  return printout;
}

}  // namespace tramdesk

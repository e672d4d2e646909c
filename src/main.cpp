// The composition root: the command line, the clock, the terminal, the game
// over it, and what is kept of the shift once the terminal is back.
#include <cstdlib>
#include <string>

#include "desk/desk.h"
#include "desk/desk_run.h"
#include "logbook/journal.h"
#include "logbook/logbook.h"
#include "logbook/shift_record.h"
#include "platform/catalogue.h"
#include "platform/program.h"

// Runs the program as a row of steps that may each end it early: an answer to the command line,
// the score printout, a refused desk choice or a failed report check is emitted, and emit's result
// becomes the exit status. Past these, runOnTerminal calls back into runDesk with the chosen desk.
// The logbook and journalError are declared out here so that they outlive that run and shiftEnd
// can draw on both.
int main(int argc, char** argv) {
  using namespace tramdesk;
  Options options;
  if (const auto answer = commandLineAnswer(argc, argv, options, TRAMDESK_VERSION)) {
    return emit(*answer);
  }
  const SeedChoice seeds = chooseSeed(options.seed, options.daily, clockAtStart());
  installCatalogue();  // after the command line, whose help and errors stay English
  const char* stateHome = std::getenv("XDG_STATE_HOME");
  const char* home = std::getenv("HOME");
  const std::string record = recordPath(stateHome, home);
  // The scores need the record path alone, so they are printed before a journal directory or a
  // desk is chosen.
  if (options.scores) return emit(scoresPrintout(record, options.csv));
  const std::string journals = journalDirectory(stateHome, home);
  const DeskChoice choice =
      chooseDesk({options.demo, options.resume, options.resumePath, options.replayPath,
                  options.record, seeds.asked, seeds.fresh, journals, TRAMDESK_VERSION,
                  !options.tutorial && hasNoRecord(record)});
  if (choice.refusal) return emit(refusalPrintout(*choice.refusal));
  ShiftLogbook logbook({options.reportPath, record, options.record, choice.seed, TRAMDESK_VERSION,
                        options.daily ? dayText(choice.seed) : "", options.programName,
                        printsUtf8()});
  // Checked before runOnTerminal, so that an error in the report path ends the program before a
  // shift is played.
  if (const std::string error = logbook.checkReport(); !error.empty()) {
    return emit(failure("--report: " + escaped(error), 2));
  }
  std::string journalError;
  const TerminalRun ran =
      runOnTerminal(options.mono, options.minuteNanoseconds(), [&](auto& device, auto& screen) {
        return runDesk(choice,
                       {options.minuteNanoseconds(), options.minuteGiven, journals, options.record,
                        options.tutorial, options.explain, TRAMDESK_VERSION},
                       device, screen, logbook, journalError);
      });
  return emit(afterShift(shiftEnd(ran.usable, ran.status, ran.error, logbook, journalError),
                         options.quiet));
}

// The composition root: the command line, the terminal, the game over it,
// and what is kept of the shift once the terminal is back.
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/keyboard.h"
#include "console/text_screen.h"
#include "console/texts.h"
#include "desk/desk.h"
#include "line/game.h"
#include "line/seeded_random.h"
#include "logbook/journal.h"
#include "logbook/logbook.h"
#include "logbook/scores.h"
#include "platform/catalogue.h"
#include "platform/options.h"
#include "platform/terminal.h"
#include "platform/terminal_device.h"
#include "tutorial/tutorial.h"

namespace {

// The time of day in hundredths of a second.
std::uint64_t timeOfDaySeed() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local = {};
  localtime_r(&seconds, &local);
  const auto hundredths =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000 /
      10;
  return ((static_cast<std::uint64_t>(local.tm_hour) * 60 + local.tm_min) * 60 + local.tm_sec) *
             100 +
         static_cast<std::uint64_t>(hundredths);
}

// The local date as a number, 20261226 on 26 December 2026: the seed of the
// day's shift, the same for everyone who plays that day.
std::uint32_t todaysSeed() {
  const std::time_t now = std::time(nullptr);
  std::tm local = {};
  localtime_r(&now, &local);
  return static_cast<std::uint32_t>(((local.tm_year + 1900) * 100 + local.tm_mon + 1) * 100 +
                                    local.tm_mday);
}

// "2026-12-26" for the day's seed 20261226.
std::string dayText(std::uint32_t seed) {
  char text[16];
  std::snprintf(text, sizeof text, "%04u-%02u-%02u", seed / 10000, seed / 100 % 100, seed % 100);
  return text;
}

// Writes --help or --version; output that cannot be written (a full disk,
// a closed descriptor) is a failure the caller must see.
int printOrFail(const std::string& text) {
  if (std::fputs(text.c_str(), stdout) < 0 || std::fflush(stdout) != 0) {
    std::cerr << "tramdesk: cannot write to standard output: " << std::strerror(errno) << '\n';
    return 1;
  }
  return 0;
}

// One line naming the file and the line for a journal that is refused, and
// how to go on.
int refuseJournal(const tramdesk::DeskChoice::Refusal& refusal) {
  using tramdesk::escaped;
  const tramdesk::JournalFault& fault = refusal.fault;
  std::cerr << "tramdesk: "
            << (refusal.path.empty()
                    ? std::string()
                    : escaped(refusal.path) +
                          (fault.line > 0 ? ":" + std::to_string(fault.line) : "") + ": ")
            << escaped(fault.what) << '\n';
  if (!refusal.howToGoOn.empty()) std::cerr << "tramdesk: " << refusal.howToGoOn << '\n';
  return 2;
}

// Whether the player has no shift in the record yet, so that the title
// offers the lessons; a record that cannot be read is no news of that.
bool hasNoRecord(const std::string& path) {
  if (path.empty()) return false;
  std::string text;
  bool missing = false;
  if (!tramdesk::readRecordFile(path, text, missing).empty()) return false;
  return missing || tramdesk::readRecord(text).shifts.empty();
}

// --scores: the record of shifts, without playing.
int printScores(const std::string& path, bool csv) {
  using tramdesk::escaped;
  std::string error;
  const std::string text = tramdesk::scoresOutput(path, escaped(path), csv, error);
  if (!error.empty()) {
    std::cerr << "tramdesk: --scores: " << escaped(error) << '\n';
    return 1;
  }
  return printOrFail(text);
}

// The shift on the terminal, from the title to the rating's key; the exit
// status, or -1 for a terminal the game cannot use. The terminal is back in
// line mode when it returns.
int playOnTerminal(const tramdesk::Options& options, const tramdesk::DeskChoice& choice,
                   const std::string& journals, tramdesk::ShiftLogbook& logbook,
                   std::string& journalError) {
  using namespace tramdesk;
  const std::int64_t minute = options.minuteNanoseconds();
  int status = 0;
  try {
    Terminal terminal(options.mono);
    TextScreen screen;
    TerminalDevice device(terminal, minute);
    // Once the desk is taken the minute is the player's: --minute's, or the plain one.
    const DeskSpeed speed{minute, options.minuteGiven, options.minuteGiven ? minute : kPlainMinute};
    const JournalSettings journal{journals, choice.seed, TRAMDESK_VERSION};
    // The lessons keep nothing: no journal, no record; at their end the
    // player may go on to a shift.
    if (options.tutorial) {
      Keyboard lessonKeys(screen, device);
      SeededRandom lessonRandom(choice.seed);
      Game lessons{LineState{}, screen, lessonKeys, lessonRandom};
      if (!runTutorial(lessons)) {
        screen.setAttribute(kWhite);
        screen.clearWindow();
        device.present(screen);
        return 0;
      }
    }
    DeskSession session(choice, device, screen, speed, options.record ? &journal : nullptr);
    Keyboard keyboard(screen, session.device());
    Game game{LineState{}, screen, keyboard, session.random()};
    game.explain = options.explain;
    // Its failure is told once the terminal is back, however the game ends.
    struct ErrorTaker {
      const DeskSession& session;
      std::string& error;
      ~ErrorTaker() { error = session.journalError(); }
    } takeError{session, journalError};
    status = session.run(game, logbook);
    // The rating's last step cleared the screen: a terminal without a screen
    // of its own for programs is left blank too.
    device.present(screen);
  } catch (const TerminalUnusable& e) {
    std::cerr << "tramdesk: " << e.what() << '\n';
    return -1;
  } catch (const ProgramExit& e) {
    status = e.status;
  } catch (const std::exception& e) {
    // The terminal is back by now: the guard above has been destroyed.
    std::cerr << "tramdesk: " << e.what() << '\n';
    status = 1;
  }
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace tramdesk;
  const std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  Options options;
  std::string error;
  if (!parseCommandLine(args, options, error)) {
    std::cerr << "tramdesk: " << error << '\n' << usage();
    return 2;
  }
  if (options.help) return printOrFail(helpText());
  if (options.version) return printOrFail("tramdesk " TRAMDESK_VERSION "\n");
  // A seed from the time of day stays below 8640000, so every seed can be given back to --seed.
  const auto newSeed = static_cast<std::uint32_t>(options.seed    ? *options.seed
                                                  : options.daily ? todaysSeed()
                                                                  : timeOfDaySeed());
  // After the command line, whose help and errors stay English.
  installCatalogue();

  const char* stateHome = std::getenv("XDG_STATE_HOME");
  const char* home = std::getenv("HOME");
  if (options.scores) return printScores(recordPath(stateHome, home), options.csv);
  const std::string journals = journalDirectory(stateHome, home);
  const DeskChoice choice = chooseDesk(
      {options.demo, options.resume, options.resumePath, options.replayPath, options.record,
       options.seed    ? options.seed
       : options.daily ? std::optional(newSeed)
                       : std::nullopt,
       newSeed, journals, TRAMDESK_VERSION,
       !options.tutorial && hasNoRecord(recordPath(stateHome, home))});
  if (choice.refusal) return refuseJournal(*choice.refusal);

  ShiftLogbook logbook({options.reportPath, recordPath(stateHome, home), options.record,
                        choice.seed, TRAMDESK_VERSION, options.daily ? dayText(choice.seed) : "",
                        argc > 0 && argv[0] != nullptr ? argv[0] : "tramdesk", printsUtf8()});
  if (const std::string reportError = logbook.checkReport(); !reportError.empty()) {
    std::cerr << "tramdesk: --report: " << escaped(reportError) << '\n';
    return 2;
  }

  std::string journalError;
  int status = playOnTerminal(options, choice, journals, logbook, journalError);
  if (status < 0) return 1;
  // Only the rating's key leads here with 0; a signal or Ctrl-C ends at once.
  if (status == 0 && logbook.kept() && !options.quiet) std::cout << logbook.summary() << std::flush;
  for (const std::string& warning : logbook.warnings()) {
    std::cerr << "tramdesk: " << escaped(warning) << '\n';
  }
  if (!journalError.empty()) {
    std::cerr << "tramdesk: "
              << escaped(printedText(N_("przebieg dyzuru nie zapisany: %s"), {journalError}))
              << '\n';
  }
  // A report asked for and not written is a failure, whatever the shift.
  if (status == 0 && logbook.reportFailed()) status = 1;
  return status;
}

// The composition root: the command line, the terminal, the game over it,
// and what is kept of the shift once the terminal is back.
#include <cerrno>
#include <chrono>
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

#include "bot/bot_device.h"
#include "bot/demo_device.h"
#include "bot/dispatcher_bot.h"
#include "console/keyboard.h"
#include "console/text_screen.h"
#include "console/texts.h"
#include "line/game.h"
#include "line/seeded_random.h"
#include "logbook/journal.h"
#include "logbook/journal_device.h"
#include "logbook/logbook.h"
#include "logbook/scores.h"
#include "platform/catalogue.h"
#include "platform/options.h"
#include "platform/terminal.h"
#include "platform/terminal_device.h"
#include "shift/shift.h"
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

// The day's delays, drawn only once the title's key is read: R at an offer
// takes up the journal's day, any other key a new one.
class TitleSeededRandom final : public tramdesk::RandomSource {
 public:
  TitleSeededRandom(std::uint32_t journalSeed, std::uint32_t newSeed,
                    const tramdesk::JournalPlayer* offer)
      : journal_(journalSeed), fresh_(newSeed), offer_(offer) {}
  std::uint32_t random(std::uint32_t n) override {
    return offer_ == nullptr || offer_->resumed() ? journal_.random(n) : fresh_.random(n);
  }

 private:
  tramdesk::SeededRandom journal_;
  tramdesk::SeededRandom fresh_;
  const tramdesk::JournalPlayer* offer_;
};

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

// A game with nothing drawn, for a journal's check and for the par.
void runUnseen(tramdesk::ConsoleDevice& device, std::uint32_t seed,
               const tramdesk::RatingHook& keep) {
  using namespace tramdesk;
  TextScreen screen;
  Keyboard keyboard(screen, device);
  SeededRandom random(seed);
  Game game{LineState{}, screen, keyboard, random};
  runProgram(game, keep);
}

// One line naming the file and the line, for a journal that is refused.
int refuseJournal(const std::string& path, const tramdesk::JournalFault& fault) {
  std::cerr << "tramdesk: " << tramdesk::escaped(path)
            << (fault.line > 0 ? ":" + std::to_string(fault.line) : std::string()) << ": "
            << tramdesk::escaped(fault.what) << '\n';
  return 2;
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
  const std::int64_t minute = options.minuteNanoseconds();
  // A seed from the time of day stays below 8640000, so every seed can be given back to --seed.
  const auto newSeed = static_cast<std::uint32_t>(options.seed    ? *options.seed
                                                  : options.daily ? todaysSeed()
                                                                  : timeOfDaySeed());
  // After the command line, whose help and errors stay English.
  installCatalogue();

  const char* stateHome = std::getenv("XDG_STATE_HOME");
  const char* home = std::getenv("HOME");
  if (options.scores) {
    const std::string path = recordPath(stateHome, home);
    const std::string text = scoresOutput(path, escaped(path), options.csv, error);
    if (!error.empty()) {
      std::cerr << "tramdesk: --scores: " << escaped(error) << '\n';
      return 1;
    }
    return printOrFail(text);
  }
  const std::string journals = journalDirectory(stateHome, home);
  // The journal to play: the one asked for, or the newest interrupted one to offer.
  Journal journal;
  std::optional<JournalPlayer::Mode> mode;
  {
    std::string path = options.replayPath;
    if (options.resume) {
      path = options.resumePath.empty() ? newestJournal(journals, true) : options.resumePath;
      if (path.empty()) {
        std::cerr << "tramdesk: --resume: no interrupted shift in " << escaped(journals) << '\n';
        return 2;
      }
    }
    const bool offered = path.empty();
    if (offered && options.record && !options.demo) path = newestJournal(journals);
    // A shift another game is playing now is not interrupted.
    if (offered && !path.empty() && isBeingPlayed(path)) path.clear();
    if (options.resume && isBeingPlayed(path)) {
      return refuseJournal(path, {0, "another game is playing this shift"});
    }
    bool usable = false;
    if (!path.empty()) {
      if (auto fault = loadJournal(path, TRAMDESK_VERSION, offered, runUnseen, journal, usable)) {
        return refuseJournal(path, *fault);
      }
    }
    if (options.resume && journal.rating) {
      return refuseJournal(path, {journal.rating->line, "this shift was played to its rating"});
    }
    if (usable) {
      mode = !options.replayPath.empty() ? JournalPlayer::Mode::replay
             : options.resume            ? JournalPlayer::Mode::resume
                                         : JournalPlayer::Mode::offer;
    }
  }
  // A new shift's seed; R at the offer plays the journal's instead.
  const std::uint32_t seed = mode && mode != JournalPlayer::Mode::offer ? journal.seed : newSeed;

  ShiftLogbook logbook({options.reportPath, recordPath(stateHome, home), options.record, seed,
                        TRAMDESK_VERSION, mode == JournalPlayer::Mode::replay,
                        options.daily ? dayText(seed) : "",
                        argc > 0 && argv[0] != nullptr ? argv[0] : "tramdesk", printsUtf8()});
  if (const std::string reportError = logbook.checkReport(); !reportError.empty()) {
    std::cerr << "tramdesk: --report: " << escaped(reportError) << '\n';
    return 2;
  }

  int status = 0;
  std::string journalError;
  try {
    Terminal terminal(options.mono);
    TextScreen screen;
    TerminalDevice device(terminal, minute);
    // In a demo the bot types in the player's place until the desk is taken.
    DispatcherBot bot;
    // Once the desk is taken the minute is the player's: --minute's, or the plain one.
    const std::int64_t playerMinute = options.minuteGiven ? minute : kPlainMinute;
    // The lessons keep nothing: no journal, no record; at their end the
    // player may go on to a shift of the day's seed.
    if (options.tutorial) {
      Keyboard lessonKeys(screen, device);
      SeededRandom lessonRandom(seed);
      Game lessonGame{LineState{}, screen, lessonKeys, lessonRandom};
      if (!runTutorial(lessonGame)) {
        screen.setBackground(kBlack);
        screen.clearWindow();
        device.present(screen);
        return 0;
      }
    }
    DemoDevice demo(device, screen, bot, playerMinute);
    std::optional<JournalPlayer> player;
    if (mode) player.emplace(journal, &device, *mode, kDemoKeyPause);
    ConsoleDevice& source = player         ? static_cast<ConsoleDevice&>(*player)
                            : options.demo ? static_cast<ConsoleDevice&>(demo)
                                           : device;
    // The shift is written as it is played: a journal between the keyboard and the keys.
    std::optional<JournalRecorder> recorder;
    if (options.record) {
      recorder.emplace(source, JournalSettings{journals, seed, TRAMDESK_VERSION},
                       player ? &*player : nullptr);
    }
    Keyboard keyboard(screen, recorder ? *recorder : source);
    TitleSeededRandom random(mode ? journal.seed : seed, seed,
                             mode == JournalPlayer::Mode::offer ? &*player : nullptr);
    Game game{LineState{}, screen, keyboard, random};
    game.explain = options.explain;
    std::optional<ResumeOffer> offer;
    if (mode == JournalPlayer::Mode::offer) {
      offer = ResumeOffer{clockAtPoll(journal.restPoll), journal.start.substr(0, 10)};
    }
    // Its failure is told once the terminal is back, however the game ends.
    struct ErrorTaker {
      const std::optional<JournalRecorder>& recorder;
      std::string& error;
      ~ErrorTaker() {
        if (recorder) error = recorder->error();
      }
    } takeError{recorder, journalError};
    status = runProgram(
        game,
        [&](const ShiftResult& result) {
          if (recorder) recorder->rate(result.state.penaltyPoints, result.minutesPlayed);
          if (player && player->resumed()) logbook.takeUp(journal.seed, journal.resumes + 1);
          logbook.setPar(parOf(player && player->resumed() ? journal.seed : seed,
                               result.minutesPlayed, runUnseen));
          if (player && player->takenAt()) logbook.setTakenAt(clockAtKey(*player->takenAt()));
          logbook.keep(result);
        },
        offer ? &*offer : nullptr);
    // The rating's last step cleared the screen: a terminal without a screen
    // of its own for programs is left blank too.
    device.present(screen);
  } catch (const TerminalUnusable& e) {
    std::cerr << "tramdesk: " << e.what() << '\n';
    return 1;
  } catch (const ProgramExit& e) {
    status = e.status;
  } catch (const std::exception& e) {
    // The terminal is back by now: the guard above has been destroyed.
    std::cerr << "tramdesk: " << e.what() << '\n';
    status = 1;
  }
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

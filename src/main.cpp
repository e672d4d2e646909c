// The composition root: the command line, the terminal, the game over it,
// and what is kept of the shift once the terminal is back.
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "bot/demo_device.h"
#include "bot/dispatcher_bot.h"
#include "console/keyboard.h"
#include "console/text_screen.h"
#include "line/game.h"
#include "line/seeded_random.h"
#include "logbook/logbook.h"
#include "platform/catalogue.h"
#include "platform/options.h"
#include "platform/terminal.h"
#include "platform/terminal_device.h"
#include "shift/shift.h"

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

// Writes --help or --version; output that cannot be written (a full disk,
// a closed descriptor) is a failure the caller must see.
int printOrFail(const std::string& text) {
  if (std::fputs(text.c_str(), stdout) < 0 || std::fflush(stdout) != 0) {
    std::cerr << "tramdesk: cannot write to standard output: " << std::strerror(errno) << '\n';
    return 1;
  }
  return 0;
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
  const auto minute = static_cast<std::int64_t>(std::llround(options.minuteSeconds * 1e9));
  // A seed from the time of day stays below 8640000, so every seed can be given back to --seed.
  const auto seed = static_cast<std::uint32_t>(options.seed ? *options.seed : timeOfDaySeed());
  // After the command line, whose help and errors stay English.
  installCatalogue();

  ShiftLogbook logbook({options.reportPath,
                        recordPath(std::getenv("XDG_STATE_HOME"), std::getenv("HOME")),
                        options.record, seed, TRAMDESK_VERSION,
                        argc > 0 && argv[0] != nullptr ? argv[0] : "tramdesk"});
  if (const std::string reportError = logbook.checkReport(); !reportError.empty()) {
    std::cerr << "tramdesk: --report: " << escaped(reportError) << '\n';
    return 2;
  }

  int status = 0;
  try {
    Terminal terminal(options.mono);
    TextScreen screen;
    TerminalDevice device(terminal, minute);
    // In a demo the bot types in the player's place until the desk is taken.
    DispatcherBot bot;
    // Once the desk is taken the minute is the player's: --minute's, or the plain one.
    const std::int64_t playerMinute =
        options.minuteGiven ? minute
                            : static_cast<std::int64_t>(std::llround(kDefaultMinuteSeconds * 1e9));
    DemoDevice demo(device, screen, bot, playerMinute);
    Keyboard keyboard(screen, options.demo ? static_cast<ConsoleDevice&>(demo) : device);
    SeededRandom random(seed);
    Game game{LineState{}, screen, keyboard, random};
    status = runProgram(game, [&](const ShiftResult& result) { logbook.keep(result); });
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
  // A report asked for and not written is a failure, whatever the shift.
  if (status == 0 && logbook.reportFailed()) status = 1;
  return status;
}

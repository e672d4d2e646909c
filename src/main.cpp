// The composition root: the command line, the terminal, the game over it.
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <exception>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "console/keyboard.h"
#include "console/text_screen.h"
#include "line/game.h"
#include "line/seeded_random.h"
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
  const std::uint64_t seed = options.seed ? *options.seed : timeOfDaySeed();
  // After the command line, whose help and errors stay English.
  installCatalogue();

  try {
    Terminal terminal;
    TextScreen screen;
    TerminalDevice device(terminal, minute);
    Keyboard keyboard(screen, device);
    SeededRandom random(seed);
    Game game{LineState{}, screen, keyboard, random};
    return runProgram(game);
  } catch (const TerminalUnusable& e) {
    std::cerr << "tramdesk: " << e.what() << '\n';
    return 1;
  } catch (const ProgramExit& e) {
    return e.status;
  } catch (const std::exception& e) {
    // The terminal is back by now: the guard above has been destroyed.
    std::cerr << "tramdesk: " << e.what() << '\n';
    return 1;
  }
}

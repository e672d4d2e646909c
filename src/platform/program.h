// The program's edges that only the platform touches: the clock read at
// start, the terminal's life around one game, and the standard streams.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/keyboard.h"
#include "console/printout.h"
#include "console/real_time.h"
#include "console/text_screen.h"
#include "platform/options.h"

namespace tramdesk {

// The local date and time now: read once, at start.
LocalTime clockAtStart();

// Reads the command line into `options`, and what it alone answers: a
// mistake (status 2, with the usage), --help or --version; none when the
// game is to start. In English, before any catalogue is installed.
std::optional<Printout> commandLineAnswer(int argc, const char* const* argv, Options& options,
                                          std::string_view version);

// How a game on the terminal ended.
struct TerminalRun {
  bool usable = true;  // false: nothing was written to it, `error` says why
  int status = 0;
  std::string error;  // what stopped the game; empty: nothing did
};

// Runs `play` over the real terminal and its store, and presents the store
// once more after it: the game's last step cleared it, so a terminal without
// a screen of its own for programs is left blank too. The terminal is back in
// line mode when this returns, however the game ended.
TerminalRun runOnTerminal(bool mono, std::int64_t minuteNanoseconds,
                          const std::function<int(ConsoleDevice&, TextScreen&)>& play);

// Writes `printout` to `out` and `err` and gives its status.
int emit(const Printout& printout, std::FILE* out = stdout, std::FILE* err = stderr);

}  // namespace tramdesk

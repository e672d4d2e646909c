/*
 * Connects the program to the process around it: arguments become options or a finished answer, a
 * game on the terminal becomes a status and an error text, the local clock becomes plain numbers.
 * Failures of a game are returned as values, so the caller can print them once curses has let go
 * of the screen.
 */
#include "platform/program.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <exception>

#include "platform/terminal.h"
#include "platform/terminal_device.h"

namespace tramdesk {

LocalTime clockAtStart() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local = {};
  localtime_r(&seconds, &local);
  const auto milliseconds =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
  // tm_year counts from 1900 and tm_mon from 0. The last field is hundredths: 1234567 ms leaves
  // 567, then 56.
  return {local.tm_year + 1900,
          local.tm_mon + 1,
          local.tm_mday,
          local.tm_hour,
          local.tm_min,
          local.tm_sec,
          static_cast<int>(milliseconds % 1000 / 10)};
}

std::optional<Printout> commandLineAnswer(int argc, const char* const* argv, Options& options,
                                          std::string_view version) {
  if (argc > 0 && argv[0] != nullptr) options.programName = argv[0];
  // With argc 0 both ends are argv itself, an empty list rather than a range starting past its
  // end.
  const std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + std::max(argc, 0));
  std::string error;
  if (!parseCommandLine(args, options, error)) {
    return Printout{{}, "tramdesk: " + error + '\n' + usage(), 2, false};
  }
  if (options.help) return Printout{helpText(), {}, 0, true};
  if (options.version) return Printout{"tramdesk " + std::string(version) + '\n', {}, 0, true};
  return std::nullopt;
}

TerminalRun runOnTerminal(bool mono, std::int64_t minuteNanoseconds,
                          const std::function<int(ConsoleDevice&, TextScreen&)>& play) {
  TerminalRun run;
  try {
    // Declared first, so destroyed last: after a throw the terminal is restored before a handler
    // below runs.
    Terminal terminal(mono);
    TextScreen screen;
    TerminalDevice device(terminal, minuteNanoseconds);
    run.status = play(device, screen);
    device.present(screen);
  } catch (const TerminalUnusable& e) {
    // Has to precede std::exception, its base. Status stays 0 here, so callers must look at usable
    // first.
    run.usable = false;
    run.error = e.what();
  } catch (const ProgramExit& e) {
    run.status = e.status;
  } catch (const std::exception& e) {
    // Told by the caller, once the terminal is back.
    run.status = 1;
    run.error = e.what();
  }
  return run;
}

int emit(const Printout& printout, std::FILE* out, std::FILE* err) {
  int status = printout.status;
  if (!printout.out.empty() || printout.outMustArrive) {
    // fputs may only fill the buffer, so a full disk can first show in fflush.
    const bool written = std::fputs(printout.out.c_str(), out) >= 0 && std::fflush(out) == 0;
    if (!written && printout.outMustArrive) {
      std::fprintf(err, "tramdesk: cannot write to standard output: %s\n", std::strerror(errno));
      status = 1;
    }
  }
  std::fputs(printout.err.c_str(), err);
  std::fflush(err);
  return status;
}

}  // namespace tramdesk

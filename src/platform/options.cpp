// Parsing of --minute and --seed, each as "--name VALUE" or "--name=VALUE".
#include "platform/options.h"

#include <charconv>
#include <limits>

namespace tramdesk {
namespace {

bool parseMinute(std::string_view text, double& seconds) {
  double value = 0;
  const char* end = text.data() + text.size();
  const auto [at, ec] = std::from_chars(text.data(), end, value, std::chars_format::fixed);
  // The comparison is written so that NaN fails it too.
  if (ec != std::errc{} || at != end ||
      !(value >= kShortestMinuteSeconds && value <= kLongestMinuteSeconds)) {
    return false;
  }
  seconds = value;
  return true;
}

bool parseSeed(std::string_view text, std::uint32_t& seed) {
  std::uint64_t value = 0;
  const char* end = text.data() + text.size();
  const auto [at, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc{} || at != end || value > std::numeric_limits<std::uint32_t>::max()) {
    return false;
  }
  seed = static_cast<std::uint32_t>(value);
  return true;
}

}  // namespace

bool parseCommandLine(const std::vector<std::string_view>& args, Options& options,
                      std::string& error) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (arg == "--help") {
      options.help = true;
      continue;
    }
    if (arg == "--version") {
      options.version = true;
      continue;
    }
    const std::size_t equals = arg.find('=');
    const std::string_view name = arg.substr(0, equals);
    if (name != "--minute" && name != "--seed") {
      error = "unknown option '" + std::string(arg) + "'";
      return false;
    }
    std::string_view value;
    if (equals != std::string_view::npos) {
      value = arg.substr(equals + 1);
    } else if (i + 1 < args.size()) {
      value = args[++i];
    } else {
      error = std::string(name) + " needs a value";
      return false;
    }
    if (name == "--minute" && !parseMinute(value, options.minuteSeconds)) {
      error = "--minute wants seconds from 0.01 to 60, not '" + std::string(value) + "'";
      return false;
    }
    std::uint32_t seed = 0;
    if (name == "--seed") {
      if (!parseSeed(value, seed)) {
        error =
            "--seed wants a whole number from 0 to 4294967295, not '" + std::string(value) + "'";
        return false;
      }
      options.seed = seed;
    }
  }
  return true;
}

std::string helpText() {
  return std::string(kUsage) + R"(
A dispatcher's shift on the last section of tram line 27, from the Welmarka
end to the terminal loop at Hollebark, in an 80x25 (or 80x24) colour terminal.

Options:
  --minute SECONDS  real seconds per simulated minute, 0.01 to 60 (default 1)
  --seed N          seed for the trams' delays, 0 to 4294967295
                    (default: taken from the time of day)
  --help            show this text and exit
  --version         show the version and exit

Keys: any key leaves the title; Space opens the prompt; Q ends the shift.
A command is two codes: at "Pozycja :" the place where it starts, Enter; at
"Ruch :" the destination or a marker code, Enter. Lower case is fine and
Backspace corrects. The clock stands still while the prompt is open.

Places, left to right:
  WP  entry track           HZ  Hollebark curve stop
  WZ  Welmarka curve stop   HP  Hollebark terminal loop
  LM  Lorvianek loop        GT  depot siding (technical car only)
  RM  Rastelo loop          WT  exit track (a destination only)
Track P (lower row) runs out to the loop, track T (upper row) back.

Commands, place code first:
  WP WZ    admit the next tram (up to 10 minutes before it is due)
  WZ LM, LM RM, RM HZ, HZ HP    out on track P, one place at a time
  HP HZ, HZ RM, RM LM, LM WZ    back on track T
  WZ WT    send a tram off the line
  WP LM, WZ RM, LM HZ, RM WZ, HZ LM    on through the place between
  HZ GT, HP GT, GT HP    the technical car into and out of the siding
For two trams standing on one track, a marker code after the place code:
  NP, NT   pair them on track P or T: they leave together
  CP, CT   couple them (done at the next minute): a coupled pair is
           quicker than a paired one
  UP, UT   part them: the front tram leaves alone
  offered at WZ: CP NP UP UT; at LM and RM: all six; at HZ: UP CT NT UT
Anything else answers "To nie jest mozliwe".

Colours: track in yellow is free, in light red taken; a move over taken
track or into a full place is refused. Trams stand in the white-on-cyan
cells; between two cells a diamond ("*" without UTF-8) means paired, "+"
coupled, a blinking "+" being coupled.

Penalty points, one for each minute
  - that a tram waits at WP after it is due, charged when it is admitted;
  - that it leaves the loop before the first time on the departures board,
    or after it, by which its lateness differs from the delay it came in with;
  - that it reaches WT later than 17 minutes after that time plus its delay.

Rating: at the end the points P are set against the minutes played T. P
over T/2 dismissal, over T/4 probation, over T/8 average, over T/16 good,
over T/32 very good, otherwise excellent. A full shift has T = 1179.
)";
}

}  // namespace tramdesk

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
  return std::string(kUsage) +
         "\n"
         "A dispatcher's shift on the last section of tram line 27.\n"
         "\n"
         "  --minute SECONDS  real seconds per simulated minute, 0.01 to 60 (default 1)\n"
         "  --seed N          seed for the trams' delays, 0 to 4294967295\n"
         "                    (default: taken from the time of day)\n"
         "  --help            show this text\n"
         "  --version         show the version\n";
}

}  // namespace tramdesk

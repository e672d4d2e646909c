// The command line: how long a simulated minute lasts and which seed the
// delays are drawn from.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tramdesk {

inline constexpr double kDefaultMinuteSeconds = 1.0;
inline constexpr double kShortestMinuteSeconds = 0.01;
inline constexpr double kLongestMinuteSeconds = 60.0;

struct Options {
  double minuteSeconds = kDefaultMinuteSeconds;
  std::optional<std::uint32_t> seed;  // none: seeded from the time of day
  bool help = false;
  bool version = false;
};

inline constexpr std::string_view kUsage =
    "usage: tramdesk [--minute SECONDS] [--seed N] [--help] [--version]\n";

// The arguments after the program name. On a mistake returns false with a
// one-line explanation in `error`.
bool parseCommandLine(const std::vector<std::string_view>& args, Options& options,
                      std::string& error);

// The text --help prints.
std::string helpText();

}  // namespace tramdesk

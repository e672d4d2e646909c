// The command line: one table of options, from which the parser, the usage
// line and --help are all made, and the messages that show arguments escaped.
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "console/real_time.h"
#include "console/texts.h"

namespace tramdesk {

inline constexpr double kDefaultMinuteSeconds =
    static_cast<double>(kPlainMinute) / kNanosecondsPerSecond;
inline constexpr double kShortestMinuteSeconds = 0.01;
inline constexpr double kLongestMinuteSeconds = 60.0;
// A demo is for watching: its day goes faster unless --minute says otherwise.
inline constexpr double kDemoMinuteSeconds = 0.5;

struct Options {
  double minuteSeconds = kDefaultMinuteSeconds;
  bool minuteGiven = false;              // the player's own minute, kept when a demo is taken over
  std::optional<std::uint32_t> seed;     // none: seeded from the time of day
  std::string reportPath;                // empty: no report
  bool quiet = false;                    // no summary after the shift
  bool record = true;                    // false: the record of shifts is left alone
  bool mono = false;                     // no colour, whatever the terminal can show
  bool demo = false;                     // the bot plays until the player takes the desk
  bool resume = false;                   // take up an interrupted shift
  std::string resumePath;                // empty: the newest interrupted one
  std::string replayPath;                // empty: no replay
  bool daily = false;                    // the local date is the seed
  bool explain = false;                  // each refusal's reason and charge's cause on row 25
  bool scores = false;                   // print the record of shifts and exit
  bool tutorial = false;                 // the lessons first, then a real shift if wanted
  std::string programName = "tramdesk";  // as it was started, for the report
  bool csv = false;                      // ... as CSV
  bool help = false;
  bool version = false;

  // --minute as the devices count it.
  std::int64_t minuteNanoseconds() const {
    return std::llround(minuteSeconds * static_cast<double>(kNanosecondsPerSecond));
  }
};

// One option; the parser, the usage line and --help are all built from the
// table of these rows.
struct OptionRow {
  const char* name;       // the long name, without "--"
  char shortName;         // 0: there is only the long form
  const char* valueName;  // nullptr: takes no value; in brackets: may take one
  const char* help;       // its lines in --help, '\n' between them
  // Stores the option (value is nullptr for one without); on a bad value
  // returns false with a one-line message.
  bool (*apply)(const char* value, Options& options, std::string& error);
};

std::span<const OptionRow> optionRows();

// The usage lines, each ending in a newline.
std::string usage();

// The arguments after the program name. On a mistake returns false with a
// one-line explanation in `error`, every argument in it escaped.
bool parseCommandLine(const std::vector<std::string_view>& args, Options& options,
                      std::string& error);

// The text --help prints.
std::string helpText();

}  // namespace tramdesk

// The command line, parsed by getopt_long from the table of option rows.
#include "platform/options.h"

#include <getopt.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

namespace tramdesk {
namespace {

// Accepts the text only if from_chars uses up all of it, whatever the locale. Fixed notation
// leaves out exponents: "1e1" stops at the e and is refused, as are an empty text, a leading space
// and a plus sign. `seconds` is written only on success.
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

// Whole decimal numbers only: from_chars takes no minus sign for an unsigned type, so "-1" is
// refused and does not wrap round to a large seed. `seed` is left alone on failure.
bool parseSeed(std::string_view text, std::uint32_t& seed) {
  std::uint64_t value = 0;
  const char* end = text.data() + text.size();
  const auto [at, ec] = std::from_chars(text.data(), end, value);
  // 4294967296 still fits the 64-bit value and is caught by the comparison; a number too long even
  // for 64 bits is caught by ec.
  if (ec != std::errc{} || at != end || value > std::numeric_limits<std::uint32_t>::max()) {
    return false;
  }
  seed = static_cast<std::uint32_t>(value);
  return true;
}

// Rows in the order the usage and --help show them. A new option is a row
// here and a field in Options.
constexpr OptionRow kOptionRows[] = {
    {"minute", 0, "SECONDS", "real seconds per simulated minute, 0.01 to 60\n(default 1)",
     [](const char* value, Options& options, std::string& error) {
       if (parseMinute(value, options.minuteSeconds)) return true;
       // The limits are written out here and in the row's help, while parseMinute compares with
       // the constants: a change to one has to be made in all three places.
       error = "--minute wants seconds from 0.01 to 60, not '" + escaped(value) + "'";
       return false;
     }},
    {"seed", 0, "N",
     "seed for the trams' delays, 0 to 4294967295\n(default: taken from the time of day)",
     [](const char* value, Options& options, std::string& error) {
       std::uint32_t seed = 0;
       if (!parseSeed(value, seed)) {
         error = "--seed wants a whole number from 0 to 4294967295, not '" + escaped(value) + "'";
         return false;
       }
       options.seed = seed;
       return true;
     }},
    {"report", 0, "FILE",
     "write every charge of penalty points to FILE as CSV\n(checked before the shift starts)",
     [](const char* value, Options& options, std::string& error) {
       const std::string_view name(value);
       if (name.empty()) {
         error = "--report needs a file name";
         return false;
       }
       // "-" would be a file named "-" in the current directory, not the
       // standard output it usually means.
       if (name == "-") {
         error = "--report writes to a file, and '-' is not a file name";
         return false;
       }
       // Judged by the name's form alone, without a look at the disk: "out/" has an empty last
       // part and "out/.." ends in "..", so both are refused, while "out/a.csv" passes with
       // "a.csv".
       const std::string last = std::filesystem::path(name).filename().string();
       if (last.empty() || last == "." || last == "..") {
         error = "--report needs a file name, not the directory '" + escaped(name) + "'";
         return false;
       }
       options.reportPath = value;
       return true;
     }},
    {"quiet", 0, nullptr, "print no summary after the shift",
     [](const char*, Options& options, std::string&) { return options.quiet = true; }},
    {"no-record", 0, nullptr, "leave the record of shifts as it is",
     [](const char*, Options& options, std::string&) {
       options.record = false;
       return true;
     }},
    {"mono", 0, nullptr,
     "no colour: bold, reverse, underline and blink instead\n(also when NO_COLOR is set)",
     [](const char*, Options& options, std::string&) { return options.mono = true; }},
    {"demo", 0, nullptr,
     "the dispatcher bot plays, typing its commands for\nyou to watch; Space takes "
     "the desk\n(its default --minute is 0.5)",
     [](const char*, Options& options, std::string&) { return options.demo = true; }},
    {"resume", 0, "[FILE]",
     "take up the interrupted shift of the journal FILE\n(default: the newest one)",
     [](const char* value, Options& options, std::string&) {
       // The value is null when no FILE was given. The path is then left as it was, and the flag
       // alone asks for a shift to be taken up.
       options.resume = true;
       if (value != nullptr) options.resumePath = value;
       return true;
     }},
    {"replay", 0, "FILE",
     "play the journal FILE again for you to watch; Space\ntakes the desk (its default "
     "--minute is 0.5)",
     [](const char* value, Options& options, std::string& error) {
       // An empty path is how parseCommandLine tells that no replay was asked for, so "--replay="
       // let through here would be quietly ignored.
       if (*value == '\0') {
         error = "--replay needs a file name";
         return false;
       }
       options.replayPath = value;
       return true;
     }},
    {"daily", 0, nullptr, "the day's shift: today's date is the seed",
     [](const char*, Options& options, std::string&) { return options.daily = true; }},
    {"explain", 0, nullptr,
     "for learners: under the message, the reason of each\nrefusal and the cause of each "
     "charge of penalty points",
     [](const char*, Options& options, std::string&) { return options.explain = true; }},
    {"tutorial", 0, nullptr,
     "ten short lessons on the real line, each command done\nonce and checked; "
     "then a real shift if you like",
     [](const char*, Options& options, std::string&) { return options.tutorial = true; }},
    {"scores", 0, nullptr,
     "print the record of shifts: the best of each seed, the\nlast ten, the days of --daily; "
     "and exit",
     [](const char*, Options& options, std::string&) { return options.scores = true; }},
    {"csv", 0, nullptr, "with --scores: every shift of the record as CSV",
     [](const char*, Options& options, std::string&) { return options.csv = true; }},
    // Of --help and --version the first given wins, as each says it exits.
    {"help", 'h', nullptr, "show this text and exit",
     [](const char*, Options& options, std::string&) {
       // With --version already seen this stores false, so "--version --help" shows the version.
       // The row for --version does the same the other way round, and at most one of the two flags
       // is ever set here.
       options.help = !options.version;
       return true;
     }},
    {"version", 'V', nullptr, "show the version and exit",
     [](const char*, Options& options, std::string&) {
       options.version = !options.help;
       return true;
     }},
};

bool takesValue(const OptionRow& row) {
  return row.valueName != nullptr;
}

// The bracket that marks the value as optional in the usage text is also what makes it optional to
// the parser: "[FILE]" may be left out, "FILE" may not.
bool mayOmitValue(const OptionRow& row) {
  return row.valueName != nullptr && row.valueName[0] == '[';
}

// getopt_long's value for a row: its short letter, or a number past every
// character for a long-only one.
constexpr int kLongOnly = 256;

// Matches full names only and gives null for a prefix, which is how longOptionError tells a known
// option wrongly used from an unknown one.
const OptionRow* rowByName(std::string_view name) {
  for (const OptionRow& row : kOptionRows) {
    if (name == row.name) return &row;
  }
  return nullptr;
}

// A short name of 0 marks a row that has only its long form, so such rows are passed over whatever
// the letter.
const OptionRow* rowByShortName(int letter) {
  for (const OptionRow& row : kOptionRows) {
    if (row.shortName != 0 && row.shortName == letter) return &row;
  }
  return nullptr;
}

// What is wrong with a long option getopt refused or matched only by a
// prefix; `element` is the whole argument, "--name" or "--name=value".
std::string longOptionError(std::string_view element) {
  // For "--seed=5" the '=' is at 6, which leaves 4 characters, "seed". Without an '=' find gives
  // npos, and npos - 2 is still long enough to take all the rest.
  const std::string_view name = element.substr(2, element.find('=') - 2);
  // The name is right, so the fault lies with the value: "--quiet=1" has one too many, and
  // "--seed" as the last argument lacks one.
  if (const OptionRow* row = rowByName(name); row != nullptr) {
    return !takesValue(*row) ? "--" + std::string(name) + " takes no value"
                             : "--" + std::string(name) + " needs a value";
  }
  std::string error = "unknown option '--" + escaped(name) + "'";
  std::string matches;
  for (const OptionRow& row : kOptionRows) {
    // For "--re" this gathers --report, --resume and --replay. An empty name would match every
    // row, so it gets no suggestions.
    if (!name.empty() && std::string_view(row.name).starts_with(name)) {
      matches += (matches.empty() ? "" : ", ") + std::string("--") + row.name;
    }
  }
  if (!matches.empty()) error += " (options are written out in full: " + matches + ")";
  return error;
}

}  // namespace

// The table is static, so the span stays valid for the whole run, and its order is the one the
// help shows.
std::span<const OptionRow> optionRows() {
  return kOptionRows;
}

// Fills lines of at most 79 characters with one bracketed item per row, and never breaks inside an
// item. Later lines are indented by the 15 characters of the opening words, so that the items line
// up.
std::string usage() {
  constexpr std::string_view kStart = "usage: tramdesk";
  constexpr std::size_t kWidth = 79;
  std::string text(kStart);
  std::size_t lineStart = 0;
  for (const OptionRow& row : kOptionRows) {
    std::string item = row.shortName != 0
                           ? std::string("[-") + row.shortName + "|--" + row.name + "]"
                           : std::string("[--") + row.name +
                                 (row.valueName ? std::string(" ") + row.valueName : "") + "]";
    // The 1 is the space before the item. After --quiet the first line holds 71 characters;
    // "[--no-record]" would make it 71 + 1 + 13 = 85, so it starts the second line.
    if (text.size() - lineStart + 1 + item.size() > kWidth) {
      text += '\n';
      lineStart = text.size();
      text += std::string(kStart.size(), ' ');
    }
    text += ' ' + item;
  }
  return text + '\n';
}

// Works in three steps: getopt_long walks the arguments and each option's row writes into
// `options`, then the combinations are checked, then the pace of a demo or replay is filled in.
// The first problem ends it with false and a message in `error`, and `options` may by then be
// partly filled. getopt keeps its place in global variables, so two threads must not parse at
// once.
bool parseCommandLine(const std::vector<std::string_view>& args, Options& options,
                      std::string& error) {
  // getopt wants writable, NUL-terminated strings with the program's name first, and a string_view
  // promises neither, hence the copies.
  std::vector<std::string> owned{"tramdesk"};
  owned.insert(owned.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // The pointers are taken only once `owned` is complete: another argument added after this could
  // move the strings and leave argv dangling.
  for (std::string& arg : owned) argv.push_back(arg.data());
  argv.push_back(nullptr);

  // '+': stop at the first argument that is not an option, so none is taken
  // out of order; ':': a missing value is told apart from an unknown option.
  std::string shortOptions = "+:";
  std::vector<option> longOptions;
  for (std::size_t i = 0; i < std::size(kOptionRows); ++i) {
    const OptionRow& row = kOptionRows[i];
    // Long-only rows get 256 plus their index, which cannot be mistaken for a letter or for the
    // '?', ':' and -1 that getopt_long returns for itself.
    const int value = row.shortName != 0 ? row.shortName : kLongOnly + static_cast<int>(i);
    longOptions.push_back({row.name,
                           mayOmitValue(row) ? optional_argument
                           : takesValue(row) ? required_argument
                                             : no_argument,
                           nullptr, value});
    if (row.shortName != 0) {
      shortOptions += row.shortName;
      if (row.valueName) shortOptions += ':';
    }
  }
  // getopt_long finds the end of the table by this row of zeros.
  longOptions.push_back({nullptr, 0, nullptr, 0});

  // The game prints its own messages; 0 makes getopt start afresh.
  opterr = 0;
  optind = 0;
  const int argc = static_cast<int>(owned.size());
  for (;;) {
    // The argument getopt is about to read from, for the messages.
    const int at = std::max(optind, 1);
    // Taken before the call, because getopt_long moves optind past the argument it reads and a
    // message could no longer quote it.
    const std::string_view element = at < argc ? std::string_view(owned[at]) : "";
    const bool isLong = element.starts_with("--");
    // Set afresh each round: getopt_long writes it only for a long option, so -1 afterwards means
    // a short one.
    int longIndex = -1;
    const int c =
        getopt_long(argc, argv.data(), shortOptions.c_str(), longOptions.data(), &longIndex);
    // Reached at the end of the arguments, at the first one that is not an option, or after a bare
    // "--"; whatever is left over is refused below.
    if (c == -1) break;
    if (c == '?' || c == ':') {
      // A refused long option is explained from its whole text, since optopt holds a letter only
      // for a short one.
      if (isLong) {
        error = longOptionError(element);
      } else if (c == ':') {
        error = "-" + escaped(std::string(1, static_cast<char>(optopt))) + " needs a value";
      } else {
        // In a group such as "-hx" optopt names the x, the letter that was refused, and not the
        // whole argument.
        error = "unknown option '-" + escaped(std::string(1, static_cast<char>(optopt))) + "'";
      }
      return false;
    }
    // The long options were built row by row from kOptionRows, so the same index fits both tables.
    const OptionRow* row = longIndex >= 0 ? &kOptionRows[longIndex] : rowByShortName(c);
    // getopt takes any unambiguous prefix of a long name; a shortened option
    // would change meaning as soon as an option with the same start comes.
    if (longIndex >= 0 && element.substr(2, element.find('=') - 2) != row->name) {
      // "--sc" can only be --scores, so getopt accepts it; here it is refused with the full name
      // in the message.
      error = longOptionError(element);
      return false;
    }
    const char* value = optarg;
    // An optional value may also come as the next argument, as a required one does.
    if (mayOmitValue(*row) && value == nullptr && optind < argc && owned[optind][0] != '-') {
      value = argv[optind++];
    }
    if (!row->apply(value, options, error)) return false;
    // Once set it stays set. It tells "--minute 1" from the default of 1, which the value alone
    // cannot. Comparing pointers is enough, as both lead into the same table.
    options.minuteGiven = options.minuteGiven || row == rowByName("minute");
  }
  if (optind < argc) {
    error = "unexpected argument '" + escaped(owned[optind]) + "'";
    return false;
  }
  // Each of these plays a shift of its own kind; two at once is a mistake.
  const int kinds = options.demo + options.resume + !options.replayPath.empty();
  if (kinds > 1) {
    error = "--demo, --resume and --replay each play a shift of their own: give one";
    return false;
  }
  if (options.daily && options.seed) {
    error = "--daily takes today's date as the seed: give --daily or --seed, not both";
    return false;
  }
  if ((options.resume || !options.replayPath.empty()) && (options.daily || options.seed)) {
    error = "a journal has its own seed: --seed and --daily go with a new shift only";
    return false;
  }
  if (options.tutorial && (kinds > 0 || options.scores)) {
    error =
        "--tutorial teaches on a line of its own: not with --demo, --resume, --replay or "
        "--scores";
    return false;
  }
  if (options.csv && !options.scores) {
    error = "--csv goes with --scores";
    return false;
  }
  if (options.scores && (kinds > 0 || options.daily || options.seed)) {
    error = "--scores plays no shift: give it alone, or with --csv";
    return false;
  }
  if (options.resume && !options.record) {
    error = "--resume goes on in the shift's journal, which --no-record would leave as it is";
    return false;
  }
  // Has to wait for the end of the loop, because --minute may come after --demo. A pace the player
  // gave is kept, and a resumed shift is not touched.
  if ((options.demo || !options.replayPath.empty()) && !options.minuteGiven) {
    options.minuteSeconds = kDemoMinuteSeconds;
  }
  return true;
}

namespace {

// The options' part of --help, in two columns.
std::string optionsHelp() {
  std::vector<std::string> names;
  std::size_t width = 0;
  for (const OptionRow& row : kOptionRows) {
    // "-h, " and the four spaces are equally wide, so the long names start in the same column with
    // or without a letter.
    std::string name = row.shortName != 0 ? std::string("-") + row.shortName + ", " : "    ";
    name += std::string("--") + row.name + (row.valueName ? std::string(" ") + row.valueName : "");
    width = std::max(width, name.size());
    names.push_back(std::move(name));
  }
  std::string text = "Options:\n";
  for (std::size_t i = 0; i < names.size(); ++i) {
    std::string_view help = kOptionRows[i].help;
    std::string left = names[i];
    for (;;) {
      const std::size_t end = help.find('\n');
      // `width` is the longest name's, so the subtraction cannot go below zero. "    --minute
      // SECONDS" is the longest at 20, and with 2 spaces before and 2 after, the help starts after
      // 24 characters.
      text += "  " + left + std::string(width + 2 - left.size(), ' ') +
              std::string(help.substr(0, end)) + '\n';
      // Must come before the next step: npos + 1 is 0, so nothing would be removed and the last
      // line would repeat without end.
      if (end == std::string_view::npos) break;
      help.remove_prefix(end + 1);
      // Further lines of the same help get an empty left column, padded to the full width.
      left.clear();
    }
  }
  return text;
}

}  // namespace

std::string helpText() {
  // The usage and the option list come from the rows and follow them by themselves. The rest is
  // fixed text, printed just as it stands, line breaks included; it names options, keys and limits
  // by hand and has to be changed along with them.
  return usage() +
         R"(
A dispatcher's shift on the last section of tram line 27, from the Welmarka
end to the terminal loop at Hollebark, in an 80x25 (or 80x24) colour terminal.
)"
         "\n" +
         optionsHelp() + R"(
Keys: any key leaves the title; Space opens the prompt; F1 or ? shows the
help, F2 the log of messages with the reason of each refusal, F3 what is
under way and when it arrives (the clock stands still, any key goes back);
P holds the clock until any key (Space opens the prompt at once); + and -
step a minute through 4, 2, 1, 0.5, 0.25 and 0.1 s; Q ends the shift.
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
coupled, a blinking "+" being coupled. Without colour (--mono, NO_COLOR, or
a terminal that has none) taken track, the signals and the messages are in
reverse, trams and panels bold, the approach notice underlined.

Penalty points, one for each minute
  - that a tram waits at WP after it is due, charged when it is admitted
    (the one still waiting when the shift ends, then);
  - that it leaves the loop before the first time on the departures board,
    or after it, by which its lateness differs from the delay it came in with;
  - that it reaches WT later than 17 minutes after that time plus its delay.

Rating: at the end the points P are set against the minutes played T. P
over T/2 dismissal, over T/4 probation, over T/8 average, over T/16 good,
over T/32 very good, otherwise excellent. A full shift has T = 1179.

After the rating's key a summary is printed in the game's language: the
command that plays the same day again with --seed, the points and trams by
cause, the points of each hour as a row of bars, the trams that cost most,
what the game's own dispatcher scores on the same day and minutes, and how the
shift stands against earlier ones. Each rated shift adds a line to the record
of shifts, $XDG_STATE_HOME/tramdesk/shifts (by default
~/.local/state/tramdesk/shifts), which --scores prints.

Every shift is written as it is played to a journal of its own in
$XDG_STATE_HOME/tramdesk/journal (--no-record writes none). If the last one
was interrupted (a closed window, a lost connection, Ctrl-C), R at the title
takes it up where it stood; any other key plays a new shift and leaves it for
--resume. --replay plays a journal again, Space taking the desk as in a demo.
With no record of shifts yet, T at the title starts the lessons of --tutorial.
)";
}

}  // namespace tramdesk

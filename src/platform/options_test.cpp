/*
 * Table-driven checks of the command-line parser: some argument lists must be accepted and leave
 * the right fields in Options, others must be refused with the right message. Every call to
 * parseCommandLine gets a newly made Options and error string, so what a row expects is its own
 * arguments plus the defaults, and rows may be added or reordered freely. Accepted rows compare
 * the fields they concern, while refused rows look only at the message and ignore whatever was
 * stored before the mistake was found.
 */
#include "platform/options.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tramdesk {
namespace {

// The ends of both ranges are included: 0.01 and 60 for --minute, 0 and 4294967295 for --seed. The
// values just past them are in the table of refusals, so a changed limit has to be changed in both
// tests.
TEST(Options, CommandLines) {
  const struct {
    std::vector<std::string_view> args;
    double minute;
    // Optional, so that --seed 0 stays distinct from no seed at all: the first must give 0, the
    // second nullopt, which means seeding from the time of day.
    std::optional<std::uint32_t> seed;
    bool help;
    bool version;
  } accepted[] = {
      {{}, 1.0, std::nullopt, false, false},
      {{"--minute", "2"}, 2.0, std::nullopt, false, false},
      {{"--minute=2"}, 2.0, std::nullopt, false, false},
      {{"--minute", "0.05"}, 0.05, std::nullopt, false, false},
      {{"--minute=0.01"}, 0.01, std::nullopt, false, false},
      {{"--minute=60"}, 60.0, std::nullopt, false, false},
      {{"--seed", "0"}, 1.0, 0u, false, false},
      {{"--seed=4294967295"}, 1.0, 4294967295u, false, false},
      {{"--seed", "42", "--minute", "3"}, 3.0, 42u, false, false},
      {{"--help"}, 1.0, std::nullopt, true, false},
      {{"-h"}, 1.0, std::nullopt, true, false},
      {{"--version"}, 1.0, std::nullopt, false, true},
      {{"-V"}, 1.0, std::nullopt, false, true},
      // The first of the two wins.
      {{"-hV"}, 1.0, std::nullopt, true, false},
      {{"-Vh"}, 1.0, std::nullopt, false, true},
      {{"--version", "--help"}, 1.0, std::nullopt, false, true},
      {{"--"}, 1.0, std::nullopt, false, false},
      {{"--seed", "5", "--"}, 1.0, 5u, false, false},
  };
  const struct {
    std::vector<std::string_view> args;
    // The last --report wins: first.csv followed by second.csv leaves second.csv. A file really
    // called '-' can still be reached as './-', although a bare '-' is refused.
    std::string reportPath;
    bool quiet;
    bool record;
  } afterShift[] = {
      {{}, "", false, true},
      {{"--report", "day.csv", "--quiet"}, "day.csv", true, true},
      {{"--report=a b.csv", "--no-record"}, "a b.csv", false, false},
      {{"--report", "first.csv", "--report", "second.csv"}, "second.csv", false, true},
      {{"--report", "./-"}, "./-", false, true},
  };
  // The report path serves as the label because it differs in every row; for the row without
  // arguments it is empty.
  for (const auto& c : afterShift) {
    SCOPED_TRACE(c.reportPath);
    Options options;
    std::string error;
    ASSERT_TRUE(parseCommandLine(c.args, options, error)) << error;
    EXPECT_EQ(options.reportPath, c.reportPath);
    EXPECT_EQ(options.quiet, c.quiet);
    EXPECT_EQ(options.record, c.record);
  }
  for (const auto& c : accepted) {
    std::string line;
    // Joins all the arguments into the label, since rows such as '--minute 2' and '--minute 3'
    // would otherwise be hard to tell apart. The row with no arguments rules out using
    // args.front() here.
    for (std::string_view a : c.args) line += std::string(a) + " ";
    SCOPED_TRACE(line);
    Options options;
    std::string error;
    // An assertion rather than an expectation: after a refusal the fields mean nothing, so the
    // test ends here and prints the parser's own message.
    ASSERT_TRUE(parseCommandLine(c.args, options, error)) << error;
    // Compares within a few units in the last place, as 0.05 and 0.01 have no exact binary form.
    EXPECT_DOUBLE_EQ(options.minuteSeconds, c.minute);
    EXPECT_EQ(options.seed, c.seed);
    EXPECT_EQ(options.help, c.help);
    EXPECT_EQ(options.version, c.version);
  }
}

// A demo's minute is shorter unless --minute sets one, wherever it stands.
TEST(Options, DemoAndMono) {
  const struct {
    std::vector<std::string_view> args;
    // The row '--minute=1 --demo' matters most: 1.0 is also the default, so the parser cannot tell
    // a given minute by its value. If it compared with the default, this row would come out as
    // 0.5.
    double minute;
    bool demo;
    bool mono;
  } cases[] = {
      {{"--demo"}, kDemoMinuteSeconds, true, false},
      {{"--demo", "--minute", "2"}, 2.0, true, false},
      {{"--minute=1", "--demo"}, 1.0, true, false},
      {{"--mono"}, kDefaultMinuteSeconds, false, true},
      {{"--mono", "--demo", "--seed", "3"}, kDemoMinuteSeconds, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.args.front()) + " ...");
    Options options;
    std::string error;
    ASSERT_TRUE(parseCommandLine(c.args, options, error)) << error;
    EXPECT_DOUBLE_EQ(options.minuteSeconds, c.minute);
    EXPECT_EQ(options.demo, c.demo);
    EXPECT_EQ(options.mono, c.mono);
  }
  Options options;
  std::string error;
  // Kept out of the table because it must fail. The message is compared whole, not searched for a
  // fragment.
  EXPECT_FALSE(parseCommandLine({"--demo=yes"}, options, error));
  EXPECT_EQ(error, "--demo takes no value");
}

// --resume may name its journal or not; a replay's minute is a demo's.
TEST(Options, JournalsAndTheDay) {
  const struct {
    std::vector<std::string_view> args;
    bool resume;
    // Empty together with resume set means the newest interrupted shift. In '--resume --mono' the
    // path must stay empty: an optional value is not taken from a following option, whereas
    // --seed, whose value is required, does take '--' as its value.
    std::string_view resumePath;
    std::string_view replayPath;
    bool daily;
    // A replay runs at 0.5 unless --minute is given, but a resumed shift keeps the ordinary
    // default, since the player is at the desk.
    double minute;
  } cases[] = {
      {{"--resume"}, true, "", "", false, kDefaultMinuteSeconds},
      {{"--resume", "day.journal"}, true, "day.journal", "", false, kDefaultMinuteSeconds},
      {{"--resume=day.journal"}, true, "day.journal", "", false, kDefaultMinuteSeconds},
      {{"--resume", "--mono"}, true, "", "", false, kDefaultMinuteSeconds},
      {{"--replay", "day.journal"}, false, "", "day.journal", false, kDemoMinuteSeconds},
      {{"--replay=day.journal", "--minute", "2"}, false, "", "day.journal", false, 2.0},
      {{"--daily", "--minute", "2"}, false, "", "", true, 2.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.args.front()) + " ...");
    Options options;
    std::string error;
    ASSERT_TRUE(parseCommandLine(c.args, options, error)) << error;
    EXPECT_EQ(options.resume, c.resume);
    EXPECT_EQ(options.resumePath, c.resumePath);
    EXPECT_EQ(options.replayPath, c.replayPath);
    EXPECT_EQ(options.daily, c.daily);
    EXPECT_DOUBLE_EQ(options.minuteSeconds, c.minute);
  }
}

// Covers bad values, unknown names, stray arguments and options that exclude each other. The row
// '--help --bogus' shows that parsing goes on after --help, so a later mistake still refuses the
// whole line. 4294967296 is one more than 32 bits hold and must be refused, not wrapped to 0.
TEST(Options, MistakesSayWhatIsWrong) {
  const struct {
    std::vector<std::string_view> args;
    // A fragment that the message must contain. The first row for an option tends to spell out the
    // wording, and later ones just the part that quotes the argument.
    const char* error;
  } refused[] = {
      {{"--minute=0.009"}, "--minute wants seconds from 0.01 to 60, not '0.009'"},
      {{"--minute=60.5"}, "not '60.5'"},
      {{"--minute=0"}, "not '0'"},
      {{"--minute=-1"}, "not '-1'"},
      {{"--minute=nan"}, "not 'nan'"},
      {{"--minute=inf"}, "not 'inf'"},
      {{"--minute=1e0"}, "not '1e0'"},
      {{"--minute=2s"}, "not '2s'"},
      {{"--minute="}, "not ''"},
      {{"--minute"}, "--minute needs a value"},
      {{"--seed=4294967296"}, "--seed wants a whole number from 0 to 4294967295, not '4294967296'"},
      {{"--seed=-1"}, "not '-1'"},
      {{"--seed=+1"}, "not '+1'"},
      {{"--seed=1.5"}, "not '1.5'"},
      {{"--seed", " 1"}, "not ' 1'"},
      {{"--seed"}, "--seed needs a value"},
      {{"--report"}, "--report needs a value"},
      {{"--report="}, "--report needs a file name"},
      {{"--report", "-"}, "--report writes to a file, and '-' is not a file name"},
      {{"--report", "/tmp/"}, "--report needs a file name, not the directory '/tmp/'"},
      {{"--report", "."}, "not the directory '.'"},
      {{"--report", "reports/.."}, "not the directory 'reports/..'"},
      {{"--report", "missing/"}, "not the directory 'missing/'"},
      {{"--quiet=yes"}, "--quiet takes no value"},
      {{"--no-record=1"}, "--no-record takes no value"},
      // A value is taken whole, even one that looks like an option.
      {{"--seed", "--"}, "not '--'"},
      {{"--speed=2"}, "unknown option '--speed'"},
      {{"--help=yes"}, "--help takes no value"},
      {{"-x"}, "unknown option '-x'"},
      {{"-hx"}, "unknown option '-x'"},
      {{"-"}, "unexpected argument '-'"},
      {{"play"}, "unexpected argument 'play'"},
      {{"--", "--help"}, "unexpected argument '--help'"},
      {{"--help", "--bogus"}, "unknown option '--bogus'"},
      // A shortened name would change meaning once another option shares its start.
      {{"--min", "2"}, "unknown option '--min' (options are written out in full: --minute)"},
      {{"--min=2"}, "unknown option '--min' (options are written out in full: --minute)"},
      {{"--vers"}, "unknown option '--vers'"},
      {{"--s"}, "unknown option '--s'"},
      // No argument reaches the terminal raw.
      {{"--minute", "\x1b[2J"}, "not '\\e[2J'"},
      {{"\x1b]0;owned\a"}, "unexpected argument '\\e]0;owned\\x07'"},
      {{"--\x9b"
        "31m"},
       "unknown option '--\\x9b31m'"},
      {{"-\x1b"}, "unknown option '-\\e'"},
      {{"--seed=a\\b\n"}, "not 'a\\\\b\\n'"},
      {{"--daily", "--seed", "3"}, "give --daily or --seed, not both"},
      {{"--replay"}, "--replay needs a value"},
      {{"--replay="}, "--replay needs a file name"},
      {{"--resume", "--replay", "day.journal"}, "each play a shift of their own: give one"},
      {{"--demo", "--resume"}, "each play a shift of their own"},
      {{"--resume", "--seed", "1"}, "a journal has its own seed"},
      {{"--replay", "day.journal", "--daily"}, "a journal has its own seed"},
      {{"--resume", "--no-record"}, "--resume goes on in the shift's journal"},
      {{"--csv"}, "--csv goes with --scores"},
      {{"--scores", "--demo"}, "--scores plays no shift"},
      {{"--daily", "--scores"}, "--scores plays no shift"},
  };
  for (const auto& c : refused) {
    std::string line;
    // Escaped here as well, because these rows hold control bytes that a failing test would
    // otherwise print to the terminal.
    for (std::string_view a : c.args) line += escaped(a) + " ";
    SCOPED_TRACE(line);
    Options options;
    std::string error;
    ASSERT_FALSE(parseCommandLine(c.args, options, error));
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
    // Printable ASCII only, which also keeps the message to one line. The test works whether char
    // is signed or not: a raw 0x9b is -101 and fails the lower bound, or 155 and fails the upper
    // one.
    for (const char byte : error) {
      EXPECT_TRUE(byte >= 0x20 && byte < 0x7f) << error;
    }
  }
}

}  // namespace
}  // namespace tramdesk

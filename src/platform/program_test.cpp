/*
 * Checks commandLineAnswer and emit, each through a table of cases run by one loop. The first
 * compares the status, stream and opening text given for an argument list. The second hands emit
 * real FILE streams: temporary files that are read back, or /dev/full, which refuses the data.
 */
#include "platform/program.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tramdesk {
namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Writing leaves the position at the end, hence the rewind; c is an int to keep EOF apart from
// byte 255.
std::string contents(std::FILE* file) {
  std::rewind(file);
  std::string text;
  for (int c; (c = std::fgetc(file)) != EOF;) text += static_cast<char>(c);
  return text;
}

TEST(Program, TheCommandLineAloneAnswersMistakesHelpAndVersion) {
  const struct {
    std::vector<const char*> argv;
    std::optional<int> status;  // none: the game starts
    bool toOut;
    const char* starts;
  } cases[] = {
      {{"tramdesk"}, std::nullopt, false, ""},
      {{}, std::nullopt, false, ""},
      {{"tramdesk", "--seed", "5"}, std::nullopt, false, ""},
      {{"tramdesk", "--help"}, 0, true, "usage: tramdesk"},
      {{"tramdesk", "-V"}, 0, true, "tramdesk 9.9.9\n"},
      {{"tramdesk", "--bogus"}, 2, false, "tramdesk: "},
  };
  for (const auto& c : cases) {
    Options options;
    const auto answer =
        commandLineAnswer(static_cast<int>(c.argv.size()), c.argv.data(), options, "9.9.9");
    // Stops the test on a mismatch, as the lines below dereference both optionals.
    ASSERT_EQ(answer.has_value(), c.status.has_value()) << c.starts;
    if (!answer) continue;
    EXPECT_EQ(answer->status, *c.status);
    EXPECT_EQ(answer->outMustArrive, c.toOut);
    const std::string& text = c.toOut ? answer->out : answer->err;
    EXPECT_TRUE(text.starts_with(c.starts)) << text;
    EXPECT_EQ((c.toOut ? answer->err : answer->out), "");
    // A mistake is followed by the usage.
    if (!c.toOut) {
      EXPECT_TRUE(text.ends_with(usage())) << text;
    }
  }
  Options options;
  const char* argv[] = {"./tramdesk", "--quiet"};
  // No answer still leaves the options filled: the name from argv[0], the flag from the rest.
  EXPECT_FALSE(commandLineAnswer(2, argv, options, "9.9.9"));
  EXPECT_EQ(options.programName, "./tramdesk");
  EXPECT_TRUE(options.quiet);
}

TEST(Program, OutputThatMustArriveFailsWhenItCannotBeWritten) {
  const struct {
    Printout printout;
    bool fullDisk;
    const char* out;
    const char* errStarts;
    int status;
  } cases[] = {
      {{"table\n", "", 0, true}, false, "table\n", "", 0},
      {{"table\n", "", 0, true}, true, "", "tramdesk: cannot write to standard output: ", 1},
      {{"", "", 0, true}, false, "", "", 0},
      // The summary after a shift does not change the shift's status.
      {{"summary\n", "tramdesk: w\n", 0, false}, true, "", "tramdesk: w\n", 0},
      {{"", "tramdesk: bad\n", 2, false}, false, "", "tramdesk: bad\n", 2},
  };
  for (const auto& c : cases) {
    // /dev/full opens normally and fails with ENOSPC once the buffer is flushed, which exercises
    // the fflush half of emit's check.
    const File out(c.fullDisk ? std::fopen("/dev/full", "w") : std::tmpfile());
    const File err(std::tmpfile());
    ASSERT_TRUE(out && err);
    EXPECT_EQ(emit(c.printout, out.get(), err.get()), c.status) << c.printout.out;
    // /dev/full is open for writing only and keeps nothing to read back.
    if (!c.fullDisk) {
      EXPECT_EQ(contents(out.get()), c.out);
    }
    // Compared by prefix, since the strerror text at the end varies between systems.
    EXPECT_TRUE(contents(err.get()).starts_with(c.errStarts)) << contents(err.get());
  }
}

}  // namespace
}  // namespace tramdesk

#include "platform/options.h"

#include <gtest/gtest.h>

#include <sstream>

#include "commands/routes.h"

namespace tramdesk {
namespace {

TEST(Options, CommandLines) {
  const struct {
    std::vector<std::string_view> args;
    bool ok;
    double minute;
    std::optional<std::uint32_t> seed;
    bool help;
    bool version;
  } cases[] = {
      {{}, true, 1.0, std::nullopt, false, false},
      {{"--minute", "2"}, true, 2.0, std::nullopt, false, false},
      {{"--minute=2"}, true, 2.0, std::nullopt, false, false},
      {{"--minute", "0.05"}, true, 0.05, std::nullopt, false, false},
      {{"--minute=0.01"}, true, 0.01, std::nullopt, false, false},
      {{"--minute=60"}, true, 60.0, std::nullopt, false, false},
      {{"--seed", "0"}, true, 1.0, 0u, false, false},
      {{"--seed=4294967295"}, true, 1.0, 4294967295u, false, false},
      {{"--seed", "42", "--minute", "3"}, true, 3.0, 42u, false, false},
      {{"--help"}, true, 1.0, std::nullopt, true, false},
      {{"--version"}, true, 1.0, std::nullopt, false, true},
      {{"--minute=0.009"}, false, 0, std::nullopt, false, false},
      {{"--minute=60.5"}, false, 0, std::nullopt, false, false},
      {{"--minute=0"}, false, 0, std::nullopt, false, false},
      {{"--minute=-1"}, false, 0, std::nullopt, false, false},
      {{"--minute=nan"}, false, 0, std::nullopt, false, false},
      {{"--minute=inf"}, false, 0, std::nullopt, false, false},
      {{"--minute=1e0"}, false, 0, std::nullopt, false, false},
      {{"--minute=2s"}, false, 0, std::nullopt, false, false},
      {{"--minute="}, false, 0, std::nullopt, false, false},
      {{"--minute"}, false, 0, std::nullopt, false, false},
      {{"--seed=4294967296"}, false, 0, std::nullopt, false, false},
      {{"--seed=-1"}, false, 0, std::nullopt, false, false},
      {{"--seed=+1"}, false, 0, std::nullopt, false, false},
      {{"--seed=1.5"}, false, 0, std::nullopt, false, false},
      {{"--seed", " 1"}, false, 0, std::nullopt, false, false},
      {{"--seed"}, false, 0, std::nullopt, false, false},
      {{"--speed=2"}, false, 0, std::nullopt, false, false},
      {{"-h"}, false, 0, std::nullopt, false, false},
      {{"--help=yes"}, false, 0, std::nullopt, false, false},
      {{"play"}, false, 0, std::nullopt, false, false},
  };
  for (const auto& c : cases) {
    std::string line;
    for (std::string_view a : c.args) line += std::string(a) + " ";
    SCOPED_TRACE(line);
    Options options;
    std::string error;
    ASSERT_EQ(parseCommandLine(c.args, options, error), c.ok);
    if (!c.ok) {
      EXPECT_FALSE(error.empty());
      EXPECT_EQ(error.find('\n'), std::string::npos);
      continue;
    }
    EXPECT_DOUBLE_EQ(options.minuteSeconds, c.minute);
    EXPECT_EQ(options.seed, c.seed);
    EXPECT_EQ(options.help, c.help);
    EXPECT_EQ(options.version, c.version);
  }
}

// The help is read in an 80-column terminal and must not promise a command
// the prompt does not route, nor leave one out.
TEST(Options, HelpFitsAndListsTheRoutedCommands) {
  const std::string help = helpText();
  EXPECT_EQ(help.rfind(kUsage, 0), 0u);
  std::istringstream lines(help);
  for (std::string line; std::getline(lines, line);) {
    EXPECT_LE(line.size(), 79u) << line;
  }
  for (const char* option : {"--minute SECONDS", "--seed N", "--help", "--version"}) {
    EXPECT_NE(help.find(option), std::string::npos) << option;
  }
  const std::string_view places[] = {"WP", "WZ", "LM", "RM", "HZ", "HP", "GT", "WT"};
  for (std::string_view place : places) {
    for (std::string_view to : places) {
      const std::string pair = std::string(place) + " " + std::string(to);
      SCOPED_TRACE(pair);
      EXPECT_EQ(help.find(pair) != std::string::npos, findRoute(place, to) != nullptr);
    }
  }
  for (const char* marker : {"NP", "NT", "CP", "CT", "UP", "UT"}) {
    EXPECT_NE(help.find(marker), std::string::npos) << marker;
  }
}

}  // namespace
}  // namespace tramdesk

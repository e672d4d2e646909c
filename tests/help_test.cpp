// The command line's help against the game it describes.
#include "shift/help.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>

#include "commands/routes.h"
#include "console/desk_keys.h"
#include "english_texts.h"
#include "platform/options.h"

namespace tramdesk {
namespace {

// The help is read in an 80-column terminal and must not promise a command
// the prompt does not route, nor leave one out.
TEST(Options, HelpFitsAndListsTheRoutedCommands) {
  const std::string help = helpText();
  EXPECT_EQ(help.rfind(usage(), 0), 0u);
  std::istringstream lines(help);
  for (std::string line; std::getline(lines, line);) {
    EXPECT_LE(line.size(), 79u) << line;
  }
  for (const OptionRow& row : optionRows()) {
    EXPECT_NE(help.find(std::string("--") + row.name), std::string::npos) << row.name;
    EXPECT_NE(usage().find(std::string("--") + row.name), std::string::npos) << row.name;
  }
  for (const char* option : {"--minute SECONDS", "--seed N", "-h, --help", "-V, --version"}) {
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
// Every key of the desk's table is named in the key list of the help's
// first page, in both languages, as a word of its own.
TEST(Help, TheFirstPageNamesEveryDeskKey) {
  const auto named = [](const TextScreen& page, std::string_view name) {
    for (int row = 1; row <= kScreenRows; ++row) {
      const std::string text = " " + page.textAt(1, row, kScreenColumns) + " ";
      for (std::size_t at = text.find(name); at != std::string::npos;
           at = text.find(name, at + 1)) {
        const char before = text[at - 1];
        const char after = text[at + name.size()];
        if (before == ' ' && (after == ' ' || after == ',')) return true;
      }
    }
    return false;
  };
  TextScreen polish;
  drawHelpPage(polish, 1);
  TextScreen english;
  {
    const EnglishTexts inEnglish;
    drawHelpPage(english, 1);
  }
  for (const DeskKey& key : kDeskKeys) {
    EXPECT_TRUE(named(polish, key.name)) << key.name;
    EXPECT_TRUE(named(english, key.name)) << key.name;
  }
}

}  // namespace tramdesk

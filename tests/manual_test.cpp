// The manual page formats cleanly and matches the program.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "platform/options.h"
#include "shell.h"

namespace tramdesk {
namespace {

TEST(Manual, FormatsWithoutAWarning) {
  const std::string page = TRAMDESK_MANUAL;
  const struct {
    const char* tool;
    std::string command;  // prints only the warnings
  } cases[] = {
      {"groff", "groff -ww -z -man " + page + " 2>&1"},
      {"man", "LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l " + page + " 2>&1 >/dev/null"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tool);
    if (!hasTool(c.tool)) GTEST_SKIP() << c.tool << " is not installed";
    const Outcome formatted = shell(c.command);
    EXPECT_EQ(formatted.status, 0);
    EXPECT_EQ(formatted.output, "");
  }
}

// A version bump or a new option must reach the page too.
TEST(Manual, NamesTheVersionAndEveryOption) {
  const std::string page = slurp(TRAMDESK_MANUAL);
  ASSERT_FALSE(page.empty());
  const std::size_t th = page.find(".TH ");
  ASSERT_NE(th, std::string::npos);
  const std::string title = page.substr(th, page.find('\n', th) - th);
  EXPECT_NE(title.find("\"tramdesk " TRAMDESK_VERSION "\""), std::string::npos) << title;
  const std::size_t from = page.find(".SH OPTIONS");
  ASSERT_NE(from, std::string::npos);
  const std::string options = page.substr(from, page.find(".SH ", from + 1) - from);
  const std::string synopsis =
      page.substr(page.find(".SH SYNOPSIS"), from - page.find(".SH SYNOPSIS"));
  for (const OptionRow& row : optionRows()) {
    // Every hyphen of a name is written \- in the page, as in "\-\-no\-record".
    std::string name = "\\-\\-";
    for (const char* c = row.name; *c != '\0'; ++c)
      name += *c == '-' ? std::string("\\-") : std::string(1, *c);
    EXPECT_NE(options.find(name), std::string::npos) << row.name;
    EXPECT_NE(synopsis.find(name), std::string::npos) << row.name;
    if (row.shortName != 0) {
      EXPECT_NE(options.find(std::string(".BR \\-") + row.shortName + " "), std::string::npos)
          << row.shortName;
    }
  }
}

}  // namespace
}  // namespace tramdesk

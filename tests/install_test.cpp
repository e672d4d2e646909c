// What a packager gets: the manual page formats cleanly and matches the
// program, and an install into a staging directory holds a game that starts.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/options.h"
#include "tmux_session.h"

namespace tramdesk {
namespace {

namespace fs = std::filesystem;

struct Outcome {
  int status = -1;
  std::string output;
};

Outcome shell(const std::string& command) {
  Outcome result;
  if (FILE* p = popen(command.c_str(), "r")) {
    std::array<char, 4096> buffer;
    std::size_t n = 0;
    while ((n = fread(buffer.data(), 1, buffer.size(), p)) > 0)
      result.output.append(buffer.data(), n);
    const int status = pclose(p);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  return result;
}

bool hasTool(const std::string& name) {
  return shell("command -v " + name + " >/dev/null 2>&1").status == 0;
}

std::string slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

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
    const std::string name = std::string("\\-\\-") + row.name;
    EXPECT_NE(options.find(name), std::string::npos) << row.name;
    EXPECT_NE(synopsis.find(name), std::string::npos) << row.name;
    if (row.shortName != 0) {
      EXPECT_NE(options.find(std::string(".BR \\-") + row.shortName + " "), std::string::npos)
          << row.shortName;
    }
  }
}

TEST(Install, StagedUnderDestdirWithTheManualAndAGameThatStarts) {
  const fs::path stage = fs::temp_directory_path() / ("tramdesk-stage-" + std::to_string(getpid()));
  const std::string prefix = "/opt/tramdesk-staged-test";
  fs::remove_all(stage);
  const Outcome install =
      shell("DESTDIR=" + stage.string() + " cmake --install " TRAMDESK_BUILD_DIR " --prefix " +
            prefix + " 2>&1");
  ASSERT_EQ(install.status, 0) << install.output;
  EXPECT_FALSE(fs::exists(prefix)) << "installed outside DESTDIR";

  const fs::path root = stage.string() + prefix;
  const fs::path game = root / TRAMDESK_INSTALL_BINDIR / "tramdesk";
  const fs::path manual = root / TRAMDESK_INSTALL_MANDIR / "man6" / "tramdesk.6";
  ASSERT_TRUE(fs::exists(game));
  EXPECT_NE(fs::status(game).permissions() & fs::perms::owner_exec, fs::perms::none);
  EXPECT_EQ(slurp(manual), slurp(TRAMDESK_MANUAL));

  EXPECT_EQ(shell(game.string() + " --version").output, "tramdesk " TRAMDESK_VERSION "\n");
  if (TmuxSession::available()) {
    TmuxSession pane(game.string());
    EXPECT_TRUE(pane.waitForText("  ZYCZE MILEJ ZABAWY !")) << pane.capture();
  }
  fs::remove_all(stage);
}

}  // namespace
}  // namespace tramdesk

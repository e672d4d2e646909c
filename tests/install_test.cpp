// What a packager gets: an install into a staging directory holds a game that
// starts, and the uninstall removes only what the install put in place.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <span>
#include <string>

#include "shell.h"
#include "tmux_session.h"

namespace tramdesk {
namespace {

namespace fs = std::filesystem;

TEST(Install, StagedUnderDestdirWithTheManualAndAGameThatStarts) {
  const fs::path stage = fs::temp_directory_path() / ("tramdesk-stage-" + std::to_string(getpid()));
  // A blank in the prefix must not split it.
  const std::string prefix = "/opt/tramdesk staged test";
  fs::remove_all(stage);
  // A directory that was there before the install stays after the uninstall,
  // empty or not.
  const fs::path before = stage.string() + prefix + "/" TRAMDESK_INSTALL_MANDIR;
  fs::create_directories(before);
  // make install on this build, which is already made (-o release).
  const Outcome install = shell(std::string(kOwnMake) +
                                "make -C " TRAMDESK_SOURCE_DIR
                                " -o release install RELEASE=" TRAMDESK_BUILD_DIR " 'PREFIX=" +
                                prefix + "' DESTDIR=" + stage.string() + " 2>&1");
  ASSERT_EQ(install.status, 0) << install.output;
  EXPECT_FALSE(fs::exists(prefix)) << "installed outside DESTDIR";

  const fs::path root = stage.string() + prefix;
  const fs::path game = root / TRAMDESK_INSTALL_BINDIR / "tramdesk";
  const fs::path manual = root / TRAMDESK_INSTALL_MANDIR / "man6" / "tramdesk.6";
  ASSERT_TRUE(fs::exists(game));
  EXPECT_NE(fs::status(game).permissions() & fs::perms::owner_exec, fs::perms::none);
  EXPECT_EQ(slurp(manual), slurp(TRAMDESK_MANUAL));

  const std::string quotedGame = "'" + game.string() + "'";
  EXPECT_EQ(shell(quotedGame + " --version").output, "tramdesk " TRAMDESK_VERSION "\n");
  for (const char* language : {"en", "pl"}) {
    const fs::path catalogue =
        root / TRAMDESK_INSTALL_LOCALEDIR / language / "LC_MESSAGES" / "tramdesk.mo";
    EXPECT_EQ(slurp(catalogue), slurp(fs::path(TRAMDESK_BUILD_DIR) / "locale" / language /
                                      "LC_MESSAGES" / "tramdesk.mo"))
        << catalogue;
  }
  if (TmuxSession::available()) {
    // The installed game finds its catalogues under its own prefix.
    const struct {
      const char* language;
      const char* wish;
    } cases[] = {{"", "  ZYCZE MILEJ ZABAWY !"}, {"en", "  ENJOY THE GAME!"}};
    for (const auto& c : cases) {
      SCOPED_TRACE(c.language);
      TmuxSession pane(quotedGame, {.language = c.language});
      EXPECT_TRUE(pane.waitForText(c.wish)) << pane.capture();
    }
  }

  // Without the DESTDIR of the install, the staged files go all the same.
  const Outcome uninstall =
      shell(std::string(kOwnMake) + "make -C " TRAMDESK_SOURCE_DIR
                                    " uninstall RELEASE=" TRAMDESK_BUILD_DIR " 2>&1");
  EXPECT_EQ(uninstall.status, 0) << uninstall.output;
  EXPECT_FALSE(fs::exists(game)) << uninstall.output;
  EXPECT_FALSE(fs::exists(manual)) << uninstall.output;
  EXPECT_FALSE(fs::exists(root / TRAMDESK_INSTALL_LOCALEDIR / "en" / "LC_MESSAGES" / "tramdesk.mo"))
      << uninstall.output;
  EXPECT_FALSE(fs::exists(prefix));
  // The directories the install made go too, those it found stay.
  EXPECT_TRUE(fs::is_directory(before)) << uninstall.output;
  EXPECT_FALSE(fs::exists(before / "man6")) << uninstall.output;
  EXPECT_FALSE(fs::exists(root / TRAMDESK_INSTALL_BINDIR)) << uninstall.output;
  EXPECT_FALSE(fs::exists(root / TRAMDESK_INSTALL_LOCALEDIR)) << uninstall.output;
  fs::remove_all(stage);
}

// make uninstall against a recorded install: the game and the page under a
// prefix that also holds copies of them outside the stage (as a package
// would), and a stand-in for dpkg-query that says whether a package owns one.
TEST(Install, UninstallRemovesOnlyWhatTheInstallPutInPlace) {
  const fs::path base =
      fs::temp_directory_path() / ("tramdesk-uninstall-" + std::to_string(getpid()));
  const fs::path prefix = base / "usr";
  const fs::path stage = base / "stage";
  const std::string files[] = {"/bin/tramdesk", "/share/man/man6/tramdesk.6"};
  const struct {
    const char* name;
    bool staged;          // the install went to the stage, else straight under the prefix
    const char* destdir;  // given to make uninstall: nullptr none, "stage", "other"
    bool owned;           // a package owns the game under the prefix
    bool force;
    bool moved;  // the installed files are no longer where the record says
    int status;
    bool stagedLeft;          // both staged files still there
    bool gameLeft, pageLeft;  // under the prefix
    bool recordLeft;
    const char* message;
  } cases[] = {
      {"no DESTDIR", true, nullptr, false, false, false, 0, false, true, true, false, "Removed: "},
      {"the same DESTDIR", true, "stage", false, false, false, 0, false, true, true, false,
       "Removed: "},
      {"another DESTDIR", true, "other", false, false, false, 2, true, true, true, true,
       "went to DESTDIR="},
      {"the package's game", false, nullptr, true, false, false, 0, true, true, false, true,
       "package tramdesk owns it (FORCE=1 removes it)"},
      {"the package's game, FORCE=1", false, nullptr, true, true, false, 0, true, false, false,
       false, "Removed: "},
      {"nobody's game", false, nullptr, false, false, false, 0, true, false, false, false,
       "Removed: "},
      // Nothing found is not a success, and the record is all that says where
      // the files went.
      {"the prefix moved", true, nullptr, false, false, true, 2, false, false, false, true,
       "none of the files installed from"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(base);
    fs::create_directories(base / "build");
    fs::create_directories(base / "bin");
    const std::string destdir = c.staged ? stage.string() : "";
    std::ofstream(base / "build" / "installed.txt") << "DESTDIR=" << destdir << "\n"
                                                    << prefix.string() + files[0] << "\n"
                                                    << prefix.string() + files[1] << "\n";
    for (const std::string& file : c.moved ? std::span<const std::string>() : files) {
      for (const std::string& root : {std::string(), stage.string()}) {
        const fs::path path = root + prefix.string() + file;
        fs::create_directories(path.parent_path());
        std::ofstream(path) << "x";
      }
    }
    const fs::path fake = base / "bin" / "dpkg-query";
    std::ofstream(fake) << "#!/bin/sh\n"
                        << (c.owned ? "[ \"$2\" = " + prefix.string() + files[0] +
                                          " ] && echo \"tramdesk: $2\" && exit 0\n"
                                    : "")
                        << "exit 1\n";
    fs::permissions(fake, fs::perms::owner_all);

    std::string command =
        std::string(kOwnMake) + "PATH=" + (base / "bin").string() +
        ":$PATH make -C " TRAMDESK_SOURCE_DIR " uninstall RELEASE=" + (base / "build").string();
    if (c.destdir != nullptr) command += " DESTDIR=" + (base / c.destdir).string();
    if (c.force) command += " FORCE=1";
    const Outcome run = shell(command + " 2>&1");
    EXPECT_EQ(run.status, c.status) << run.output;
    EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    for (const std::string& file : files) {
      EXPECT_EQ(fs::exists(stage.string() + prefix.string() + file), c.stagedLeft) << file;
    }
    EXPECT_EQ(fs::exists(prefix.string() + files[0]), c.gameLeft) << run.output;
    EXPECT_EQ(fs::exists(prefix.string() + files[1]), c.pageLeft) << run.output;
    EXPECT_EQ(fs::exists(base / "build" / "installed.txt"), c.recordLeft) << run.output;
  }
  fs::remove_all(base);
}

}  // namespace
}  // namespace tramdesk

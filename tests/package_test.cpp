// The Debian package as make package left it, and the game built as a player
// builds it: no GoogleTest, no Google Benchmark, hardened all the same.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <system_error>

#include "shell.h"
#include "temp_directory.h"

namespace tramdesk {
namespace {

namespace fs = std::filesystem;

std::string firstLine(const std::string& text) {
  return text.substr(0, text.find('\n'));
}

// Where make test has the package built; a run of its own may point elsewhere.
fs::path packageDir() {
  const char* dir = std::getenv("TRAMDESK_PACKAGE_DIR");
  return dir != nullptr ? fs::path(dir) : fs::path(TRAMDESK_SOURCE_DIR) / "build" / "package";
}

fs::path packageFile() {
  const std::string arch = firstLine(shell("dpkg --print-architecture").output);
  return packageDir() / ("tramdesk_" TRAMDESK_VERSION "_" + arch + ".deb");
}

#define SKIP_WITHOUT_PACKAGE()    \
  if (!fs::exists(packageFile())) \
  GTEST_SKIP() << "no " << packageFile() << ": make package builds it"

// A binary that took the stack protector, PIE, full RELRO and BIND_NOW.
void expectHardened(const fs::path& binary) {
  const struct {
    const char* readelf;
    const char* shows;
  } marks[] = {
      {"-hW", "DYN (Position-Independent Executable file)"},
      {"-lW", "GNU_RELRO"},
      {"-dW", "BIND_NOW"},
      {"-dW", "Flags: NOW PIE"},
      {"-W --dyn-syms", "__stack_chk_fail"},
  };
  for (const auto& m : marks) {
    const Outcome elf = shell(std::string("readelf ") + m.readelf + " " + binary.string());
    EXPECT_NE(elf.output.find(m.shows), std::string::npos) << m.readelf << ": " << m.shows;
  }
}

// Every compile command of a release build: hardened, _FORTIFY_SOURCE among
// it (the game calls nothing that fortify replaces, so the binary cannot show
// it), and without asserts.
void expectReleaseFlags(const fs::path& compileCommands) {
  const std::string commands = slurp(compileCommands);
  ASSERT_NE(commands.find("\"command\""), std::string::npos) << compileCommands;
  for (std::size_t at = commands.find("\"command\""); at != std::string::npos;
       at = commands.find("\"command\"", at + 1)) {
    const std::string command = commands.substr(at, commands.find('\n', at) - at);
    for (const char* flag : {"-D_FORTIFY_SOURCE=", "-fstack-protector-strong", "-DNDEBUG"}) {
      EXPECT_NE(command.find(flag), std::string::npos) << flag << " in " << command;
    }
  }
}

TEST(Package, LintianFindsNoErrorAndNoWarning) {
  SKIP_WITHOUT_PACKAGE();
  if (!hasTool("lintian")) GTEST_SKIP() << "lintian is not installed";
  // Its scratch files under the build, not in /tmp, where it leaves some behind.
  const fs::path scratch = fs::path(TRAMDESK_BUILD_DIR) / "lintian-tmp";
  fs::create_directories(scratch);
  const Outcome lint =
      shell("TMPDIR=" + scratch.string() + " lintian -EIL +pedantic --display-info " +
            packageFile().string() + " 2>/dev/null");
  std::error_code ignored;
  fs::remove_all(scratch, ignored);
  for (std::size_t at = 0; at < lint.output.size(); at = lint.output.find('\n', at) + 1) {
    const std::string tag = lint.output.substr(at, 2);
    EXPECT_TRUE(tag != "E:" && tag != "W:") << lint.output;
    if (lint.output.find('\n', at) == std::string::npos) break;
  }
}

// Unpacked into a throwaway root: the files where Debian's policy for games
// puts them, the game hardened and starting, the page compressed and rendering.
TEST(Package, HoldsTheGameItsPageAndItsCopyright) {
  SKIP_WITHOUT_PACKAGE();
  const TempDirectory unpacked;
  const fs::path& root = unpacked.path();
  ASSERT_EQ(shell("dpkg-deb -x " + packageFile().string() + " " + root.string()).status, 0);

  const std::set<std::string> expected = {
      "usr/games/tramdesk",
      "usr/share/man/man6/tramdesk.6.gz",
      "usr/share/locale/en/LC_MESSAGES/tramdesk.mo",
      "usr/share/locale/pl/LC_MESSAGES/tramdesk.mo",
      "usr/share/doc/tramdesk/copyright",
      "usr/share/doc/tramdesk/changelog.gz",
  };
  std::set<std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (!entry.is_directory()) files.insert(fs::relative(entry.path(), root).string());
  }
  EXPECT_EQ(files, expected);

  const fs::path game = root / "usr/games/tramdesk";
  EXPECT_EQ(shell(game.string() + " --version").output, "tramdesk " TRAMDESK_VERSION "\n");
  expectHardened(game);
  expectReleaseFlags(packageDir().parent_path() / "package-compile_commands.json");

  const fs::path page = root / "usr/share/man/man6/tramdesk.6.gz";
  EXPECT_EQ(slurp(page).substr(0, 2), "\x1f\x8b") << "not compressed";
  EXPECT_EQ(shell("zcat " + page.string()).output, slurp(TRAMDESK_MANUAL));
  if (hasTool("man")) {
    const Outcome shown =
        shell("LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l " + page.string() + " 2>&1");
    EXPECT_EQ(shown.status, 0);
    EXPECT_NE(shown.output.find("dispatch the trams of line 27"), std::string::npos)
        << shown.output;
    EXPECT_EQ(shown.output.find("warning"), std::string::npos) << shown.output;
  }

  const std::string copyright = slurp(root / "usr/share/doc/tramdesk/copyright");
  for (const char* line :
       {"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n",
        "Copyright: 2026 the tramdesk developers\n", "License: Expat\n"}) {
    EXPECT_NE(copyright.find(line), std::string::npos) << line;
  }

  const struct {
    const char* field;
    const char* holds;
  } control[] = {
      {"Version", TRAMDESK_VERSION},
      {"Section", "games"},
      {"Depends", "libncursesw6"},
  };
  for (const auto& f : control) {
    const std::string value =
        firstLine(shell("dpkg-deb -f " + packageFile().string() + " " + f.field).output);
    EXPECT_NE(value.find(f.holds), std::string::npos) << f.field << ": " << value;
  }
}

// The player's build, with the test libraries out of CMake's sight: it
// configures and builds the game, hardened; asking for the tests then fails.
// DEB_BUILD_OPTIONS given to make package adds to the parallel build and the
// missing debug package, as debian/rules (a makefile) sees it. A stand-in for
// dpkg-buildpackage reads it the way debian/rules would.
TEST(Package, BuildOptionsGivenToMakeAddToItsOwn) {
  TempDirectory dir;
  fs::create_directory(dir / "bin");
  const std::string fake = dir / "bin/dpkg-buildpackage";
  std::ofstream(fake) << "#!/bin/sh\n"
                      << "printf 'all:\\n\\t@echo \"$(DEB_BUILD_OPTIONS)\"\\n' | make -s -f - >"
                      << (dir / "seen") << "\n"
                      << "mkdir -p obj-x && echo '[]' >obj-x/compile_commands.json\n"
                      << "touch ../tramdesk_test.deb\n";
  fs::permissions(fake, fs::perms::owner_all);
  const Outcome run = shell(std::string(kOwnMake) + "PATH=" + (dir / "bin") + ":$PATH make -C " +
                            TRAMDESK_SOURCE_DIR " package BUILD=" + (dir / "build") +
                            " JOBS=3 DEB_BUILD_OPTIONS=nocheck 2>&1");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(slurp(dir / "seen"), "parallel=3 noautodbgsym nocheck\n");
}

TEST(LightBuild, GameBuildsWithoutTheTestLibraries) {
  const TempDirectory tree;
  const fs::path& dir = tree.path();
  const std::string configure = std::string(kOwnMake) + "cmake -S " TRAMDESK_SOURCE_DIR " -B " +
                                dir.string() +
                                " -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=" TRAMDESK_CXX
                                " -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON"
                                " -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON"
                                " -DCMAKE_DISABLE_FIND_PACKAGE_PkgConfig=ON";
  const Outcome light = shell(configure + " -DBUILD_TESTING=OFF 2>&1");
  ASSERT_EQ(light.status, 0) << light.output;
  const Outcome build = shell(std::string(kOwnMake) + "cmake --build " + dir.string() +
                              " -j 2 --target tramdesk 2>&1");
  ASSERT_EQ(build.status, 0) << build.output;
  const fs::path game = dir / "tramdesk";
  EXPECT_EQ(shell(game.string() + " --version").output, "tramdesk " TRAMDESK_VERSION "\n");
  expectHardened(game);
  expectReleaseFlags(dir / "compile_commands.json");

  fs::remove_all(dir);
  const Outcome tests = shell(configure + " -DBUILD_TESTING=ON 2>&1");
  EXPECT_NE(tests.status, 0) << tests.output;
  EXPECT_NE(tests.output.find("GTest"), std::string::npos) << tests.output;
}

}  // namespace
}  // namespace tramdesk

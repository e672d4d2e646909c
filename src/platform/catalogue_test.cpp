/*
 * Checks the choice of catalogue directory on a made-up tree in a temporary directory, without
 * setting a locale or loading a catalogue.
 */
#include "platform/catalogue.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "temp_directory.h"

namespace tramdesk {
namespace {

namespace fs = std::filesystem;

// usr/share/locale is never created, yet it is expected: the fallback is worked out from the path
// alone, whether `locale` beside the binary is a plain file or absent.
TEST(Catalogue, FoundInTheBuildTreeOrUnderThePrefix) {
  const TempDirectory dir;
  const fs::path& root = dir.path();
  fs::create_directories(root / "build" / "locale");
  fs::create_directories(root / "usr" / "bin");
  std::ofstream(root / "usr" / "bin" / "locale") << "#!/bin/sh\n";  // a program of that name
  const struct {
    fs::path binary;
    fs::path found;
  } cases[] = {
      {root / "build" / "tramdesk", root / "build" / "locale"},
      {root / "usr" / "bin" / "tramdesk", root / "usr" / "share" / "locale"},
      {root / "usr" / "games" / "tramdesk", root / "usr" / "share" / "locale"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.binary.string());
    EXPECT_EQ(localeDirectory(c.binary), c.found);
  }
}

}  // namespace
}  // namespace tramdesk

/*
 * Checks where the catalogues are looked for and which texts the player gets under different
 * language variables. The second test writes its catalogues once to a temporary directory, then
 * for each row sets the environment, installs from that directory and asks for two texts. The
 * environment and the lookups belong to the whole process, so a guard object sets the variables
 * for one row and undoes everything when the row ends.
 */
#include "platform/catalogue.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ios>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "console/texts.h"
#include "mo_file.h"
#include "temp_directory.h"

namespace tramdesk {
namespace {

namespace fs = std::filesystem;

TEST(Catalogue, FoundInTheBuildTreeOrUnderThePrefix) {
  const TempDirectory dir;
  const fs::path& root = dir.path();
  fs::create_directories(root / "build" / "locale");
  fs::create_directories(root / "usr" / "bin");
  // A plain existence check would answer usr/bin/locale for the second row. As this is no
  // directory, localeDirectory goes up from usr/bin to usr and appends share/locale, which it
  // returns without looking whether it exists; here it does not.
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

// The language's variables as a case sets them, put back afterwards with the
// game's Polish.
class LanguageVariables {
 public:
  // Saves and clears all four variables before setting the given ones, so a LANGUAGE left in the
  // tester's shell cannot decide a row that does not mention it. Give only names listed in saved_:
  // another would stay set for later rows.
  explicit LanguageVariables(const std::vector<std::pair<const char*, const char*>>& given) {
    for (Variable& v : saved_) {
      if (const char* value = std::getenv(v.name)) v.value = value;
      unsetenv(v.name);
    }
    for (const auto& [name, value] : given) setenv(name, value, 1);
  }
  ~LanguageVariables() {
    for (const Variable& v : saved_) {
      if (v.value) {
        setenv(v.name, v.value->c_str(), 1);
      } else {
        unsetenv(v.name);
      }
    }
    setTextLookup(nullptr);
    setPrintedLookup(nullptr);
  }
  LanguageVariables(const LanguageVariables&) = delete;
  LanguageVariables& operator=(const LanguageVariables&) = delete;

 private:
  struct Variable {
    const char* name;
    // Empty when the variable was not set, which is put back as unset and not as an empty value.
    std::optional<std::string> value;
  };
  Variable saved_[4] = {{"LANGUAGE", {}}, {"LC_ALL", {}}, {"LC_MESSAGES", {}}, {"LANG", {}}};
};

// The catalogues of a locale directory as the environment names them,
// whichever locales the machine has: a text one lacks comes from the next, a
// damaged or missing one counts for none, and what is left stays Polish.
TEST(Catalogue, TextsFromTheCataloguesTheLanguageNames) {
  const TempDirectory dir;
  const auto write = [&](const std::string& language, const std::string& bytes) {
    const fs::path messages = dir.path() / language / "LC_MESSAGES";
    fs::create_directories(messages);
    std::ofstream(messages / "tramdesk.mo", std::ios::binary) << bytes;
  };
  const std::string header = "Content-Type: text/plain; charset=UTF-8\n";
  write("en",
        moFile({{"", header}, {"Odjazdy:", "Leaving:"}, {"Woz techniczny:", "Technical car:"}}));
  // Lacks the second text, so fr:en has to go on to en for it. The accented letter is two bytes in
  // UTF-8 but the single byte 0x82 in CP437, so the expected text also shows that the conversion
  // took place.
  write("fr", moFile({{"", header}, {"Odjazdy:", "D\u00e9parts:"}}));
  const std::string german = moFile({{"", header}, {"Odjazdy:", "Abfahrt:"}});
  // One byte short, the file has to be refused whole: de alone gives Polish even for the text it
  // holds, and de:en gives English.
  write("de", german.substr(0, german.size() - 1));
  write("it", "not a catalogue at all");
  fs::create_directories(dir.path() / "es" / "LC_MESSAGES");  // none inside

  const std::string english[] = {"Leaving:", "Technical car: "};
  const std::string polish[] = {"Odjazdy:", "Woz techniczny:"};
  const struct {
    const char* name;
    std::vector<std::pair<const char*, const char*>> environment;
    std::string departures;
    std::string car;
  } cases[] = {
      {"LANGUAGE=en", {{"LANGUAGE", "en"}}, english[0], english[1]},
      {"LANGUAGE=en in the C locale",
       {{"LANGUAGE", "en"}, {"LC_ALL", "C"}},
       english[0],
       english[1]},
      {"LANGUAGE=en under C.UTF-8",
       {{"LANGUAGE", "en"}, {"LC_ALL", "C.UTF-8"}},
       english[0],
       english[1]},
      {"an English locale not installed", {{"LANG", "en_GB.UTF-8"}}, english[0], english[1]},
      {"LC_MESSAGES before LANG",
       {{"LC_MESSAGES", "C"}, {"LANG", "en_GB.UTF-8"}},
       polish[0],
       polish[1]},
      {"the C locale", {{"LC_ALL", "C"}}, polish[0], polish[1]},
      {"nothing set", {}, polish[0], polish[1]},
      {"LANGUAGE=pl over an English locale",
       {{"LANGUAGE", "pl"}, {"LANG", "en_GB.UTF-8"}},
       polish[0],
       polish[1]},
      {"a text the first lacks from the next", {{"LANGUAGE", "fr:en"}}, "D\x82parts:", english[1]},
      {"a damaged catalogue passed over", {{"LANGUAGE", "de:en"}}, english[0], english[1]},
      {"a damaged catalogue alone", {{"LANGUAGE", "de"}}, polish[0], polish[1]},
      {"a file that is no catalogue", {{"LANGUAGE", "it:en"}}, english[0], english[1]},
      {"a language without its file", {{"LANGUAGE", "es"}}, polish[0], polish[1]},
      {"a language without its directory", {{"LANGUAGE", "nl"}}, polish[0], polish[1]},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Has to stand before the install, which reads the environment. The install empties the
    // earlier catalogues itself, so no row finds another's texts.
    const LanguageVariables variables(c.environment);
    installCatalogue(dir.path());
    EXPECT_EQ(translate("Odjazdy:"), c.departures);
    EXPECT_EQ(translate("Woz techniczny:"), c.car);
  }
}

}  // namespace
}  // namespace tramdesk

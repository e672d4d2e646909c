/*
 * Checks that MessageCatalogue::parse reads whole files and refuses cut or damaged ones, and that
 * catalogueNames lists names in search order. Most parse tests start from kEntries, which moFile
 * turns into a file's bytes; those that change bytes do so in a fresh copy, so no damage carries
 * over to the next case. One test reads the catalogue the build makes, so that file has to exist
 * before the tests run. The name tests pass a map as the environment, so the machine's own locale
 * has no say.
 */
#include "platform/message_catalogue.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <ios>
#include <iterator>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "mo_file.h"

namespace tramdesk {
namespace {

// The lengths 12 and 13 keep a plural's inner NUL and the form after it: 5 + 1 + 6 and 6 + 1 + 6
// bytes. Without them the string would end at the NUL, and the cut to the first form would go
// untested.
const std::vector<MoEntry> kEntries = {
    {"", "Content-Type: text/plain; charset=UTF-8\nLanguage: en\n"},
    {"Odjazdy:", "Leaving:"},
    {"Woz techniczny:", "Technical car:"},
    {"%d pkt", std::string("%d pt\0%d pts", 12)},  // a plural: its first form
    {std::string("minuta\0minuty", 13), "minute"},
    {"Nieprzetlumaczony", ""},  // untranslated
};

std::string textOf(const MessageCatalogue& catalogue, std::string_view key) {
  const std::string* text = catalogue.find(key);
  return text == nullptr ? "(none)" : *text;
}

TEST(MessageCatalogue, ReadsTextsAndTheHeadersCharsetInEitherByteOrder) {
  for (const bool bigEndian : {false, true}) {
    SCOPED_TRACE(bigEndian ? "big-endian" : "little-endian");
    // The file's bytes are a temporary, gone after this statement; the catalogue can still be
    // asked because it keeps strings of its own.
    const auto catalogue = MessageCatalogue::parse(moFile(kEntries, bigEndian));
    ASSERT_TRUE(catalogue);
    EXPECT_EQ(catalogue->charset(), "UTF-8");
    const std::map<std::string, std::string> expected = {
        {"Odjazdy:", "Leaving:"}, {"Woz techniczny:", "Technical car:"},
        {"%d pkt", "%d pt"},      {"minuta", "minute"},
        {"", "(none)"},           {"Nieprzetlumaczony", "(none)"},
        {"Odjazdy", "(none)"},
    };
    for (const auto& [key, text] : expected) EXPECT_EQ(textOf(*catalogue, key), text) << key;
    // Six entries leave four texts: the header goes into charset() and the untranslated one is
    // dropped.
    EXPECT_EQ(catalogue->texts().size(), 4u);
  }
}

TEST(MessageCatalogue, TheBuildsOwnCatalogueReads) {
  std::ifstream in(TRAMDESK_BUILD_DIR "/locale/en/LC_MESSAGES/tramdesk.mo", std::ios::binary);
  ASSERT_TRUE(in);
  const std::string bytes{std::istreambuf_iterator<char>(in), {}};
  const auto catalogue = MessageCatalogue::parse(bytes);
  ASSERT_TRUE(catalogue);
  EXPECT_EQ(catalogue->charset(), "UTF-8");
  EXPECT_EQ(textOf(*catalogue, "Odjazdy:"), "Leaving:");
  EXPECT_EQ(textOf(*catalogue, "Najblizszy przyjazd:"), "Next arrival:");
}

// A file cut short anywhere, even by one byte, is not a catalogue.
TEST(MessageCatalogue, EveryCutIsRefused) {
  const std::string whole = moFile(kEntries);
  for (std::size_t size = 0; size < whole.size(); ++size) {
    EXPECT_FALSE(MessageCatalogue::parse(std::string_view(whole).substr(0, size))) << size;
  }
}

// A table or a text that points outside the file, or a text with no end,
// refuses the whole file.
TEST(MessageCatalogue, DamagedTablesAreRefused) {
  const std::string whole = moFile(kEntries);
  const std::size_t firstKey = kMoTablesAt + 8;  // Odjazdy:'s (length, offset)
  // The keys' table takes 6 pairs of 8 bytes, 48 in all, and the last 8 step over the header's
  // pair, so this is 56 bytes past kMoTablesAt.
  const std::size_t firstText = kMoTablesAt + 8 * kEntries.size() + 8;
  // Each row overwrites one word. A count of 7 passes parse's check against the file's size, so it
  // is the reading of the seventh pairs that must fail. In the last row 0xfffffffe plus the 8
  // bytes of "Leaving:" would be 6 in 32 bits, inside the file; parse adds in 64 bits and finds it
  // past the end.
  const struct {
    const char* name;
    std::size_t at;
    std::uint32_t word;
  } cases[] = {
      {"magic", 0, 0x950412df},
      {"a revision to come", 4, 0x00020000},
      {"count past the file", kMoCountAt, 0xffffffff},
      {"count one past the tables", kMoCountAt, static_cast<std::uint32_t>(kEntries.size() + 1)},
      {"keys' table past the end", kMoKeysAt, static_cast<std::uint32_t>(whole.size())},
      {"keys' table at the last word", kMoKeysAt, static_cast<std::uint32_t>(whole.size() - 4)},
      {"translations' table past the end", kMoTranslationsAt, 0xfffffff0},
      {"a key longer than the file", firstKey, 0xffffffff},
      {"a key past the end", firstKey + 4, static_cast<std::uint32_t>(whole.size())},
      {"a key's end at a text's middle", firstKey, 3},
      {"a text running to the end without its NUL", firstText + 4,
       static_cast<std::uint32_t>(whole.size() - 1)},
      {"a text's offset wrapping around", firstText + 4, 0xfffffffe},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string damaged = whole;
    putMoWord(damaged, c.at, c.word, false);
    EXPECT_FALSE(MessageCatalogue::parse(damaged));
  }
}

// Any byte changed, read or refused: never a read outside the file (the
// sanitizers watch).
TEST(MessageCatalogue, AnyByteChangedIsReadOrRefusedSafely) {
  const std::string whole = moFile(kEntries);
  for (std::size_t at = 0; at < whole.size(); ++at) {
    for (const unsigned char value : {0x00, 0x01, 0x7f, 0x80, 0xff}) {
      std::string damaged = whole;
      damaged[at] = static_cast<char>(value);
      if (const auto catalogue = MessageCatalogue::parse(damaged)) {
        // A NUL over a translation's first byte leaves it empty, and parse drops such an entry
        // without refusing the file, so no text in the map may be empty.
        for (const auto& [key, text] : catalogue->texts()) EXPECT_FALSE(text.empty()) << key;
      }
    }
  }
}

// The catalogues the environment asks for, in the order they are searched.
TEST(CatalogueNames, FromLanguageOrTheMessagesLocale) {
  const std::vector<std::string> enGb = {"en_GB.UTF-8", "en_GB.utf8", "en_GB",
                                         "en.UTF-8",    "en.utf8",    "en"};
  const struct {
    const char* name;
    std::map<std::string, std::string> environment;
    std::vector<std::string> names;
  } cases[] = {
      {"nothing set", {}, {}},
      {"LANG=C", {{"LANG", "C"}}, {}},
      {"LANG=POSIX", {{"LANG", "POSIX"}}, {}},
      {"LANG=C.UTF-8", {{"LANG", "C.UTF-8"}}, {}},
      {"LANG=en_GB.UTF-8", {{"LANG", "en_GB.UTF-8"}}, enGb},
      {"LC_ALL before LANG", {{"LC_ALL", "C"}, {"LANG", "en_GB.UTF-8"}}, {}},
      {"LC_MESSAGES before LANG", {{"LC_MESSAGES", "de_DE"}, {"LANG", "en"}}, {"de_DE", "de"}},
      {"LC_ALL before LC_MESSAGES", {{"LC_ALL", "en_GB.UTF-8"}, {"LC_MESSAGES", "C"}}, enGb},
      {"an empty one is not set", {{"LC_ALL", ""}, {"LANG", "en_US"}}, {"en_US", "en"}},
      {"modifier", {{"LANG", "sr_RS@latin"}}, {"sr_RS@latin", "sr@latin", "sr_RS", "sr"}},
      {"ISO codeset",
       {{"LANG", "pl_PL.ISO-8859-2"}},
       {"pl_PL.ISO-8859-2", "pl_PL.iso88592", "pl_PL", "pl.ISO-8859-2", "pl.iso88592", "pl"}},
      {"LANGUAGE in the C locale", {{"LANGUAGE", "en"}, {"LC_ALL", "C"}}, {"en"}},
      {"LANGUAGE over LANG", {{"LANGUAGE", "pl"}, {"LANG", "en_GB.UTF-8"}}, {"pl"}},
      {"LANGUAGE's list", {{"LANGUAGE", "fr_CA:en"}}, {"fr_CA", "fr", "en"}},
      {"LANGUAGE's empty items", {{"LANGUAGE", ":en::fr:"}}, {"en", "fr"}},
      {"LANGUAGE's repeats", {{"LANGUAGE", "en_GB:en"}}, {"en_GB", "en"}},
      {"C ends LANGUAGE's list", {{"LANGUAGE", "fr:C:en"}}, {"fr"}},
      {"empty LANGUAGE is not set", {{"LANGUAGE", ""}, {"LANG", "en"}}, {"en"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The pointers lead into the case's own map, which outlives the call; catalogueNames keeps
    // views of them until it returns. Null means unset, while a variable set to "" comes back as
    // an empty string, and both have to be passed over.
    const auto environment = [&](const char* variable) -> const char* {
      const auto at = c.environment.find(variable);
      return at == c.environment.end() ? nullptr : at->second.c_str();
    };
    EXPECT_EQ(catalogueNames(environment), c.names);
  }
}

}  // namespace
}  // namespace tramdesk

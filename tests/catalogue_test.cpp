// Every catalogue of po/LINGUAS, entry by entry: each translation must fit the
// field of its Polish text as the game shows it, in CP437, and every text the
// code marks must be translated in every catalogue.
#include <gtest/gtest.h>
#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "console/texts.h"

namespace tramdesk {
namespace {

const std::string kPoDir = TRAMDESK_PO_DIR;
// The macro is joined to the file name as adjacent string literals, so the build must define it as
// a quoted string.
const std::string kTemplate = TRAMDESK_BUILD_DIR "/tramdesk.pot";

// One msgid with its translation, both with quotes and escapes already resolved and continued
// lines joined. The line is that of the msgid, for the failure messages.
struct Entry {
  int line = 0;
  std::string msgid;
  std::string msgstr;
  bool fuzzy = false;
  bool plural = false;
};

// Reading doesn't stop at a bad line: what was wrong is gathered in errors, and the tests report
// it, so one run shows every malformed line.
struct Catalogue {
  std::string name;
  std::vector<Entry> entries;  // the header first
  std::vector<std::string> errors;
};

// Takes the quotes off one string of a PO file and resolves \n, \t, \" and \\. Any other escape,
// or a missing quote at either end, gives nothing.
std::optional<std::string> unquote(const std::string& text) {
  if (text.size() < 2 || text.front() != '"' || text.back() != '"') return std::nullopt;
  std::string out;
  for (std::size_t i = 1; i + 1 < text.size(); ++i) {
    if (text[i] != '\\') {
      out += text[i];
      continue;
    }
    // A backslash just before the closing quote escapes nothing inside the string. In the four
    // characters "a\" the index moves to 3, the closing quote, and the string is refused.
    if (++i + 1 >= text.size()) return std::nullopt;
    switch (text[i]) {
      case 'n':
        out += '\n';
        break;
      case 't':
        out += '\t';
        break;
      case '"':
      case '\\':
        out += text[i];
        break;
      default:
        return std::nullopt;
    }
  }
  return out;
}

// The entries of a PO file, obsolete ones left out.
Catalogue readCatalogue(const std::string& path, const std::string& name) {
  Catalogue c{name, {}, {}};
  std::ifstream in(path);
  if (!in) c.errors.push_back(name + ": cannot be read");
  Entry entry;
  bool fuzzy = false;
  // Where a continued string is appended: into entry's msgid or msgstr, or null while no entry has
  // begun. It points into the one entry object, which finish() resets in place.
  std::string* field = nullptr;
  // Stores the entry being read and makes room for the next. It does nothing but reset before the
  // first msgid, when field is still null.
  const auto finish = [&] {
    if (field != nullptr) c.entries.push_back(entry);
    entry = Entry{};
    field = nullptr;
  };
  std::string text;
  for (int number = 1; std::getline(in, text); ++number) {
    const auto error = [&](const std::string& what) {
      c.errors.push_back(name + ":" + std::to_string(number) + ": " + what);
    };
    if (text.empty() || text.starts_with("#~")) continue;
    if (text.starts_with("#,")) {
      // The flag line stands before its msgid, while entry still holds the previous text, so the
      // flag waits in a local until the msgid line takes it over and clears it.
      fuzzy = text.find("fuzzy") != std::string::npos;
      continue;
    }
    if (text.starts_with("#")) continue;
    std::string rest;
    if (text.starts_with("msgid_plural") || text.starts_with("msgstr[")) {
      // The string on a plural line is not kept: the mark alone is enough, as faultOf refuses such
      // an entry before looking at its text.
      entry.plural = true;
      field = &entry.msgstr;
      continue;
    }
    if (text.starts_with("msgid ")) {
      // The previous entry must be stored before any field is set, since finish() also empties
      // entry.
      finish();
      entry.line = number;
      entry.fuzzy = fuzzy;
      fuzzy = false;
      field = &entry.msgid;
      rest = text.substr(6);
    } else if (text.starts_with("msgstr ")) {
      field = &entry.msgstr;
      rest = text.substr(7);
    } else if (text.starts_with("\"")) {
      rest = text;
    } else {
      error("not a line of a catalogue the game reads: " + text);
      continue;
    }
    const std::optional<std::string> value = unquote(rest);
    // A string can be well formed and still have nowhere to go, when it comes before the first
    // msgid.
    if (!value || field == nullptr) {
      error("a malformed string: " + text);
      continue;
    }
    *field += *value;
  }
  // No msgid follows the last entry, so it is stored here.
  finish();
  // The header is the entry with the empty msgid and must come first, because charsetOf reads the
  // front entry. A file that could not be opened gets this error too.
  if (c.entries.empty() || !c.entries.front().msgid.empty()) {
    c.errors.push_back(name + ": no header");
  }
  return c;
}

std::vector<std::string> languages() {
  std::ifstream in(kPoDir + "/LINGUAS");
  std::vector<std::string> found;
  std::string line;
  while (std::getline(in, line)) {
    // Lines starting with # are comments; on the others several languages may stand, parted by
    // blanks.
    if (line.starts_with("#")) continue;
    std::istringstream words(line);
    for (std::string word; words >> word;) found.push_back(word);
  }
  return found;
}

std::vector<Catalogue> everyCatalogue() {
  std::vector<Catalogue> all;
  for (const std::string& language : languages()) {
    all.push_back(readCatalogue(kPoDir + "/" + language + ".po", "po/" + language + ".po"));
  }
  return all;
}

// The charset named in the header, or an empty string if it names none. The catalogue must have at
// least one entry.
std::string charsetOf(const Catalogue& c) {
  const std::string& header = c.entries.front().msgstr;
  const std::size_t at = header.find("charset=");
  if (at == std::string::npos) return "";
  // The value runs from after the eight characters of "charset=" to the end of the line. With
  // "charset=" at 26 and the newline at 39, the length is 39 - 26 - 8 = 5, as for UTF-8. Without a
  // newline the count is huge and substr stops at the end of the header.
  return header.substr(at + 8, header.find('\n', at) - at - 8);
}

// The text as the game gets it: CP437, one byte a character. None if some
// character has no place in CP437.
std::optional<std::string> toCp437(const std::string& text, const std::string& charset) {
  iconv_t cd = iconv_open("CP437", charset.c_str());
  // A charset iconv does not know also gives nothing, so faultOf then reports each translation as
  // having a character that CP437 lacks.
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  std::string in = text;
  std::string out(text.size() * 4 + 4, '\0');
  char* from = in.data();
  char* to = out.data();
  std::size_t left = in.size();
  std::size_t room = out.size();
  const std::size_t result = iconv(cd, &from, &left, &to, &room);
  iconv_close(cd);
  if (result == static_cast<std::size_t>(-1)) return std::nullopt;
  // iconv lowers room by each byte it writes, so what is left of it is the unused tail.
  out.resize(out.size() - room);
  return out;
}

bool hasControlCharacter(const std::string& text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    // The cast matters: CP437 letters above 127 are negative where char is signed, and would count
    // as below 32.
    return static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) == 127;
  });
}

// What stands for each argument of a composed message: as wide as the widest
// number the game shows, and different for each, so that a dropped or doubled
// argument shows.
std::vector<TextArgument> markers() {
  std::vector<TextArgument> args;
  // Each marker is six characters, "<1###>" to "<9###>", so "  Opozniony %d min." makes a field of
  // 23.
  for (int i = 1; i <= 9; ++i) args.emplace_back("<" + std::to_string(i) + "###>");
  return args;
}

std::size_t occurrences(const std::string& text, const std::string& marker) {
  std::size_t n = 0;
  for (std::size_t at = text.find(marker); at != std::string::npos;
       at = text.find(marker, at + 1)) {
    ++n;
  }
  return n;
}

// A row of a help table starts with a code after three blanks. Its columns,
// each after two blanks or more, stand where the Polish row's stand, or the
// table reads crooked.
std::optional<std::string> columnFault(const std::string& polish, const std::string& shown) {
  const auto upper = [](char c) { return c >= 'A' && c <= 'Z'; };
  if (polish.size() < 5 || polish.compare(0, 3, "   ") != 0 || !upper(polish[3]) ||
      !upper(polish[4])) {
    return std::nullopt;
  }
  for (std::size_t at = 5; at < polish.size(); ++at) {
    // Only a character after two blanks starts a column; the single blank in "UP UT" does not. In
    // "   UP UT   rozdzielenie   UP: WZ" the columns start at indices 11 and 26, reported as 12
    // and 27.
    if (polish[at] == ' ' || polish[at - 1] != ' ' || polish[at - 2] != ' ') continue;
    // One blank before the column is enough in the translation, so a longer word may fill the gap
    // up to it.
    if (at >= shown.size() || shown[at] == ' ' || shown[at - 1] != ' ') {
      return "a column out of place: the Polish one starts at " + std::to_string(at + 1);
    }
  }
  return std::nullopt;
}

// What is wrong with one translation, or nothing.
std::optional<std::string> faultOf(const Entry& e, const std::string& charset) {
  // The order decides which fault is named, as only the first is returned. The width is measured
  // after the conversion to CP437, where a character is one byte: n with a tilde takes two in
  // UTF-8 and would otherwise count double.
  if (e.plural) return "plural forms: the game shows none";
  if (e.fuzzy) return "marked fuzzy: the game would show the Polish text";
  if (e.msgstr.empty()) return "not translated";
  const std::optional<std::string> cp437 = toCp437(e.msgstr, charset);
  if (!cp437) return "a character that CP437 lacks";
  if (hasControlCharacter(*cp437)) return "a control character";
  std::string polish = e.msgid;
  std::string shown = *cp437;
  // The Polish text decides whether this is a composed message. Without a % there, neither text is
  // formatted and a % in the translation is an ordinary character.
  if (e.msgid.find('%') != std::string::npos) {
    const std::vector<TextArgument> args = markers();
    const std::optional<std::string> p = formatText(polish, args);
    const std::optional<std::string> t = formatText(shown, args);
    if (!p) return "a directive the game cannot fill in its Polish text";
    if (!t) return "a directive other than %d, %s, %N$d, %N$s or %%";
    for (const TextArgument& marker : args) {
      const std::string m(marker.text());
      // Counts are compared, not places, so %2$d may come before %1$d. A dropped argument gives 0
      // against 1, and a second %d brings in <2###>, which the Polish text does not have.
      if (occurrences(*p, m) != occurrences(*t, m)) return "not the Polish text's arguments";
    }
    polish = *p;
    shown = *t;
  }
  if (shown.size() > polish.size()) {
    return std::to_string(shown.size()) + " characters for a field of " +
           std::to_string(polish.size());
  }
  return columnFault(polish, shown);
}

TEST(Catalogues, EveryTranslationFitsItsField) {
  const std::vector<Catalogue> all = everyCatalogue();
  // With no catalogues the loop below would pass without checking anything.
  ASSERT_FALSE(all.empty()) << "no languages in po/LINGUAS";
  for (const Catalogue& c : all) {
    for (const std::string& error : c.errors) ADD_FAILURE() << error;
    // charsetOf needs a front entry; the reading errors have been reported by now.
    if (c.entries.empty()) continue;
    const std::string charset = charsetOf(c);
    for (const Entry& e : c.entries) {
      if (e.msgid.empty()) continue;
      if (const std::optional<std::string> fault = faultOf(e, charset)) {
        ADD_FAILURE() << c.name << ":" << e.line << ": \"" << e.msgstr << "\": " << *fault;
      }
    }
  }
}

// A text the catalogue lacks would stay Polish in that language.
TEST(Catalogues, EveryTextOfTheGameIsInEveryCatalogue) {
  const Catalogue marked = readCatalogue(kTemplate, "tramdesk.pot");
  // The comparison stops on a template misread in any line, as its list of texts could then not be
  // relied on.
  ASSERT_TRUE(marked.errors.empty()) << marked.errors.front();
  std::set<std::string> texts;
  for (const Entry& e : marked.entries) {
    if (!e.msgid.empty()) texts.insert(e.msgid);
  }
  // Compared both ways: texts the catalogue lacks, then texts it holds that the template no longer
  // has. Only msgids count, with continued lines joined, so different wrapping makes no
  // difference.
  for (const Catalogue& c : everyCatalogue()) {
    std::set<std::string> held;
    for (const Entry& e : c.entries) {
      if (!e.msgid.empty()) held.insert(e.msgid);
    }
    for (const std::string& text : texts) {
      EXPECT_TRUE(held.contains(text))
          << c.name << " lacks \"" << text << "\" (tools/update-po adds it, to be translated)";
    }
    for (const std::string& text : held) {
      EXPECT_TRUE(texts.contains(text))
          << c.name << " holds \"" << text << "\", which the game no longer shows";
    }
  }
}

// The checks themselves, on translations broken in each way they look for.
TEST(Catalogues, FaultsOfABrokenTranslation) {
  const struct {
    const char* msgid;
    const char* msgstr;
    bool fuzzy;
    const char* fault;  // nullptr: none
  } cases[] = {
      {"Odjazdy:", "Leaving:", false, nullptr},
      {"Odjazdy:", "Departures:", false, "11 characters for a field of 8"},
      {"Odjazdy:", "Abfahrt:", true, "marked fuzzy: the game would show the Polish text"},
      {"Odjazdy:", "", false, "not translated"},
      {"Odjazdy:", "Sortie\xE2\x86\x92", false, "a character that CP437 lacks"},
      {"Odjazdy:", "Salidas\xC3\xB1", false, nullptr},  // n with a tilde is in CP437
      {"Odjazdy:", "Ab\tfahrt", false, "a control character"},
      {"  Opozniony %d min.", "  %d min. late", false, nullptr},
      {"  Opozniony %d min.", "  Late %d %d min.", false, "not the Polish text's arguments"},
      {"  Opozniony %d min.", "  Late", false, "not the Polish text's arguments"},
      {"  Opozniony %d min.", "  %1$d %1$d late", false, "not the Polish text's arguments"},
      {"  Opozniony %d min.", "  Late %3d min.", false,
       "a directive other than %d, %s, %N$d, %N$s or %%"},
      {"  Opozniony %d min.", "  Running late %d min.", false, "26 characters for a field of 23"},
      {"jest %dx%d", "is %2$dx%1$d", false, nullptr},
      {"   UP UT   rozdzielenie   UP: WZ", "   UP UT   part   UP: WZ", false,
       "a column out of place: the Polish one starts at 27"},
      {"   UP UT   rozdzielenie   UP: WZ", "   UP UT   parting ways  UP: WZ", false,
       "a column out of place: the Polish one starts at 27"},
      {"   UP UT   rozdzielenie   UP: WZ", "   UP UT   part           UP: WZ", false, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.msgstr);
    const Entry e{1, c.msgid, c.msgstr, c.fuzzy, false};
    // The cases write their accented characters as UTF-8 bytes, so that is the charset given.
    const std::optional<std::string> fault = faultOf(e, "UTF-8");
    if (c.fault == nullptr) {
      EXPECT_EQ(fault, std::nullopt);
    } else {
      EXPECT_EQ(fault, std::optional<std::string>(c.fault));
    }
  }
}

}  // namespace
}  // namespace tramdesk

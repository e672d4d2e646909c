// The game's catalogues, read by the game itself: the C library's gettext
// would choose the language by rules that change from one release to the
// next (LANGUAGE in the C.UTF-8 locale, for one).
#include "platform/catalogue.h"

#include <iconv.h>
#include <langinfo.h>

#include <cctype>
#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ios>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "console/texts.h"
#include "platform/message_catalogue.h"

namespace tramdesk {
namespace {

constexpr const char* kDomain = "tramdesk";
// Far beyond any catalogue of the game's: a larger file is not one.
constexpr std::uintmax_t kLargestCatalogue = 16 << 20;

// `text` from one character set into another; none if some character has no
// place there, even by transliteration.
std::optional<std::string> converted(const std::string& text, const char* to, const char* from) {
  const iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  std::string in = text;
  std::string out(text.size() * 4 + 4, '\0');
  char* source = in.data();
  char* target = out.data();
  std::size_t left = in.size();
  std::size_t room = out.size();
  std::size_t result = iconv(cd, &source, &left, &target, &room);
  // The shift state's end, for the character sets that have one.
  if (result != static_cast<std::size_t>(-1)) result = iconv(cd, nullptr, nullptr, &target, &room);
  iconv_close(cd);
  if (result == static_cast<std::size_t>(-1)) return std::nullopt;
  out.resize(out.size() - room);
  return out;
}

// The catalogues in the order they are asked, each text in CP437 as the
// store holds them; kept for the program's life, as the texts looked up in
// them are, until another is installed.
struct Installed {
  std::vector<std::map<std::string, std::string, std::less<>>> catalogues;
  // Texts already brought into the locale's character set for printing.
  std::map<std::string, std::string, std::less<>> printed;
};

Installed& installed() {
  static Installed texts;
  return texts;
}

const char* lookUpInCatalogue(const char* polish) {
  for (const auto& catalogue : installed().catalogues) {
    if (const auto at = catalogue.find(std::string_view(polish)); at != catalogue.end()) {
      return at->second.c_str();
    }
  }
  return polish;
}

// The catalogue's CP437 text in the locale's character set; a text the
// locale cannot write stays Polish, which is ASCII.
const char* lookUpPrinted(const char* polish) {
  const auto [at, added] = installed().printed.try_emplace(polish);
  if (added) {
    at->second =
        converted(lookUpInCatalogue(polish), nl_langinfo(CODESET), "CP437").value_or(polish);
  }
  return at->second.c_str();
}

std::optional<std::string> readWhole(const std::filesystem::path& file) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  if (error || size > kLargestCatalogue) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes{std::istreambuf_iterator<char>(in), {}};
  if (in.bad()) return std::nullopt;
  return bytes;
}

// The catalogue of `file` with its texts in CP437; a text that has no form
// there is left out, and so stays Polish.
std::optional<std::map<std::string, std::string, std::less<>>> loadCatalogue(
    const std::filesystem::path& file) {
  const std::optional<std::string> bytes = readWhole(file);
  if (!bytes) return std::nullopt;
  const std::optional<MessageCatalogue> catalogue = MessageCatalogue::parse(*bytes);
  if (!catalogue) return std::nullopt;
  std::map<std::string, std::string, std::less<>> texts;
  for (const auto& [key, text] : catalogue->texts()) {
    if (catalogue->charset().empty()) {
      texts.emplace(key, text);
    } else if (auto cp437 = converted(text, "CP437//TRANSLIT", catalogue->charset().c_str())) {
      texts.emplace(key, std::move(*cp437));
    }
  }
  return texts;
}

// The locale the environment names for a category, in setlocale's order.
std::string requestedLocale(const char* category) {
  for (const char* variable : {"LC_ALL", category, "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') return value;
  }
  return "";
}

// "en_GB.UTF-8", "de_DE.utf8@euro": the character set is the part after the dot.
bool namesUtf8(std::string_view name) {
  const std::size_t dot = name.find('.');
  if (dot == std::string_view::npos) return false;
  std::string codeset;
  for (const char c : name.substr(dot + 1, name.find('@', dot) - dot - 1)) {
    if (c != '-') codeset += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return codeset == "utf8";
}

struct Category {
  int id;
  const char* variable;
};
constexpr Category kCategories[] = {
    {LC_CTYPE, "LC_CTYPE"},     {LC_NUMERIC, "LC_NUMERIC"},   {LC_TIME, "LC_TIME"},
    {LC_COLLATE, "LC_COLLATE"}, {LC_MONETARY, "LC_MONETARY"}, {LC_MESSAGES, "LC_MESSAGES"},
};

}  // namespace

std::filesystem::path localeDirectory(const std::filesystem::path& binary) {
  const std::filesystem::path dir = binary.parent_path();
  // A directory only: /usr/bin/locale is a program.
  std::error_code ignored;
  if (std::filesystem::is_directory(dir / "locale", ignored)) return dir / "locale";
  return dir.parent_path() / "share" / "locale";
}

void adoptLocale() {
  if (std::setlocale(LC_ALL, "") != nullptr) return;
  // A locale that is not installed (a bare machine has none but C and
  // C.UTF-8) still says which character set the terminal has.
  for (const Category& c : kCategories) {
    if (std::setlocale(c.id, "") != nullptr) continue;
    std::setlocale(c.id, namesUtf8(requestedLocale(c.variable)) ? "C.UTF-8" : "C");
  }
}

void installCatalogue(const std::filesystem::path& directory) {
  Installed& texts = installed();
  texts = {};
  std::vector<std::string> names =
      catalogueNames([](const char* variable) { return std::getenv(variable); });
  for (const std::string& name : names) {
    const std::filesystem::path file =
        directory / name / "LC_MESSAGES" / (std::string(kDomain) + ".mo");
    // One that is missing or damaged is passed over, as if it were not there.
    if (auto catalogue = loadCatalogue(file)) texts.catalogues.push_back(std::move(*catalogue));
  }
  setTextLookup(texts.catalogues.empty() ? nullptr : lookUpInCatalogue);
  setPrintedLookup(texts.catalogues.empty() ? nullptr : lookUpPrinted);
}

void installCatalogue() {
  adoptLocale();
  std::error_code error;
  const std::filesystem::path binary = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return;
  installCatalogue(localeDirectory(binary));
}

bool printsUtf8() {
  return std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
}

}  // namespace tramdesk

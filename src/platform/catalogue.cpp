// The one place that calls gettext.
#include "platform/catalogue.h"

#include <iconv.h>
#include <langinfo.h>
#include <libintl.h>

#include <cctype>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "console/texts.h"

namespace tramdesk {
namespace {

constexpr const char* kDomain = "tramdesk";

const char* lookUpInCatalogue(const char* polish) {
  return dgettext(kDomain, polish);
}

// `text` from CP437 into the locale's character set; none if some character
// has no place there.
std::optional<std::string> fromCp437(const std::string& text) {
  const iconv_t cd = iconv_open(nl_langinfo(CODESET), "CP437");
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
  out.resize(out.size() - room);
  return out;
}

// The catalogue's CP437 text in the locale's character set, kept for the
// program's life as gettext keeps its own; a text the locale cannot write
// stays Polish, which is ASCII.
const char* lookUpPrinted(const char* polish) {
  static std::map<std::string, std::string, std::less<>> converted;
  const auto [at, added] = converted.try_emplace(polish);
  if (added) at->second = fromCp437(lookUpInCatalogue(polish)).value_or(polish);
  return at->second.c_str();
}

// The locale the environment names for a category, in setlocale's order.
std::string requestedLocale(const char* category) {
  for (const char* variable : {"LC_ALL", category, "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') return value;
  }
  return "";
}

bool isPlainC(std::string_view name) {
  return name.empty() || name == "C" || name == "POSIX";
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

// The language of a locale name, as LANGUAGE takes it: "en_GB" of "en_GB.UTF-8".
std::string languageOf(std::string_view name) {
  return std::string(name.substr(0, name.find_first_of(".@")));
}

bool languageGiven() {
  const char* value = std::getenv("LANGUAGE");
  return value != nullptr && *value != '\0';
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
  if (std::setlocale(LC_ALL, "") == nullptr) {
    // A locale that is not installed (a bare machine has none but C and
    // C.UTF-8) still says which character set the terminal has, and which
    // language the player reads.
    for (const Category& c : kCategories) {
      if (std::setlocale(c.id, "") != nullptr) continue;
      const std::string name = requestedLocale(c.variable);
      std::setlocale(c.id, namesUtf8(name) ? "C.UTF-8" : "C");
      if (c.id == LC_MESSAGES && !isPlainC(name) && !languageGiven()) {
        setenv("LANGUAGE", languageOf(name).c_str(), 1);
      }
    }
  }
  // gettext reads LANGUAGE only outside the C locale; the texts come in CP437
  // whatever the messages' locale, so C.UTF-8 changes nothing else.
  const char* messages = std::setlocale(LC_MESSAGES, nullptr);
  if (languageGiven() && messages != nullptr && isPlainC(messages)) {
    std::setlocale(LC_MESSAGES, "C.UTF-8");
  }
}

void installCatalogue() {
  adoptLocale();
  std::error_code error;
  const std::filesystem::path binary = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return;
  if (bindtextdomain(kDomain, localeDirectory(binary).c_str()) == nullptr) return;
  // The store holds CP437, whatever the terminal's own character set.
  if (bind_textdomain_codeset(kDomain, "CP437") == nullptr) return;
  setTextLookup(lookUpInCatalogue);
  setPrintedLookup(lookUpPrinted);
}

bool printsUtf8() {
  return std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
}

}  // namespace tramdesk

// The one place that calls gettext.
#include "platform/catalogue.h"

#include <iconv.h>
#include <langinfo.h>
#include <libintl.h>

#include <clocale>
#include <map>
#include <optional>
#include <string>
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

}  // namespace

std::filesystem::path localeDirectory(const std::filesystem::path& binary) {
  const std::filesystem::path dir = binary.parent_path();
  // A directory only: /usr/bin/locale is a program.
  std::error_code ignored;
  if (std::filesystem::is_directory(dir / "locale", ignored)) return dir / "locale";
  return dir.parent_path() / "share" / "locale";
}

void installCatalogue() {
  std::setlocale(LC_ALL, "");
  std::error_code error;
  const std::filesystem::path binary = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return;
  if (bindtextdomain(kDomain, localeDirectory(binary).c_str()) == nullptr) return;
  // The store holds CP437, whatever the terminal's own character set.
  if (bind_textdomain_codeset(kDomain, "CP437") == nullptr) return;
  setTextLookup(lookUpInCatalogue);
  setPrintedLookup(lookUpPrinted);
}

}  // namespace tramdesk

// The one place that calls gettext.
#include "platform/catalogue.h"

#include <libintl.h>

#include <clocale>
#include <system_error>

#include "console/texts.h"

namespace tramdesk {
namespace {

constexpr const char* kDomain = "tramdesk";

const char* lookUpInCatalogue(const char* polish) {
  return dgettext(kDomain, polish);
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
}

}  // namespace tramdesk

// The player's language: the game's catalogues of its texts, found beside the
// binary, with their texts delivered in CP437 as the store holds them.
#pragma once

#include <filesystem>

namespace tramdesk {

// Where the catalogues of a game at `binary` are: the build tree's locale/
// beside it, or else the installed share/locale of its prefix.
std::filesystem::path localeDirectory(const std::filesystem::path& binary);

// Takes the locale from the environment. One that is not installed keeps its
// character set, by way of C.UTF-8 where it names UTF-8.
void adoptLocale();

// Takes the language from the environment (LANGUAGE, LC_ALL, LC_MESSAGES,
// LANG), whatever locales are installed, and makes it the game's; without a
// catalogue the game stays Polish.
void installCatalogue();

// The same with the catalogues under `directory`
// (`directory`/<language>/LC_MESSAGES/tramdesk.mo). A text one catalogue
// lacks is looked up in the next one the environment names.
void installCatalogue(const std::filesystem::path& directory);

// Whether the locale's character set is UTF-8, so that what is printed after
// the game may hold characters beyond ASCII.
bool printsUtf8();

}  // namespace tramdesk

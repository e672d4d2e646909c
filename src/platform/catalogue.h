// The player's language: gettext's catalogue of the game's texts, found beside
// the binary, with its texts delivered in CP437 as the store holds them.
#pragma once

#include <filesystem>

namespace tramdesk {

// Where the catalogues of a game at `binary` are: the build tree's locale/
// beside it, or else the installed share/locale of its prefix.
std::filesystem::path localeDirectory(const std::filesystem::path& binary);

// Takes the locale from the environment. One that is not installed keeps its
// character set, by way of C.UTF-8 where it names UTF-8, and its language, by
// way of LANGUAGE; LANGUAGE chooses the language in the C locale too.
void adoptLocale();

// Takes the language from the environment (LANGUAGE, LC_ALL, LC_MESSAGES,
// LANG) and makes it the game's; without a catalogue the game stays Polish.
void installCatalogue();

// Whether the locale's character set is UTF-8, so that what is printed after
// the game may hold characters beyond ASCII.
bool printsUtf8();

}  // namespace tramdesk

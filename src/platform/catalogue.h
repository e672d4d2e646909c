// The player's language: gettext's catalogue of the game's texts, found beside
// the binary, with its texts delivered in CP437 as the store holds them.
#pragma once

#include <filesystem>

namespace tramdesk {

// Where the catalogues of a game at `binary` are: the build tree's locale/
// beside it, or else the installed share/locale of its prefix.
std::filesystem::path localeDirectory(const std::filesystem::path& binary);

// Takes the language from the environment (LANGUAGE, LC_ALL, LC_MESSAGES,
// LANG) and makes it the game's; without a catalogue the game stays Polish.
void installCatalogue();

}  // namespace tramdesk

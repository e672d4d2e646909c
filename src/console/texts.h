// The game's on-screen texts in the player's language. A text's Polish form is
// its key in the catalogue; lengths are counted in CP437 characters, one byte
// each, as the store holds them.
#pragma once

#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// Marks a text in a table for the catalogue; it is looked up where it is shown.
#define N_(text) text

namespace tramdesk {

// A catalogue: the text in the player's language for a Polish key, or the key
// itself when it has none.
using TextLookup = const char* (*)(const char* polish);

// Installed once at start; without one every text stays Polish.
void setTextLookup(TextLookup lookup);
// The same catalogue for the lines printed once the terminal is back, in the
// locale's own character set rather than the store's CP437.
void setPrintedLookup(TextLookup lookup);

// `polish` in the player's language, padded with blanks to the Polish text's
// length, so that its field keeps its width. A translation that is longer, or
// holds a control character, would garble the screen: the Polish text stands.
std::string translate(std::string_view polish);

// A text without the blanks that place it in its field.
std::string trimmed(std::string_view text);

// A value for a directive of a composed message: a number for %d, a text for %s.
class TextArgument {
 public:
  TextArgument(long number) : text_(std::to_string(number)) {}
  TextArgument(std::string_view text) : text_(text) {}
  TextArgument(const char* text) : text_(text) {}
  TextArgument(const std::string& text) : text_(text) {}
  std::string_view text() const { return text_; }

 private:
  std::string text_;
};

// A composed message: one c-format key whose %d and %s take the arguments in
// order, or by number (%2$d), so that a translation can put each where its
// language wants it. Padded and checked as `translate` does, against the
// Polish message with the same arguments.
std::string translateFormat(std::string_view polish, std::initializer_list<TextArgument> args);
std::string translateFormat(std::string_view polish, std::span<const TextArgument> args);

// A line printed after the game, as the player's language has it: composed as
// translateFormat does, but neither padded nor held to the Polish length, and
// in the locale's character set.
std::string printedText(std::string_view polish, std::initializer_list<TextArgument> args = {});

// Fills the directives of `format`. None for any directive but %d, %s, %N$d,
// %N$s and %%, or one that names an argument not given.
std::optional<std::string> formatText(std::string_view format, std::span<const TextArgument> args);

// An argument as it may be shown on a terminal: printable ASCII as itself,
// every other byte (and the backslash) as an escape, so that no argument can
// send control sequences to the terminal.
std::string escaped(std::string_view text);

}  // namespace tramdesk

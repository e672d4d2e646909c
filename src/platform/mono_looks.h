// How the store's PC attributes are shown on a screen without colour: by
// bold, reverse, underline and blink alone. Nothing here knows curses; the
// terminal turns a look into its own attribute bits.
#pragma once

#include <cstdint>
#include <span>

namespace tramdesk {

// A look: a set of these bits.
inline constexpr std::uint8_t kPlainLook = 0;
inline constexpr std::uint8_t kBoldLook = 1;
inline constexpr std::uint8_t kReverseLook = 2;
inline constexpr std::uint8_t kUnderlineLook = 4;
inline constexpr std::uint8_t kBlinkLook = 8;

// One attribute the game draws with. A blank cell in colour shows only its
// background, so it gets a look of its own: mostly plain, or the prompt's
// blanks, written in whatever colour came before, would show up as bars.
struct MonoLook {
  std::uint8_t attribute;
  std::uint8_t text;
  std::uint8_t blank;
  // Messages and notices: the blanks between their words take the text's
  // look, so that a reversed or underlined one reads as one block.
  bool block = false;
  // Panel headers: a single blank between two words takes the text's look,
  // the wider gaps between the panels of one row stay plain.
  bool words = false;
};

std::span<const MonoLook> monoLooks();

// The look of a cell; attributes the game never uses get one by rule.
std::uint8_t monoLook(std::uint8_t attribute, bool blank);

// Which blank cells of a row of the store (character and attribute, one
// pair a cell) take the look of their text: those of a block attribute's run
// from its first character to its last, but not beyond, and the single blanks
// between the words of a words attribute's run. `joined` has one flag a cell.
void markJoinedBlanks(std::span<const std::uint8_t> row, std::span<bool> joined);

}  // namespace tramdesk

// What each byte of the store looks like on the terminal: its code page 437
// glyph where the locale can show Unicode, an ASCII stand-in where it cannot.
#pragma once

#include <cstdint>

namespace tramdesk {

// The Unicode character of a code page 437 byte. Never a control character:
// 0 is a blank and 1 to 31 and 127 are the PC's pictures for them.
char32_t cp437Glyph(std::uint8_t c);

// The ASCII stand-in for a byte: printable ASCII as itself, the few symbols the
// board uses as lookalikes, blanks as blanks, anything else '?'.
char asciiGlyph(std::uint8_t c);

// Whether a byte shows as an empty cell.
bool isBlankGlyph(std::uint8_t c);

}  // namespace tramdesk

#include "platform/glyphs.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace tramdesk {
namespace {

TEST(Glyphs, Cp437SpotChecks) {
  const struct {
    int byte;
    char32_t glyph;
  } cases[] = {
      {0x00, U' '},      {0x01, U'\u263A'}, {0x04, U'\u2666'}, {0x07, U'\u2022'}, {0x0D, U'\u266A'},
      {0x1A, U'\u2192'}, {0x1B, U'\u2190'}, {0x1F, U'\u25BC'}, {0x20, U' '},      {'A', U'A'},
      {0x7E, U'~'},      {0x7F, U'\u2302'}, {0x80, U'\u00C7'}, {0xB0, U'\u2591'}, {0xB3, U'\u2502'},
      {0xC4, U'\u2500'}, {0xCD, U'\u2550'}, {0xDB, U'\u2588'}, {0xE0, U'\u03B1'}, {0xFE, U'\u25A0'},
      {0xFF, U'\u00A0'},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.byte);
    EXPECT_EQ(cp437Glyph(static_cast<std::uint8_t>(c.byte)), c.glyph);
  }
}

// A byte that reached the terminal as a control code would move its cursor.
TEST(Glyphs, NoByteIsShownAsAControlCode) {
  for (int b = 0; b < 256; ++b) {
    SCOPED_TRACE(b);
    const char32_t g = cp437Glyph(static_cast<std::uint8_t>(b));
    EXPECT_GE(g, U' ');
    // DEL and the C1 controls; the glyph of 0xFF, U+00A0, lies just past them.
    EXPECT_FALSE(g >= 0x7F && g <= 0x9F);
    const char a = asciiGlyph(static_cast<std::uint8_t>(b));
    // Where char is signed, a value from 0x80 up is negative and fails here; where it is unsigned,
    // the next check catches it.
    EXPECT_GE(a, ' ');
    EXPECT_LT(a, 0x7F);
  }
}

TEST(Glyphs, AsciiStandIns) {
  const struct {
    int byte;
    char shown;
  } cases[] = {
      {0x04, '*'}, {0x1A, '>'}, {0x1B, '<'}, {0xB3, '|'}, {'W', 'W'},  {' ', ' '},
      {0x00, ' '}, {0xFF, ' '}, {0x07, '?'}, {0x7F, '?'}, {0xC4, '?'}, {0x82, '?'},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.byte);
    EXPECT_EQ(asciiGlyph(static_cast<std::uint8_t>(c.byte)), c.shown);
  }
}

}  // namespace
}  // namespace tramdesk

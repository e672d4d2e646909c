#include "platform/mono_looks.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "console/text_screen.h"

namespace tramdesk {
namespace {

constexpr std::uint8_t kCellAttribute = kWhite + 16 * kCyan;
constexpr std::uint8_t kCouplingMarker = kCellAttribute + kBlinkBit;

// What play must tell apart without colour.
TEST(MonoLooks, DistinctionsPlayNeedsSurviveWithoutColour) {
  const struct {
    const char* what;
    std::uint8_t a;
    std::uint8_t b;
    bool blank;
  } cases[] = {
      {"taken against free track", kOccupiedTrack, kFreeTrack, false},
      {"a tram against free track", kCellAttribute, kFreeTrack, false},
      {"a tram against taken track", kCellAttribute, kOccupiedTrack, false},
      {"a pair being coupled against a coupled one", kCouplingMarker, kCellAttribute, false},
      {"waiting against approaching", kOccupiedTrack, kLightGreen, false},
      {"a message against the prompt's text", kOccupiedTrack, kWhite, false},
      {"the approach notice against the board's text", kLightGreen, kFreeTrack, false},
      {"the game's name against the blank row", kYellow + 16 * kRed, kLightGrey, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_NE(monoLook(c.a, c.blank), monoLook(c.b, c.blank));
  }
  // Blinking carries on, though never on a blank cell.
  EXPECT_TRUE(monoLook(kCouplingMarker, false) & kBlinkLook);
  for (const MonoLook& l : monoLooks()) EXPECT_FALSE(l.blank & kBlinkLook) << int{l.attribute};
}

// A blank shows only what colour would show of it: nothing, on black. The
// prompt writes its blanks in whatever colour came before.
TEST(MonoLooks, BlanksOnBlackArePlainWhateverTheirColour) {
  for (int a = 0; a < 256; ++a) {
    if ((a & 0x70) != 0) continue;
    EXPECT_EQ(monoLook(static_cast<std::uint8_t>(a), true), kPlainLook) << a;
  }
}

TEST(MonoLooks, AttributesOutsideTheTableByRule) {
  const struct {
    std::uint8_t attribute;
    bool blank;
    std::uint8_t look;
  } cases[] = {
      {kBlue, false, kPlainLook},
      {kLightRed + 16 * kBlue, false, kReverseLook | kBoldLook},
      {kBlue + 16 * kGreen + kBlinkBit, false, kReverseLook | kBlinkLook},
      {kBlue + 16 * kGreen + kBlinkBit, true, kReverseLook},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int{c.attribute});
    EXPECT_EQ(monoLook(c.attribute, c.blank), c.look);
  }
}

// A message or notice reads as one block from its first character to its
// last, a panel's header as one from its first word to its last; other
// attributes, and blanks before or after, stay as they are.
TEST(MonoLooks, BlanksJoinOnlyInsideAMessageOrAHeader) {
  const struct {
    const char* what;
    const char* text;
    // One letter a cell: m the message's attribute, n the notice's, h a panel
    // header's, g light grey.
    const char* attributes;
    const char* joined;  // x where a blank takes the text's look
  } cases[] = {
      {"a message", "  To nie  jest  ", "mmmmmmmmmmmmmmmm", "    x   xx      "},
      {"a notice", "  Zblizyl sie do WZ ", "nnnnnnnnnnnnnnnnnnnn", "         x   x  x   "},
      {"panel headers", "Najblizszy:  Odjazdy:", "hhhhhhhhhhhhhhhhhhhhh", "                     "},
      {"a header's words", "Najblizszy przyjazd:   Woz techniczny: ",
       "hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh", "          x               x            "},
      {"a header's word beside another run", "ab cd", "hhhgg", "     "},
      {"two runs", "ab cd ef", "mmmmmggg", "  x     "},
      {"a word alone", " ab ", "mmmm", "    "},
      {"blanks only", "    ", "mmmm", "    "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string text = c.text;
    std::vector<std::uint8_t> row;
    for (std::size_t i = 0; i < text.size(); ++i) {
      row.push_back(static_cast<std::uint8_t>(text[i]));
      switch (c.attributes[i]) {
        case 'm':
          row.push_back(kOccupiedTrack);
          break;
        case 'n':
          row.push_back(kLightGreen);
          break;
        case 'h':
          row.push_back(kGreen);
          break;
        default:
          row.push_back(kLightGrey);
      }
    }
    std::unique_ptr<bool[]> flags(new bool[text.size()]);
    markJoinedBlanks(row, std::span(flags.get(), text.size()));
    std::string shown;
    for (std::size_t i = 0; i < text.size(); ++i) shown += flags[i] ? 'x' : ' ';
    EXPECT_EQ(shown, c.joined);
  }
}

}  // namespace
}  // namespace tramdesk

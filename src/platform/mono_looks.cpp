// The one table from PC attribute to look. What play must tell apart: taken
// track (and the signals and messages that share its light red) in reverse
// against free track plain; trams and panels bold; the approach notice
// underlined against the waiting notice in reverse; blinking stays blinking.
#include "platform/mono_looks.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <span>

#include "console/colour_roles.h"
#include "console/text_screen.h"
#include "platform/glyphs.h"

namespace tramdesk {
namespace {

constexpr MonoLook kMonoLooks[] = {
    {kLightGrey, kPlainLook, kPlainLook},                       // story, help, size message
    {kTitleKeyAttribute, kBlinkLook, kPlainLook},               // title's key; board blanks
    {kWhite, kBoldLook, kPlainLook},                            // status values, hints, prompt
    {kRatingKeyAttribute, kBoldLook | kBlinkLook, kPlainLook},  // rating's key
    {kFreeTrack, kPlainLook, kPlainLook},                       // free track, board
    {kOccupiedTrack, kReverseLook, kPlainLook, true},           // taken track, messages
    {kRatingAttribute, kUnderlineLook, kPlainLook, true},       // approach notice, rating
    {kBestRatingAttribute, kUnderlineLook | kBlinkLook, kPlainLook, true},  // the best rating
    {kWishAttribute, kBoldLook, kPlainLook},                                // the title's wish
    {kGreen, kUnderlineLook, kPlainLook, false, true},                      // panel headers
    {kCellAttribute, kBoldLook, kPlainLook},                   // trams, markers, panels
    {kCouplingAttribute, kBoldLook | kBlinkLook, kPlainLook},  // a pair being coupled
    {kTitleAttribute, kReverseLook, kReverseLook},             // the game's name
};

const MonoLook* tableRow(std::uint8_t attribute) {
  const auto* row = std::find_if(std::begin(kMonoLooks), std::end(kMonoLooks),
                                 [&](const MonoLook& l) { return l.attribute == attribute; });
  return row != std::end(kMonoLooks) ? row : nullptr;
}

}  // namespace

std::span<const MonoLook> monoLooks() {
  return kMonoLooks;
}

std::uint8_t monoLook(std::uint8_t attribute, bool blank) {
  if (const MonoLook* row = tableRow(attribute); row != nullptr) {
    return blank ? row->blank : row->text;
  }
  // By rule: a coloured background as reverse, a bright colour as bold.
  const bool background = (attribute & 0x70) != 0;
  std::uint8_t look = background ? kReverseLook : kPlainLook;
  if (blank) return look;
  if ((attribute & 0x08) != 0) look |= kBoldLook;
  if ((attribute & kBlinkBit) != 0) look |= kBlinkLook;
  return look;
}

void markJoinedBlanks(std::span<const std::uint8_t> row, std::span<bool> joined) {
  const std::size_t cells = std::min(row.size() / 2, joined.size());
  std::fill(joined.begin(), joined.end(), false);
  for (std::size_t start = 0; start < cells;) {
    // A run of one attribute, and its last character that is not a blank.
    const std::uint8_t attribute = row[2 * start + 1];
    std::size_t end = start;
    std::size_t last = cells;
    for (; end < cells && row[2 * end + 1] == attribute; ++end) {
      if (!isBlankGlyph(row[2 * end])) last = end;
    }
    const MonoLook* look = tableRow(attribute);
    if (last != cells && look != nullptr && look->block) {
      bool inside = false;
      for (std::size_t i = start; i < last; ++i) {
        const bool blank = isBlankGlyph(row[2 * i]);
        inside = inside || !blank;
        joined[i] = inside && blank;
      }
    } else if (look != nullptr && look->words) {
      for (std::size_t i = start + 1; i + 1 < end; ++i) {
        joined[i] = isBlankGlyph(row[2 * i]) && !isBlankGlyph(row[2 * i - 2]) &&
                    !isBlankGlyph(row[2 * i + 2]);
      }
    }
    start = end;
  }
}

}  // namespace tramdesk

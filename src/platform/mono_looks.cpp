// The one table from PC attribute to look. What play must tell apart: taken
// track (and the signals and messages that share its light red) in reverse
// against free track plain; trams and panels bold; the approach notice
// underlined against the waiting notice in reverse; blinking stays blinking.
#include "platform/mono_looks.h"

#include <algorithm>

#include "console/colour_roles.h"
#include "console/text_screen.h"

namespace tramdesk {
namespace {

constexpr MonoLook kMonoLooks[] = {
    {kLightGrey, kPlainLook, kPlainLook},                       // story, help, size message
    {kTitleKeyAttribute, kBlinkLook, kPlainLook},               // title's key; board blanks
    {kWhite, kBoldLook, kPlainLook},                            // status values, hints, prompt
    {kRatingKeyAttribute, kBoldLook | kBlinkLook, kPlainLook},  // rating's key
    {kFreeTrack, kPlainLook, kPlainLook},                       // free track, board
    {kOccupiedTrack, kReverseLook, kPlainLook},                 // taken track, messages
    {kRatingAttribute, kUnderlineLook, kPlainLook},             // approach notice, rating
    {kBestRatingAttribute, kUnderlineLook | kBlinkLook, kPlainLook},  // the best rating
    {kWishAttribute, kBoldLook, kPlainLook},                          // the title's wish
    {kGreen, kUnderlineLook, kPlainLook},                             // panel headers
    {kCellAttribute, kBoldLook, kPlainLook},                          // trams, markers, panels
    {kJoiningAttribute, kBoldLook | kBlinkLook, kPlainLook},          // a pair being coupled
    {kTitleAttribute, kReverseLook, kReverseLook},                    // the game's name
};

}  // namespace

std::span<const MonoLook> monoLooks() {
  return kMonoLooks;
}

std::uint8_t monoLook(std::uint8_t attribute, bool blank) {
  const auto* row = std::find_if(std::begin(kMonoLooks), std::end(kMonoLooks),
                                 [&](const MonoLook& l) { return l.attribute == attribute; });
  if (row != std::end(kMonoLooks)) return blank ? row->blank : row->text;
  // By rule: a coloured background as reverse, a bright colour as bold.
  const bool background = (attribute & 0x70) != 0;
  std::uint8_t look = background ? kReverseLook : kPlainLook;
  if (blank) return look;
  if ((attribute & 0x08) != 0) look |= kBoldLook;
  if ((attribute & kBlinkBit) != 0) look |= kBlinkLook;
  return look;
}

}  // namespace tramdesk

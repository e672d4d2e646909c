// The attributes the game gives its parts, each written once: the board, the
// title, the help and the rating draw with them, and the looks of a terminal
// without colour tell them apart by them.
#pragma once

#include <cstdint>

#include "console/text_screen.h"

namespace tramdesk {

// Trams, markers and the panels under the board; blinking while a pair is coupled.
inline constexpr std::uint8_t kCellAttribute = kWhite + 16 * kCyan;             // 63
inline constexpr std::uint8_t kCouplingAttribute = kCellAttribute + kBlinkBit;  // 191
// The game's name, on the status line and on the title screen.
inline constexpr std::uint8_t kTitleAttribute = kYellow + 16 * kRed;           // 78
inline constexpr std::uint8_t kWishAttribute = kLightBlue;                     // 9
inline constexpr std::uint8_t kTitleKeyAttribute = kLightGrey + kBlinkBit;     // 135
inline constexpr std::uint8_t kRatingAttribute = kLightGreen;                  // 10
inline constexpr std::uint8_t kBestRatingAttribute = kLightGreen + kBlinkBit;  // 138
inline constexpr std::uint8_t kRatingKeyAttribute = kWhite + kBlinkBit;        // 143

}  // namespace tramdesk

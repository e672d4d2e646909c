// Length-counted texts of a fixed maximum length. Storing a longer text keeps
// its first characters; two texts are equal only with the same length and the
// same characters, so "", "     " and "27/1" are three different values.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tramdesk {

template <std::size_t N>
class ShortText {
 public:
  constexpr ShortText() = default;
  constexpr ShortText(std::string_view text) {  // NOLINT: implicit, like the texts it stands for
    length_ = static_cast<std::uint8_t>(std::min(text.size(), N));
    std::copy_n(text.begin(), length_, chars_.begin());
  }
  constexpr ShortText(const char* text) : ShortText(std::string_view(text)) {}

  constexpr std::string_view view() const { return {chars_.data(), length_}; }
  std::string str() const { return std::string(view()); }
  constexpr std::size_t size() const { return length_; }
  constexpr bool empty() const { return length_ == 0; }

  constexpr bool operator==(const ShortText& other) const { return view() == other.view(); }
  constexpr bool operator==(std::string_view other) const { return view() == other; }
  constexpr bool operator==(const char* other) const { return view() == std::string_view(other); }

 private:
  std::array<char, N> chars_{};
  std::uint8_t length_ = 0;
};

using PlaceCode = ShortText<2>;
using RunText = ShortText<5>;

// An empty cell holds exactly five blanks.
inline constexpr std::string_view kBlankCell = "     ";

}  // namespace tramdesk

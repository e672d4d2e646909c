// The fixed path of every kind of movement over the board's track characters:
// which characters a command must find free before it starts one, which it
// paints occupied, and when the minute step frees them again.
#pragma once

#include <array>
#include <cstdint>

#include "console/text_screen.h"
#include "line/short_text.h"

namespace tramdesk {

// Columns first..last of one board row.
struct Span {
  std::uint8_t first;
  std::uint8_t last;
  std::uint8_t row;
};

struct Spans {
  std::array<Span, 7> items{};
  std::uint8_t count = 0;

  constexpr Spans() = default;
  template <typename... S>
  constexpr Spans(S... spans) : items{spans...}, count(sizeof...(S)) {}
  constexpr const Span* begin() const { return items.data(); }
  constexpr const Span* end() const { return items.data() + count; }
};

struct Path {
  Spans tested;    // must all read kFreeTrack before a command starts it
  Spans occupied;  // painted at start, and again every minute while more than one is left
  bool repaints;
  // Freed at the step that leaves 0, 1 or 2 minutes.
  std::array<Spans, 3> freedAt;
};

bool isFree(const TextScreen& screen, const Spans& spans);
void paintOccupied(TextScreen& screen, const Spans& spans);
void paintFree(TextScreen& screen, const Spans& spans);

}  // namespace tramdesk

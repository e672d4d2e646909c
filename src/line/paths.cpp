// The path table. Tested spans are single characters; a span list is painted in
// the order written.
#include "line/paths.h"

namespace tramdesk {
namespace {

using S = Span;

// One row per kind of movement: from, to, tested, occupied, repaints, freed at 0 / 1 / 2 left.
// clang-format off
constexpr Path kPaths[] = {
    {"WP", "WZ", {}, {S{1, 3, 12}, S{4, 4, 12}}, false, {Spans{S{4, 4, 12}}, Spans{S{1, 3, 12}}, Spans{}}},
    {"WZ", "WT", {}, {S{1, 3, 11}, S{4, 4, 11}}, true, {Spans{S{1, 3, 11}}, Spans{S{4, 4, 11}}, Spans{}}},
    {"WZ", "LM", {S{18, 18, 11}, S{20, 20, 12}}, {S{17, 19, 11}, S{20, 20, 12}}, true,
     {Spans{S{20, 20, 12}}, Spans{S{17, 19, 11}}, Spans{}}},
    {"LM", "WZ", {S{18, 18, 11}, S{16, 16, 11}}, {S{16, 19, 11}}, true,
     {Spans{S{16, 16, 11}}, Spans{S{17, 19, 11}}, Spans{}}},
    {"LM", "RM", {S{34, 34, 11}, S{36, 36, 12}}, {S{33, 35, 11}, S{36, 36, 12}}, true,
     {Spans{S{36, 36, 12}}, Spans{S{33, 35, 11}}, Spans{}}},
    {"RM", "LM", {S{34, 34, 11}, S{32, 32, 11}}, {S{32, 35, 11}}, true,
     {Spans{S{32, 32, 11}}, Spans{S{33, 35, 11}}, Spans{}}},
    {"RM", "HZ", {S{50, 50, 11}, S{52, 52, 12}}, {S{49, 51, 11}, S{52, 52, 12}}, true,
     {Spans{S{52, 52, 12}}, Spans{S{49, 51, 11}}, Spans{}}},
    {"HZ", "RM", {S{50, 50, 11}, S{48, 48, 11}}, {S{48, 51, 11}}, true,
     {Spans{S{48, 48, 11}}, Spans{S{49, 51, 11}}, Spans{}}},
    {"HZ", "HP", {S{67, 67, 15}}, {S{64, 64, 13}, S{65, 65, 14}, S{66, 68, 15}}, true,
     {Spans{S{66, 68, 15}}, Spans{S{64, 64, 13}, S{65, 65, 14}}, Spans{}}},
    {"HP", "HZ", {S{74, 74, 11}},
     {S{74, 75, 15}, S{75, 75, 14}, S{75, 75, 13}, S{75, 75, 12}, S{64, 74, 11}}, false,
     {Spans{S{64, 69, 11}}, Spans{S{75, 75, 12}, S{70, 74, 11}},
      Spans{S{74, 75, 15}, S{75, 75, 14}, S{75, 75, 13}}}},
    {"HZ", "GT", {S{65, 65, 12}}, {S{64, 65, 12}}, true,
     {Spans{S{65, 65, 12}}, Spans{S{64, 64, 12}}, Spans{}}},
    // The two one-minute moves never see a step with one minute left, so their
    // arrival frees the whole path.
    {"HP", "GT", {S{74, 74, 11}},
     {S{74, 75, 15}, S{75, 75, 14}, S{75, 75, 13}, S{71, 72, 12}, S{75, 75, 12}, S{73, 74, 11}}, true,
     {Spans{S{74, 75, 15}, S{75, 75, 14}, S{75, 75, 13}, S{75, 75, 12}, S{71, 72, 12}, S{73, 74, 11}},
      Spans{S{74, 75, 15}, S{75, 75, 14}, S{75, 75, 13}, S{75, 75, 12}}, Spans{}}},
    {"GT", "HP", {S{74, 74, 15}},
     {S{74, 75, 15}, S{75, 75, 14}, S{75, 75, 13}, S{71, 72, 12}, S{75, 75, 12}, S{73, 74, 11}}, true,
     {Spans{S{71, 72, 12}, S{73, 74, 11}, S{74, 75, 15}, S{75, 75, 14}, S{75, 75, 13}, S{75, 75, 12}},
      Spans{S{71, 72, 12}, S{73, 74, 11}}, Spans{}}},
};
// clang-format on

}  // namespace

const Path* findPath(const PlaceCode& from, const PlaceCode& to) {
  for (const Path& path : kPaths) {
    if (from == path.from && to == path.to) return &path;
  }
  return nullptr;
}

bool isFree(const TextScreen& screen, const Spans& spans) {
  for (const Span& s : spans) {
    for (int column = s.first; column <= s.last; ++column) {
      if (screen.attributeAt(column, s.row) != kFreeTrack) return false;
    }
  }
  return true;
}

void paintOccupied(TextScreen& screen, const Spans& spans) {
  for (const Span& s : spans) screen.markOccupiedSpan(s.first, s.last, s.row);
}

void paintFree(TextScreen& screen, const Spans& spans) {
  for (const Span& s : spans) screen.markFreeSpan(s.first, s.last, s.row);
}

}  // namespace tramdesk

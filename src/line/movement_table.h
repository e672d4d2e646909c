// The movement table: one row for each kind of movement the line knows, the
// only place its codes, tracks, path, minutes and through running are written.
// The commands, the minute step, the routing and the bot all read it.
#pragma once

#include <array>
#include <cassert>
#include <cstdint>
#include <optional>
#include <string_view>

#include "line/board.h"
#include "line/line_state.h"
#include "line/paths.h"

namespace tramdesk {

// clang-format off
enum class MovementKind : std::uint8_t {
  // Along the line: in at WP, up track P to the loop, back along track T and out at WT.
  kWpToWz, kWzToLm, kLmToRm, kRmToHz, kHzToHp, kHpToHz, kHzToRm, kRmToLm, kLmToWz, kWzToWt,
  // The technical car's moves into and out of its siding.
  kHzToGt, kHpToGt, kGtToHp,
  // Coupling the two trams of one track; nothing moves.
  kWzCoupleP, kLmCoupleP, kLmCoupleT, kRmCoupleP, kRmCoupleT, kHzCoupleT,
};
// clang-format on
inline constexpr int kMovementKindCount = 19;

// The place and track a movement fills on arrival: both cells of a track, or
// a single cell (HP, GT) that takes any arrival.
struct Destination {
  Cell front;
  std::optional<Cell> back;
};

// What a through movement turns into on reaching the place between, and in
// how many minutes from there it arrives at the place after.
struct Continuation {
  std::optional<MovementKind> kind;
  std::uint8_t minutes = 0;
};

// A movement's minutes for one tram, for a pair sent on together and for a
// coupled pair.
struct Minutes {
  std::uint8_t single;
  std::uint8_t paired;
  std::uint8_t coupled;
};

// A movement of one vehicle: the same minutes whatever the marker says.
constexpr Minutes alone(std::uint8_t minutes) {
  return {minutes, minutes, minutes};
}

struct MovementRow {
  MovementKind kind;
  std::string_view from;
  std::string_view to;
  // The track it leaves (for a coupling, the track coupled), or the single
  // cell; neither for the entry, which leaves from off the board.
  std::optional<Track> sourceTrack = std::nullopt;
  std::optional<Cell> sourceCell = std::nullopt;
  // The track or the single cell it reaches; neither for the exit and a coupling.
  std::optional<Track> destinationTrack = std::nullopt;
  std::optional<Cell> destinationCell = std::nullopt;
  std::optional<Path> path = std::nullopt;  // none for a coupling
  Minutes minutes;
  Continuation next = {};
  // The movement coming the other way whose through flag this one clears:
  // it would go on into the section this one takes.
  std::optional<MovementKind> opposing = std::nullopt;
  bool technicalCarOnly = false;
};

// A coupling takes a minute and couples the two trams where they stand; its
// codes are the track's place and "C" with the track's name.
inline constexpr std::uint8_t kCouplingMinutes = 1;
template <Marker M>
constexpr MovementRow couplingRow(MovementKind kind) {
  return {.kind = kind,
          .from = trackOf(M).place,
          .to = kTrackCode<'C', M>,
          .sourceTrack = trackOf(M),
          .minutes = alone(kCouplingMinutes)};
}

// Tested spans are single characters; a span list is painted in the order
// written. The loop's own rows, 13 to 15, are named by no other reader.
// clang-format off
inline constexpr std::array<MovementRow, kMovementKindCount> kMovementRows = {{
    {.kind = MovementKind::kWpToWz, .from = "WP", .to = "WZ",
     .destinationTrack = kWzTrackP,
     .path = Path{.tested = {},
                  .occupied = {kEntrySignal, Span{4, 4, kEntryRow}},
                  .repaints = false,
                  .freedAt = {Spans{Span{4, 4, kEntryRow}}, Spans{kEntrySignal}}},
     .minutes = alone(2), .next = {MovementKind::kWzToLm, 2}},
    {.kind = MovementKind::kWzToLm, .from = "WZ", .to = "LM",
     .sourceTrack = kWzTrackP, .destinationTrack = kLmTrackP,
     .path = Path{.tested = {Span{18, 18, kExitRow}, Span{20, 20, kEntryRow}},
                  .occupied = {Span{17, 19, kExitRow}, Span{20, 20, kEntryRow}},
                  .repaints = true,
                  .freedAt = {Spans{Span{20, 20, kEntryRow}}, Spans{Span{17, 19, kExitRow}}}},
     .minutes = {.single = 2, .paired = 3, .coupled = 2}, .next = {MovementKind::kLmToRm, 6},
     .opposing = MovementKind::kRmToLm},
    {.kind = MovementKind::kLmToRm, .from = "LM", .to = "RM",
     .sourceTrack = kLmTrackP, .destinationTrack = kRmTrackP,
     .path = Path{.tested = {Span{34, 34, kExitRow}, Span{36, 36, kEntryRow}},
                  .occupied = {Span{33, 35, kExitRow}, Span{36, 36, kEntryRow}},
                  .repaints = true,
                  .freedAt = {Spans{Span{36, 36, kEntryRow}}, Spans{Span{33, 35, kExitRow}}}},
     .minutes = {.single = 7, .paired = 8, .coupled = 7}, .next = {MovementKind::kRmToHz, 3},
     .opposing = MovementKind::kHzToRm},
    {.kind = MovementKind::kRmToHz, .from = "RM", .to = "HZ",
     .sourceTrack = kRmTrackP, .destinationTrack = kHzTrackP,
     .path = Path{.tested = {Span{50, 50, kExitRow}, Span{52, 52, kEntryRow}},
                  .occupied = {Span{49, 51, kExitRow}, Span{52, 52, kEntryRow}},
                  .repaints = true,
                  .freedAt = {Spans{Span{52, 52, kEntryRow}}, Spans{Span{49, 51, kExitRow}}}},
     .minutes = {.single = 4, .paired = 5, .coupled = 4}, .opposing = MovementKind::kHpToHz},
    {.kind = MovementKind::kHzToHp, .from = "HZ", .to = "HP",
     .sourceTrack = kHzTrackP, .destinationCell = Cell::kHp,
     .path = Path{.tested = {Span{67, 67, 15}},
                  .occupied = {Span{64, 64, 13}, Span{65, 65, 14}, Span{66, 68, 15}},
                  .repaints = true,
                  .freedAt = {Spans{Span{66, 68, 15}}, Spans{Span{64, 64, 13}, Span{65, 65, 14}}}},
     .minutes = alone(2)},
    // The turn out of the loop, judged against the loop timetable.
    {.kind = MovementKind::kHpToHz, .from = "HP", .to = "HZ",
     .sourceCell = Cell::kHp, .destinationTrack = kHzTrackT,
     .path = Path{.tested = {Span{74, 74, kExitRow}},
                  .occupied = {Span{74, 75, 15}, Span{75, 75, 14}, Span{75, 75, 13},
                               Span{75, 75, kEntryRow}, Span{64, 74, kExitRow}},
                  .repaints = false,
                  .freedAt = {Spans{Span{64, 69, kExitRow}},
                              Spans{Span{75, 75, kEntryRow}, Span{70, 74, kExitRow}},
                              Spans{Span{74, 75, 15}, Span{75, 75, 14}, Span{75, 75, 13}}}},
     .minutes = alone(3)},
    // Slower out of HZ as a pair than alone, unlike every other section.
    {.kind = MovementKind::kHzToRm, .from = "HZ", .to = "RM",
     .sourceTrack = kHzTrackT, .destinationTrack = kRmTrackT,
     .path = Path{.tested = {Span{50, 50, kExitRow}, Span{48, 48, kExitRow}},
                  .occupied = {Span{48, 51, kExitRow}},
                  .repaints = true,
                  .freedAt = {Spans{Span{48, 48, kExitRow}}, Spans{Span{49, 51, kExitRow}}}},
     .minutes = {.single = 2, .paired = 5, .coupled = 4}, .next = {MovementKind::kRmToLm, 6},
     .opposing = MovementKind::kLmToRm},
    {.kind = MovementKind::kRmToLm, .from = "RM", .to = "LM",
     .sourceTrack = kRmTrackT, .destinationTrack = kLmTrackT,
     .path = Path{.tested = {Span{34, 34, kExitRow}, Span{32, 32, kExitRow}},
                  .occupied = {Span{32, 35, kExitRow}},
                  .repaints = true,
                  .freedAt = {Spans{Span{32, 32, kExitRow}}, Spans{Span{33, 35, kExitRow}}}},
     .minutes = {.single = 7, .paired = 8, .coupled = 7}, .next = {MovementKind::kLmToWz, 3},
     .opposing = MovementKind::kWzToLm},
    {.kind = MovementKind::kLmToWz, .from = "LM", .to = "WZ",
     .sourceTrack = kLmTrackT, .destinationTrack = kWzTrackT,
     .path = Path{.tested = {Span{18, 18, kExitRow}, Span{16, 16, kExitRow}},
                  .occupied = {Span{16, 19, kExitRow}},
                  .repaints = true,
                  .freedAt = {Spans{Span{16, 16, kExitRow}}, Spans{Span{17, 19, kExitRow}}}},
     .minutes = {.single = 2, .paired = 3, .coupled = 2}, .opposing = MovementKind::kWpToWz},
    // Nothing is tested on the exit track, so a tram may follow one still on its way out.
    {.kind = MovementKind::kWzToWt, .from = "WZ", .to = "WT",
     .sourceTrack = kWzTrackT,
     .path = Path{.tested = {},
                  .occupied = {kExitSignal, Span{4, 4, kExitRow}},
                  .repaints = true,
                  .freedAt = {Spans{kExitSignal}, Spans{Span{4, 4, kExitRow}}}},
     .minutes = alone(2)},
    {.kind = MovementKind::kHzToGt, .from = "HZ", .to = "GT",
     .sourceTrack = kHzTrackP, .destinationCell = Cell::kGt,
     .path = Path{.tested = {Span{65, 65, kEntryRow}},
                  .occupied = {Span{64, 65, kEntryRow}},
                  .repaints = true,
                  .freedAt = {Spans{Span{65, 65, kEntryRow}}, Spans{Span{64, 64, kEntryRow}}}},
     .minutes = alone(2), .technicalCarOnly = true},
    // The two one-minute moves never see a step with one minute left, so their
    // arrival frees the whole path.
    {.kind = MovementKind::kHpToGt, .from = "HP", .to = "GT",
     .sourceCell = Cell::kHp, .destinationCell = Cell::kGt,
     .path = Path{.tested = {Span{74, 74, kExitRow}},
                  .occupied = {Span{74, 75, 15}, Span{75, 75, 14}, Span{75, 75, 13},
                               Span{71, 72, kEntryRow}, Span{75, 75, kEntryRow},
                               Span{73, 74, kExitRow}},
                  .repaints = true,
                  .freedAt = {Spans{Span{74, 75, 15}, Span{75, 75, 14}, Span{75, 75, 13},
                                    Span{75, 75, kEntryRow}, Span{71, 72, kEntryRow},
                                    Span{73, 74, kExitRow}},
                              Spans{Span{74, 75, 15}, Span{75, 75, 14}, Span{75, 75, 13},
                                    Span{75, 75, kEntryRow}}}},
     .minutes = alone(1), .technicalCarOnly = true},
    {.kind = MovementKind::kGtToHp, .from = "GT", .to = "HP",
     .sourceCell = Cell::kGt, .destinationCell = Cell::kHp,
     .path = Path{.tested = {Span{74, 74, 15}},
                  .occupied = {Span{74, 75, 15}, Span{75, 75, 14}, Span{75, 75, 13},
                               Span{71, 72, kEntryRow}, Span{75, 75, kEntryRow},
                               Span{73, 74, kExitRow}},
                  .repaints = true,
                  .freedAt = {Spans{Span{71, 72, kEntryRow}, Span{73, 74, kExitRow},
                                    Span{74, 75, 15}, Span{75, 75, 14}, Span{75, 75, 13},
                                    Span{75, 75, kEntryRow}},
                              Spans{Span{71, 72, kEntryRow}, Span{73, 74, kExitRow}}}},
     .minutes = alone(1), .technicalCarOnly = true},
    couplingRow<Marker::kWzP>(MovementKind::kWzCoupleP),
    couplingRow<Marker::kLmP>(MovementKind::kLmCoupleP),
    couplingRow<Marker::kLmT>(MovementKind::kLmCoupleT),
    couplingRow<Marker::kRmP>(MovementKind::kRmCoupleP),
    couplingRow<Marker::kRmT>(MovementKind::kRmCoupleT),
    couplingRow<Marker::kHzT>(MovementKind::kHzCoupleT),
}};
// clang-format on
static_assert(keyedInOrder(kMovementRows, &MovementRow::kind));

constexpr const MovementRow& movementRow(MovementKind kind) {
  return kMovementRows[static_cast<int>(kind)];
}

constexpr bool isCoupling(const MovementRow& row) {
  return !row.path.has_value();
}

// The path of a movement that has one: anything but a coupling.
constexpr const Path& pathOf(const MovementRow& row) {
  assert(row.path.has_value());
  return *row.path;
}

// The kind whose codes these are; none for codes no movement has.
constexpr std::optional<MovementKind> findMovementKind(std::string_view from, std::string_view to) {
  for (const MovementRow& row : kMovementRows) {
    if (row.from == from && row.to == to) return row.kind;
  }
  return std::nullopt;
}

// The cell a vehicle leaves from: the front of its track, or its single cell.
constexpr std::optional<Cell> sourceCellOf(const MovementRow& row) {
  if (row.sourceTrack) return row.sourceTrack->front;
  return row.sourceCell;
}

constexpr std::optional<Destination> destinationOf(const MovementRow& row) {
  if (row.destinationTrack)
    return Destination{row.destinationTrack->front, row.destinationTrack->back};
  if (row.destinationCell) return Destination{*row.destinationCell, std::nullopt};
  return std::nullopt;
}

// The marker of the track a movement reaches, or of the track it couples.
constexpr std::optional<Marker> markerOf(const MovementRow& row) {
  if (isCoupling(row)) return row.sourceTrack->marker;
  if (row.destinationTrack) return row.destinationTrack->marker;
  return std::nullopt;
}

// The coupling of the two trams on a marker's track; none where a track
// cannot be coupled (WZ track T, HZ track P).
constexpr const MovementRow* couplingOf(Marker marker) {
  for (const MovementRow& row : kMovementRows) {
    if (isCoupling(row) && row.sourceTrack->marker == marker) return &row;
  }
  return nullptr;
}

constexpr std::uint8_t minutesFor(const MovementRow& row, PairState pairState) {
  switch (pairState) {
    case PairState::kPaired:
      return row.minutes.paired;
    case PairState::kCoupled:
      return row.minutes.coupled;
    default:
      return row.minutes.single;
  }
}

}  // namespace tramdesk

// The movement table: one row for each kind of movement the line knows, the
// only place its codes, tracks, path, minutes and through running are written.
// The commands, the minute step, the routing and the bot all read it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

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
  kWzJoinP, kLmJoinP, kLmJoinT, kRmJoinP, kRmJoinT, kHzJoinT,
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

struct MovementRow {
  MovementKind kind;
  std::string_view from;
  std::string_view to;
  // The track it leaves (for a coupling, the track coupled), or the single
  // cell; neither for the entry, which leaves from off the board.
  std::optional<Track> sourceTrack;
  std::optional<Cell> sourceCell;
  // The track or the single cell it reaches; neither for the exit and a coupling.
  std::optional<Track> destinationTrack;
  std::optional<Cell> destinationCell;
  std::optional<Path> path;  // none for a coupling
  std::uint8_t minutesSingle;
  std::uint8_t minutesPaired;
  std::uint8_t minutesJoined;
  Continuation next;
  // The movement coming the other way whose through flag this one clears:
  // it would go on into the section this one takes.
  std::optional<MovementKind> opposing;
  bool technicalCarOnly;
};

namespace movement_rows {

using K = MovementKind;
using S = Span;
inline constexpr auto kNone = std::nullopt;

// Tested spans are single characters; a span list is painted in the order written.
constexpr Path path(Spans tested, Spans occupied, bool repaints, Spans freedAt0, Spans freedAt1,
                    Spans freedAt2 = {}) {
  return {tested, occupied, repaints, {freedAt0, freedAt1, freedAt2}};
}

constexpr MovementRow section(K kind, std::string_view from, std::string_view to, Track source,
                              Track destination, Path p, std::uint8_t single, std::uint8_t paired,
                              std::uint8_t joined, Continuation next, K opposing) {
  return {kind, from,   to,     source, kNone, destination, kNone,
          p,    single, paired, joined, next,  opposing,    false};
}

// A movement of one vehicle: the same minutes whatever the marker says.
constexpr MovementRow single(K kind, std::string_view from, std::string_view to,
                             std::optional<Track> sourceTrack, std::optional<Cell> sourceCell,
                             std::optional<Track> destinationTrack,
                             std::optional<Cell> destinationCell, Path p, std::uint8_t minutes,
                             bool technicalCarOnly, Continuation next = {}) {
  return {kind,    from,    to,      sourceTrack, sourceCell, destinationTrack, destinationCell, p,
          minutes, minutes, minutes, next,        kNone,      technicalCarOnly};
}

// A coupling takes a minute and joins the two trams where they stand.
inline constexpr std::uint8_t kJoiningMinutes = 1;
constexpr MovementRow joining(K kind, std::string_view from, std::string_view to, Track track) {
  return {kind,
          from,
          to,
          track,
          kNone,
          kNone,
          kNone,
          kNone,
          kJoiningMinutes,
          kJoiningMinutes,
          kJoiningMinutes,
          {},
          kNone,
          false};
}

// clang-format off
inline constexpr std::array<MovementRow, kMovementKindCount> kRows = {{
    single(K::kWpToWz, "WP", "WZ", kNone, kNone, kWzTrackP, kNone,
           path({}, {S{1, 3, 12}, S{4, 4, 12}}, false, {S{4, 4, 12}}, {S{1, 3, 12}}),
           2, false, {K::kWzToLm, 2}),
    section(K::kWzToLm, "WZ", "LM", kWzTrackP, kLmTrackP,
            path({S{18, 18, 11}, S{20, 20, 12}}, {S{17, 19, 11}, S{20, 20, 12}}, true,
                 {S{20, 20, 12}}, {S{17, 19, 11}}),
            2, 3, 2, {K::kLmToRm, 6}, K::kRmToLm),
    section(K::kLmToRm, "LM", "RM", kLmTrackP, kRmTrackP,
            path({S{34, 34, 11}, S{36, 36, 12}}, {S{33, 35, 11}, S{36, 36, 12}}, true,
                 {S{36, 36, 12}}, {S{33, 35, 11}}),
            7, 8, 7, {K::kRmToHz, 3}, K::kHzToRm),
    section(K::kRmToHz, "RM", "HZ", kRmTrackP, kHzTrackP,
            path({S{50, 50, 11}, S{52, 52, 12}}, {S{49, 51, 11}, S{52, 52, 12}}, true,
                 {S{52, 52, 12}}, {S{49, 51, 11}}),
            4, 5, 4, {}, K::kHpToHz),
    single(K::kHzToHp, "HZ", "HP", kHzTrackP, kNone, kNone, Cell::kHp,
           path({S{67, 67, 15}}, {S{64, 64, 13}, S{65, 65, 14}, S{66, 68, 15}}, true,
                {S{66, 68, 15}}, {S{64, 64, 13}, S{65, 65, 14}}),
           2, false),
    // The turn out of the loop, judged against the loop timetable.
    single(K::kHpToHz, "HP", "HZ", kNone, Cell::kHp, kHzTrackT, kNone,
           path({S{74, 74, 11}},
                {S{74, 75, 15}, S{75, 75, 14}, S{75, 75, 13}, S{75, 75, 12}, S{64, 74, 11}}, false,
                {S{64, 69, 11}}, {S{75, 75, 12}, S{70, 74, 11}},
                {S{74, 75, 15}, S{75, 75, 14}, S{75, 75, 13}}),
           3, false),
    // Slower out of HZ as a pair than alone, unlike every other section.
    section(K::kHzToRm, "HZ", "RM", kHzTrackT, kRmTrackT,
            path({S{50, 50, 11}, S{48, 48, 11}}, {S{48, 51, 11}}, true,
                 {S{48, 48, 11}}, {S{49, 51, 11}}),
            2, 5, 4, {K::kRmToLm, 6}, K::kLmToRm),
    section(K::kRmToLm, "RM", "LM", kRmTrackT, kLmTrackT,
            path({S{34, 34, 11}, S{32, 32, 11}}, {S{32, 35, 11}}, true,
                 {S{32, 32, 11}}, {S{33, 35, 11}}),
            7, 8, 7, {K::kLmToWz, 3}, K::kWzToLm),
    section(K::kLmToWz, "LM", "WZ", kLmTrackT, kWzTrackT,
            path({S{18, 18, 11}, S{16, 16, 11}}, {S{16, 19, 11}}, true,
                 {S{16, 16, 11}}, {S{17, 19, 11}}),
            2, 3, 2, {}, K::kWpToWz),
    // Nothing is tested on the exit track, so a tram may follow one still on its way out.
    single(K::kWzToWt, "WZ", "WT", kWzTrackT, kNone, kNone, kNone,
           path({}, {S{1, 3, 11}, S{4, 4, 11}}, true, {S{1, 3, 11}}, {S{4, 4, 11}}),
           2, false),
    single(K::kHzToGt, "HZ", "GT", kHzTrackP, kNone, kNone, Cell::kGt,
           path({S{65, 65, 12}}, {S{64, 65, 12}}, true, {S{65, 65, 12}}, {S{64, 64, 12}}),
           2, true),
    // The two one-minute moves never see a step with one minute left, so their
    // arrival frees the whole path.
    single(K::kHpToGt, "HP", "GT", kNone, Cell::kHp, kNone, Cell::kGt,
           path({S{74, 74, 11}},
                {S{74, 75, 15}, S{75, 75, 14}, S{75, 75, 13}, S{71, 72, 12}, S{75, 75, 12}, S{73, 74, 11}},
                true,
                {S{74, 75, 15}, S{75, 75, 14}, S{75, 75, 13}, S{75, 75, 12}, S{71, 72, 12}, S{73, 74, 11}},
                {S{74, 75, 15}, S{75, 75, 14}, S{75, 75, 13}, S{75, 75, 12}}),
           1, true),
    single(K::kGtToHp, "GT", "HP", kNone, Cell::kGt, kNone, Cell::kHp,
           path({S{74, 74, 15}},
                {S{74, 75, 15}, S{75, 75, 14}, S{75, 75, 13}, S{71, 72, 12}, S{75, 75, 12}, S{73, 74, 11}},
                true,
                {S{71, 72, 12}, S{73, 74, 11}, S{74, 75, 15}, S{75, 75, 14}, S{75, 75, 13}, S{75, 75, 12}},
                {S{71, 72, 12}, S{73, 74, 11}}),
           1, true),
    joining(K::kWzJoinP, "WZ", "CP", kWzTrackP),
    joining(K::kLmJoinP, "LM", "CP", kLmTrackP),
    joining(K::kLmJoinT, "LM", "CT", kLmTrackT),
    joining(K::kRmJoinP, "RM", "CP", kRmTrackP),
    joining(K::kRmJoinT, "RM", "CT", kRmTrackT),
    joining(K::kHzJoinT, "HZ", "CT", kHzTrackT),
}};
// clang-format on
static_assert(keyedInOrder(kRows, &MovementRow::kind));

}  // namespace movement_rows

inline constexpr const std::array<MovementRow, kMovementKindCount>& kMovementRows =
    movement_rows::kRows;

constexpr const MovementRow& movementRow(MovementKind kind) {
  return kMovementRows[static_cast<int>(kind)];
}

constexpr bool isJoining(const MovementRow& row) {
  return !row.path.has_value();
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
  if (isJoining(row)) return row.sourceTrack->marker;
  if (row.destinationTrack) return row.destinationTrack->marker;
  return std::nullopt;
}

// The coupling of the two trams on a marker's track; none where a track
// cannot be coupled (WZ track T, HZ track P).
constexpr const MovementRow* joiningOf(Marker marker) {
  for (const MovementRow& row : kMovementRows) {
    if (isJoining(row) && row.sourceTrack->marker == marker) return &row;
  }
  return nullptr;
}

constexpr std::uint8_t minutesFor(const MovementRow& row, PairState pairState) {
  switch (pairState) {
    case PairState::kPaired:
      return row.minutesPaired;
    case PairState::kJoined:
      return row.minutesJoined;
    default:
      return row.minutesSingle;
  }
}

}  // namespace tramdesk

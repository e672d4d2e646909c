// The whole game state, one LineState for the program run: the clock and
// penalty points, the 18 cells and 8 pair markers of the line, the movements
// under way and the timetables. Track occupancy is not here: it lives in the
// attribute bytes of the board on the TextScreen.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "line/charges.h"
#include "line/keyed_rows.h"
#include "line/message_log.h"
#include "line/movement_list.h"
#include "line/pair_state.h"
#include "line/short_text.h"
#include "line/timetable_records.h"

namespace tramdesk {

// The cells in their fixed order; the board position is that of the first of
// the cell's five characters.
// clang-format off
enum class Cell : std::uint8_t {
  kWzT1, kWzT2, kLmT1, kLmT2, kRmT1, kRmT2, kHzT1, kHzT2, kGt, kHp,
  kHzP1, kHzP2, kRmP1, kRmP2, kLmP1, kLmP2, kWzP1, kWzP2,
};
// clang-format on
inline constexpr int kCellCount = 18;

enum class Marker : std::uint8_t { kWzT, kLmT, kRmT, kHzT, kHzP, kRmP, kLmP, kWzP };
inline constexpr int kMarkerCount = 8;

struct Position {
  int column;
  int row;
};

// Each cell's board position and the code of its place.
struct CellRow {
  Cell cell;
  Position at;
  std::string_view place;
};

inline constexpr std::array<CellRow, kCellCount> kCellRows = {{
    {Cell::kWzT1, {5, 11}, "WZ"},
    {Cell::kWzT2, {11, 11}, "WZ"},
    {Cell::kLmT1, {21, 11}, "LM"},
    {Cell::kLmT2, {27, 11}, "LM"},
    {Cell::kRmT1, {37, 11}, "RM"},
    {Cell::kRmT2, {43, 11}, "RM"},
    {Cell::kHzT1, {53, 11}, "HZ"},
    {Cell::kHzT2, {59, 11}, "HZ"},
    {Cell::kGt, {66, 12}, "GT"},
    {Cell::kHp, {69, 15}, "HP"},
    {Cell::kHzP1, {59, 12}, "HZ"},
    {Cell::kHzP2, {53, 12}, "HZ"},
    {Cell::kRmP1, {43, 12}, "RM"},
    {Cell::kRmP2, {37, 12}, "RM"},
    {Cell::kLmP1, {27, 12}, "LM"},
    {Cell::kLmP2, {21, 12}, "LM"},
    {Cell::kWzP1, {11, 12}, "WZ"},
    {Cell::kWzP2, {5, 12}, "WZ"},
}};
static_assert(keyedInOrder(kCellRows, &CellRow::cell));

inline constexpr std::array<Position, kCellCount> kCellPositions =
    columnOf(kCellRows, &CellRow::at);
inline constexpr std::array<std::string_view, kCellCount> kCellPlaces =
    columnOf(kCellRows, &CellRow::place);
constexpr std::string_view placeOf(Cell c) {
  return kCellPlaces[static_cast<int>(c)];
}

// One track of a two-cell place: the front cell is the one nearer the next
// place in the direction of travel, filled first and left first. Its place
// is read from the cells' table.
struct Track {
  Cell front;
  Cell back;
  Marker marker;
  std::string_view name;  // "P" or "T", as the commands and the messages name it
  std::string_view place;
};

constexpr Track trackAt(Cell front, Cell back, Marker marker, std::string_view name) {
  return {front, back, marker, name, placeOf(front)};
}

inline constexpr Track kWzTrackP = trackAt(Cell::kWzP1, Cell::kWzP2, Marker::kWzP, "P");
inline constexpr Track kWzTrackT = trackAt(Cell::kWzT1, Cell::kWzT2, Marker::kWzT, "T");
inline constexpr Track kLmTrackP = trackAt(Cell::kLmP1, Cell::kLmP2, Marker::kLmP, "P");
inline constexpr Track kLmTrackT = trackAt(Cell::kLmT1, Cell::kLmT2, Marker::kLmT, "T");
inline constexpr Track kRmTrackP = trackAt(Cell::kRmP1, Cell::kRmP2, Marker::kRmP, "P");
inline constexpr Track kRmTrackT = trackAt(Cell::kRmT1, Cell::kRmT2, Marker::kRmT, "T");
inline constexpr Track kHzTrackP = trackAt(Cell::kHzP1, Cell::kHzP2, Marker::kHzP, "P");
inline constexpr Track kHzTrackT = trackAt(Cell::kHzT1, Cell::kHzT2, Marker::kHzT, "T");

// Each pair marker's board position and its track.
struct MarkerRow {
  Marker marker;
  Position at;
  Track track;
};

inline constexpr std::array<MarkerRow, kMarkerCount> kMarkerRows = {{
    {Marker::kWzT, {10, 11}, kWzTrackT},
    {Marker::kLmT, {26, 11}, kLmTrackT},
    {Marker::kRmT, {42, 11}, kRmTrackT},
    {Marker::kHzT, {58, 11}, kHzTrackT},
    {Marker::kHzP, {58, 12}, kHzTrackP},
    {Marker::kRmP, {42, 12}, kRmTrackP},
    {Marker::kLmP, {26, 12}, kLmTrackP},
    {Marker::kWzP, {10, 12}, kWzTrackP},
}};
static_assert(keyedInOrder(kMarkerRows, &MarkerRow::marker));

inline constexpr std::array<Position, kMarkerCount> kMarkerPositions =
    columnOf(kMarkerRows, &MarkerRow::at);
constexpr const Track& trackOf(Marker m) {
  return kMarkerRows[static_cast<int>(m)].track;
}

// The code of a command on one track: a letter, then the track's name ("CP",
// "NT"), kept for as long as the program runs.
template <char Letter, Marker M>
inline constexpr std::array<char, 2> kTrackCodeLetters{Letter, trackOf(M).name[0]};
template <char Letter, Marker M>
inline constexpr std::string_view kTrackCode{kTrackCodeLetters<Letter, M>.data(), 2};

// The one vehicle that is not a tram of the line; only it may use the siding GT.
inline constexpr std::string_view kTechnicalCar = "TECH.";
// Exactly the car: any other identifier, or more or fewer characters, is a tram.
constexpr bool isTechnicalCar(const RunText& run) {
  return run == kTechnicalCar;
}

// Clock values of the shift, minutes of the day.
inline constexpr std::uint16_t kSetUpClock = 240;
inline constexpr std::uint16_t kPlayStartClock = 260;
inline constexpr std::uint16_t kLastShownClock = 1438;
// A shift played to its end: the clock runs from the play start past the last
// minute shown.
inline constexpr unsigned kFullDayMinutes = kLastShownClock + 1u - kPlayStartClock;

struct LineState {
  // Shift control.
  std::uint16_t clock = 0;
  std::uint16_t penaltyPoints = 0;
  std::uint8_t shiftStarted = 0;

  // The line.
  std::array<RunText, kCellCount> cells{};
  std::array<PairState, kMarkerCount> markers{};
  MovementList movements;

  // Timetables.
  std::array<EntryRecord, kTramsPerDay> entryTimetable{};
  std::array<std::uint16_t, kTramsPerDay> loopTimetable{};
  std::array<std::uint16_t, kTramsPerDay> exitTimetable{};
  std::uint8_t entryIndex = 1;
  std::int8_t incomingDelay = 0;
  std::uint8_t loopIndex = 1;
  std::uint8_t exitIndex = 1;
  std::array<std::int8_t, kRuns> recordedDelay{};

  // What every charge of penalty points was for, for the report after the shift.
  ChargeLog chargeLog;
  // What the player was told and why, for the log.
  MessageLog messageLog;

  RunText& cell(Cell c) { return cells[static_cast<int>(c)]; }
  const RunText& cell(Cell c) const { return cells[static_cast<int>(c)]; }
  bool isBlank(Cell c) const { return cell(c) == kBlankCell; }
  PairState& marker(Marker m) { return markers[static_cast<int>(m)]; }
  PairState marker(Marker m) const { return markers[static_cast<int>(m)]; }

  bool operator==(const LineState&) const = default;
};

// Every charge of penalty points goes through here. The total saturates
// rather than wrap to a small number; the charge is logged with the clock and
// the total it left, for the report after the shift.
inline void addPenaltyPoints(LineState& state, Charge charge) {
  const unsigned long total = state.penaltyPoints + static_cast<unsigned long>(charge.points);
  state.penaltyPoints = static_cast<std::uint16_t>(total > 65535 ? 65535 : total);
  charge.clock = state.clock;
  charge.total = state.penaltyPoints;
  state.chargeLog.charges.push_back(charge);
}

}  // namespace tramdesk

// The moves that send a tram, or a pair, from where it stands to the next
// place: over the three single-track sections in both directions, out of the
// line at WT, into the terminal loop HP and out of it onto track T; and the
// technical car's moves into and out of its siding GT. Each one returns
// whether it was carried out, that is, whether it appended a movement.
#pragma once

#include <string>

#include "line/game.h"
#include "line/movement_table.h"
#include "movements/arrivals.h"

namespace tramdesk {

// The routing table binds each handler to a kind of movement; a kind whose
// row has the wrong shape for the handler does not compile.
constexpr bool isSectionMove(const MovementRow& row) {
  return row.sourceTrack && row.destinationTrack && !isCoupling(row);
}
constexpr bool isSingleMove(const MovementRow& row) {
  return sourceCellOf(row) && !row.destinationTrack && !isCoupling(row);
}

// One move over a single-track section: its row in the movement table gives
// the tracks it leaves and reaches, its path, its minutes and the opposing
// movement whose through flag it clears. `alsoBlank` is room that a command
// going on beyond this move needs: it is tested with this move's own room in
// the pass that counts trams under way.
bool moveOverSection(Game& game, MovementKind kind, const CellSet& alsoBlank = {});

// The move of one vehicle to a place with a single cell, or off the line:
// out at WT, into the loop, and the technical car's moves into and out of its
// siding. Its row gives the cell it leaves (with the track whose back tram
// moves up, where there is one), the cell it goes to, its minutes, and whether
// only the technical car may make it. Single vehicles only: a pair standing
// at the source has to be parted first.
bool moveSingle(Game& game, MovementKind kind);

// Clears the through flag of the movements coming the other way that would go
// on into the section this row takes.
void cancelOpposingThrough(LineState& state, const MovementRow& row);

// The handler of one row, for the routing table.
template <MovementKind K>
bool sectionCommand(Game& game) {
  static_assert(isSectionMove(movementRow(K)));
  return moveOverSection(game, K);
}
template <MovementKind K>
bool singleCommand(Game& game) {
  static_assert(isSingleMove(movementRow(K)));
  return moveSingle(game, K);
}

// The tram turns in the loop and leaves it onto track T.
bool moveHpToHz(Game& game);

// The test a command makes after all of its own: its room test once more with
// every tram under way counted as arrived, since two arrivals must never meet
// in one cell. Room in the movement list is the append's own test.
template <typename RoomTest>
bool passesFinalTests(const LineState& state, RoomTest hasRoom) {
  return hasRoom(cellsAfterArrivals(state));
}

// Who fails that test: the vehicle under way after whose arrival, in list
// order, the room is gone; empty if none.
template <typename RoomTest>
std::string takerOfRoom(const LineState& state, RoomTest hasRoom) {
  Cells cells = state.cells;
  for (int i = 1; i <= state.movements.count(); ++i) {
    const Movement& m = state.movements.at(i);
    if (const auto destination = destinationOf(m)) placeArrival(cells, *destination, m);
    if (!hasRoom(cells)) return m.run.str();
  }
  return "";
}

}  // namespace tramdesk

// The nine moves between neighbouring places and the technical car's three,
// from their two kinds of rows and the turn out of the loop. Each checks
// everything first and then acts in a fixed order: append the movement with the
// identifiers as they stand, empty and redraw the source, cancel opposing
// through flags, and paint the track it takes.
#include "commands/moves.h"

#include <cassert>
#include <optional>
#include <string>

#include "commands/refusal.h"
#include "line/board.h"
#include "line/paths.h"

namespace tramdesk {
namespace {

bool isBlank(const Cells& cells, Cell cell) {
  return cells[static_cast<int>(cell)] == kBlankCell;
}

bool refuseListFull(Game& game) {
  return refuse(game, reason::kListFull, {MovementList::kCapacity});
}

// The front tram leaves alone and the back tram moves up into its cell.
void departSingle(Game& game, const Track& track) {
  LineState& state = game.state;
  state.cell(track.front) = state.cell(track.back);
  state.cell(track.back) = kBlankCell;
  redrawCell(game, track.front);
  redrawCell(game, track.back);
}

void departPair(Game& game, const Track& track) {
  LineState& state = game.state;
  state.cell(track.back) = kBlankCell;
  state.cell(track.front) = kBlankCell;
  state.marker(track.marker) = PairState::kSingle;
  redrawCell(game, track.front);
  redrawMarker(game, track.marker);
  redrawCell(game, track.back);
}

}  // namespace

void cancelOpposingThrough(LineState& state, const MovementRow& row) {
  if (!row.opposing) return;
  const MovementRow& opposing = movementRow(*row.opposing);
  state.movements.cancelThrough(opposing.from, opposing.to);
}

bool moveSingle(Game& game, MovementKind kind) {
  LineState& state = game.state;
  const MovementRow& row = movementRow(kind);
  assert(isSingleMove(row));
  const Path& path = pathOf(row);
  const Cell source = *sourceCellOf(row);
  const std::optional<Cell> destination = row.destinationCell;
  const auto hasRoom = [&](const Cells& cells) {
    return !destination || isBlank(cells, *destination);
  };
  if (state.isBlank(source) || (row.technicalCarOnly && !isTechnicalCar(state.cell(source)))) {
    return refuseMissingVehicle(game, row);
  }
  if (row.sourceTrack && state.marker(row.sourceTrack->marker) != PairState::kSingle) {
    return refuseNotSingle(game, row, state.marker(row.sourceTrack->marker));
  }
  if (!hasRoom(state.cells)) {
    const std::string standing = state.cell(*destination).str();
    if (destination == Cell::kHp) return refuse(game, reason::kLoopTakenBy, {standing});
    return refuse(game, reason::kTaken, {row.to, standing});
  }
  if (!isFree(game.screen, path.tested)) return refuseTakenSection(game, row);
  if (!passesFinalTests(state, hasRoom)) {
    return refuseOnItsWay(game, row.to, takerOfRoom(state, hasRoom));
  }

  if (!state.movements.appendMovement({.from = row.from,
                                       .to = row.to,
                                       .minutesLeft = row.minutes.single,
                                       .run = state.cell(source)})) {
    return refuseListFull(game);
  }
  if (row.sourceTrack) {
    departSingle(game, *row.sourceTrack);
  } else {
    state.cell(source) = kBlankCell;
    redrawCell(game, source);
  }
  paintOccupied(game.screen, path.occupied);
  return true;
}

bool moveOverSection(Game& game, MovementKind kind, const CellSet& alsoBlank) {
  LineState& state = game.state;
  const MovementRow& row = movementRow(kind);
  assert(isSectionMove(row));
  const Path& path = pathOf(row);
  const Track& source = *row.sourceTrack;
  const Track& destination = *row.destinationTrack;
  const PairState pairState = state.marker(source.marker);
  const bool pair = pairState != PairState::kSingle;
  // A single tram needs the back cell; a pair needs both.
  const auto hasRoom = [&](const Cells& cells) {
    return isBlank(cells, destination.back) && (!pair || isBlank(cells, destination.front));
  };
  if (pairState == PairState::kCoupling) return refuseNotSingle(game, row, pairState);
  if (state.isBlank(source.front)) return refuseMissingVehicle(game, row);
  if (!hasRoom(state.cells)) return refuseNoRoom(game, destination);
  if (!isFree(game.screen, path.tested)) return refuseTakenSection(game, row);
  const auto hasAllRoom = [&](const Cells& cells) {
    return hasRoom(cells) && alsoBlank.allBlankIn(cells);
  };
  if (!passesFinalTests(state, hasAllRoom)) {
    if (!passesFinalTests(state, hasRoom)) {
      return refuseOnItsWay(game, row.to, takerOfRoom(state, hasRoom));
    }
    return refuseOnItsWayBeyond(game, row.to, takerOfRoom(state, hasAllRoom));
  }

  if (!state.movements.appendMovement(
          {.from = row.from,
           .to = row.to,
           .minutesLeft = minutesFor(row, pairState),
           .pairState = pairState,
           .run = state.cell(source.front),
           .run2 = pair ? state.cell(source.back) : RunText(kBlankCell)})) {
    return refuseListFull(game);
  }
  if (pair) {
    departPair(game, source);
  } else {
    departSingle(game, source);
  }
  cancelOpposingThrough(state, row);
  paintOccupied(game.screen, path.occupied);
  return true;
}

// The tram turns in the loop: "<" goes in front of its identifier, which keeps
// five characters, so the ">" it got at WZ drops off the end. The technical car
// keeps its name, by which the loop and the exit know it.
bool moveHpToHz(Game& game) {
  LineState& state = game.state;
  const MovementRow& row = movementRow(MovementKind::kHpToHz);
  const Path& path = pathOf(row);
  const Cell source = *row.sourceCell;
  const auto hasRoom = [&](const Cells& cells) {
    return isBlank(cells, row.destinationTrack->back);
  };
  if (state.isBlank(source)) return refuseMissingVehicle(game, row);
  if (!hasRoom(state.cells)) return refuseNoRoom(game, *row.destinationTrack);
  if (!isFree(game.screen, path.tested)) return refuseTakenSection(game, row);
  if (!passesFinalTests(state, hasRoom)) {
    return refuseOnItsWay(game, row.to, takerOfRoom(state, hasRoom));
  }

  RunText& hp = state.cell(source);
  RunText turned = hp;
  if (!isTechnicalCar(hp)) {
    std::string text = "<";
    text += hp.view();
    turned = RunText(text);
  }
  if (!state.movements.appendMovement(
          {.from = row.from, .to = row.to, .minutesLeft = row.minutes.single, .run = turned})) {
    return refuseListFull(game);
  }
  hp = kBlankCell;
  redrawCell(game, source);
  paintOccupied(game.screen, path.occupied);
  return true;
}

}  // namespace tramdesk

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

const Path& pathOf(std::string_view from, std::string_view to) {
  const Path* path = findPath(from, to);
  assert(path != nullptr);
  return *path;
}

bool isBlank(const Cells& cells, Cell cell) {
  return cells[static_cast<int>(cell)] == kBlankCell;
}

bool refuse(Game& game) {
  showRefusal(game);
  return false;
}

std::uint8_t minutesFor(const SectionMove& move, PairState pairState) {
  switch (pairState) {
    case PairState::kPaired:
      return move.minutesPaired;
    case PairState::kJoined:
      return move.minutesJoined;
    default:
      return move.minutesSingle;
  }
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

bool moveSingle(Game& game, const SingleMove& move) {
  LineState& state = game.state;
  const Path& path = pathOf(move.from, move.to);
  const auto hasRoom = [&](const Cells& cells) {
    return !move.destination || isBlank(cells, *move.destination);
  };
  if (state.isBlank(move.source)) return refuse(game);
  if (move.technicalCarOnly && !isTechnicalCar(state.cell(move.source))) {
    return refuse(game);
  }
  if (move.sourceTrack && state.marker(move.sourceTrack->marker) != PairState::kSingle) {
    return refuse(game);
  }
  if (!hasRoom(state.cells) || !isFree(game.screen, path.tested)) return refuse(game);
  if (!passesFinalTests(state, hasRoom)) return refuse(game);

  if (!state.movements.appendMovement({.from = move.from,
                                       .to = move.to,
                                       .minutesLeft = move.minutes,
                                       .run = state.cell(move.source)})) {
    return refuse(game);
  }
  if (move.sourceTrack) {
    departSingle(game, *move.sourceTrack);
  } else {
    state.cell(move.source) = kBlankCell;
    redrawCell(game, move.source);
  }
  paintOccupied(game.screen, path.occupied);
  return true;
}

bool moveOverSection(Game& game, const SectionMove& move, const CellSet& alsoBlank) {
  LineState& state = game.state;
  const Path& path = pathOf(move.from, move.to);
  const PairState pairState = state.marker(move.source.marker);
  const bool pair = pairState != PairState::kSingle;
  // A single tram needs the back cell; a pair needs both.
  const auto hasRoom = [&](const Cells& cells) {
    return isBlank(cells, move.destination.back) &&
           (!pair || isBlank(cells, move.destination.front));
  };
  if (pairState == PairState::kJoining || state.isBlank(move.source.front)) return refuse(game);
  if (!hasRoom(state.cells) || !isFree(game.screen, path.tested)) return refuse(game);
  const auto hasAllRoom = [&](const Cells& cells) {
    return hasRoom(cells) && alsoBlank.allBlankIn(cells);
  };
  if (!passesFinalTests(state, hasAllRoom)) return refuse(game);

  if (!state.movements.appendMovement(
          {.from = move.from,
           .to = move.to,
           .minutesLeft = minutesFor(move, pairState),
           .pairState = pairState,
           .run = state.cell(move.source.front),
           .run2 = pair ? state.cell(move.source.back) : RunText(kBlankCell)})) {
    return refuse(game);
  }
  if (pair) {
    departPair(game, move.source);
  } else {
    departSingle(game, move.source);
  }
  state.movements.cancelThrough(move.opposingFrom, move.opposingTo);
  paintOccupied(game.screen, path.occupied);
  return true;
}

// The tram turns in the loop: "<" goes in front of its identifier, which keeps
// five characters, so the ">" it got at WZ drops off the end. The technical car
// keeps its name, by which the loop and the exit know it.
bool moveHpToHz(Game& game) {
  LineState& state = game.state;
  const Path& path = pathOf("HP", "HZ");
  const auto hasRoom = [](const Cells& cells) { return isBlank(cells, kHzTrackT.back); };
  if (state.isBlank(Cell::kHp)) return refuse(game);
  if (!hasRoom(state.cells) || !isFree(game.screen, path.tested)) return refuse(game);
  if (!passesFinalTests(state, hasRoom)) return refuse(game);

  RunText& hp = state.cell(Cell::kHp);
  RunText turned = hp;
  if (!isTechnicalCar(hp)) {
    std::string text = "<";
    text += hp.view();
    turned = RunText(text);
  }
  if (!state.movements.appendMovement(
          {.from = "HP", .to = "HZ", .minutesLeft = kLoopDepartureMinutes, .run = turned})) {
    return refuse(game);
  }
  hp = kBlankCell;
  redrawCell(game, Cell::kHp);
  paintOccupied(game.screen, path.occupied);
  return true;
}

}  // namespace tramdesk

// The nine moves between neighbouring places. Each checks everything first and
// then acts in a fixed order: append the movement with the identifiers as they
// stand, empty and redraw the source, cancel opposing through flags, and paint
// the track it takes.
#include "commands/moves.h"

#include <cassert>
#include <optional>
#include <string>

#include "commands/prompt.h"
#include "line/board.h"
#include "line/paths.h"

namespace tramdesk {
namespace {

// from, to, source and destination tracks, minutes single / paired / joined,
// and the opposing movement whose through flag is cancelled.
constexpr SectionMove kSectionMoves[] = {
    {"WZ", "LM", kWzTrackP, kLmTrackP, 2, 3, 2, "RM", "LM"},
    {"LM", "WZ", kLmTrackT, kWzTrackT, 2, 3, 2, "WP", "WZ"},
    {"LM", "RM", kLmTrackP, kRmTrackP, 7, 8, 7, "HZ", "RM"},
    {"RM", "LM", kRmTrackT, kLmTrackT, 7, 8, 7, "WZ", "LM"},
    {"RM", "HZ", kRmTrackP, kHzTrackP, 4, 5, 4, "HP", "HZ"},
    // Slower out of HZ as a pair than alone, unlike every other section.
    {"HZ", "RM", kHzTrackT, kRmTrackT, 2, 5, 4, "LM", "RM"},
};

constexpr std::uint8_t kMinutesWzToWt = 2;
constexpr std::uint8_t kMinutesHzToHp = 2;
constexpr std::uint8_t kMinutesHpToHz = 3;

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

std::uint8_t minutesFor(const SectionMove& move, std::uint8_t pairState) {
  switch (pairState) {
    case kPaired:
      return move.minutesPaired;
    case kJoined:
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
  state.marker(track.marker) = kClear;
  redrawCell(game, track.front);
  redrawMarker(game, track.marker);
  redrawCell(game, track.back);
}

// The technical car's moves: from and to codes, the cell it leaves (with the
// track whose back cell moves up, at HZ), the cell it goes to, minutes.
struct TechnicalMove {
  std::string_view from;
  std::string_view to;
  Cell source;
  std::optional<Track> sourceTrack;
  Cell destination;
  std::uint8_t minutes;
};

constexpr TechnicalMove kTechnicalMoves[] = {
    {"HZ", "GT", Cell::kHzP1, kHzTrackP, Cell::kGt, 2},
    {"HP", "GT", Cell::kHp, std::nullopt, Cell::kGt, 1},
    {"GT", "HP", Cell::kGt, std::nullopt, Cell::kHp, 1},
};

bool moveTechnicalCar(Game& game, std::string_view from, std::string_view to) {
  const TechnicalMove* move = nullptr;
  for (const TechnicalMove& m : kTechnicalMoves) {
    if (m.from == from && m.to == to) move = &m;
  }
  assert(move != nullptr);
  LineState& state = game.state;
  const Path& path = pathOf(from, to);
  const auto hasRoom = [&](const Cells& cells) { return isBlank(cells, move->destination); };
  // Exactly the car: any other identifier, or more or fewer characters, is a tram.
  if (state.cell(move->source) != RunText(kTechnicalCar)) return refuse(game);
  if (move->sourceTrack && state.marker(move->sourceTrack->marker) != kClear) return refuse(game);
  if (!hasRoom(state.cells) || !isFree(game.screen, path.tested)) return refuse(game);
  if (!passesFinalTests(state, hasRoom)) return refuse(game);

  state.movements.appendMovement(from, to, move->minutes, 0, RunText(kTechnicalCar), 0, kBlankCell);
  if (move->sourceTrack) {
    departSingle(game, *move->sourceTrack);
  } else {
    state.cell(move->source) = kBlankCell;
    redrawCell(game, move->source);
  }
  paintOccupied(game.screen, path.occupied);
  return true;
}

}  // namespace

const SectionMove& sectionMove(std::string_view from, std::string_view to) {
  for (const SectionMove& move : kSectionMoves) {
    if (move.from == from && move.to == to) return move;
  }
  assert(false && "no such section move");
  return kSectionMoves[0];
}

bool moveOverSection(Game& game, const SectionMove& move, const CellSet& alsoBlank) {
  LineState& state = game.state;
  const Path& path = pathOf(move.from, move.to);
  const std::uint8_t pairState = state.marker(move.source.marker);
  const bool pair = pairState != kClear;
  // A single tram needs the back cell; a pair needs both.
  const auto hasRoom = [&](const Cells& cells) {
    return isBlank(cells, move.destination.back) &&
           (!pair || isBlank(cells, move.destination.front));
  };
  if (pairState == kJoining || state.isBlank(move.source.front)) return refuse(game);
  if (!hasRoom(state.cells) || !isFree(game.screen, path.tested)) return refuse(game);
  const auto hasAllRoom = [&](const Cells& cells) {
    return hasRoom(cells) && alsoBlank.allBlankIn(cells);
  };
  if (!passesFinalTests(state, hasAllRoom)) return refuse(game);

  state.movements.appendMovement(move.from, move.to, minutesFor(move, pairState), 0,
                                 state.cell(move.source.front), pairState,
                                 pair ? state.cell(move.source.back) : RunText(kBlankCell));
  if (pair) {
    departPair(game, move.source);
  } else {
    departSingle(game, move.source);
  }
  state.movements.cancelThrough(move.opposingFrom, move.opposingTo);
  paintOccupied(game.screen, path.occupied);
  return true;
}

bool moveWzToLm(Game& game) {
  return moveOverSection(game, sectionMove("WZ", "LM"));
}
bool moveLmToWz(Game& game) {
  return moveOverSection(game, sectionMove("LM", "WZ"));
}
bool moveLmToRm(Game& game) {
  return moveOverSection(game, sectionMove("LM", "RM"));
}
bool moveRmToLm(Game& game) {
  return moveOverSection(game, sectionMove("RM", "LM"));
}
bool moveRmToHz(Game& game) {
  return moveOverSection(game, sectionMove("RM", "HZ"));
}
bool moveHzToRm(Game& game) {
  return moveOverSection(game, sectionMove("HZ", "RM"));
}

// Single trams only. Nothing is tested on the exit track, so a tram may follow
// one that is still on its way out.
bool moveWzToWt(Game& game) {
  LineState& state = game.state;
  const Path& path = pathOf("WZ", "WT");
  const auto hasRoom = [](const Cells&) { return true; };
  if (state.marker(kWzTrackT.marker) != kClear || state.isBlank(kWzTrackT.front)) {
    return refuse(game);
  }
  if (!isFree(game.screen, path.tested) || !passesFinalTests(state, hasRoom)) return refuse(game);

  state.movements.appendMovement("WZ", "WT", kMinutesWzToWt, 0, state.cell(kWzTrackT.front), 0,
                                 kBlankCell);
  departSingle(game, kWzTrackT);
  paintOccupied(game.screen, path.occupied);
  return true;
}

// Single trams only: a pair standing at HZ has to be parted first.
bool moveHzToHp(Game& game) {
  LineState& state = game.state;
  const Path& path = pathOf("HZ", "HP");
  const auto hasRoom = [](const Cells& cells) { return isBlank(cells, Cell::kHp); };
  if (state.marker(kHzTrackP.marker) != kClear || state.isBlank(kHzTrackP.front)) {
    return refuse(game);
  }
  if (!hasRoom(state.cells) || !isFree(game.screen, path.tested)) return refuse(game);
  if (!passesFinalTests(state, hasRoom)) return refuse(game);

  state.movements.appendMovement("HZ", "HP", kMinutesHzToHp, 0, state.cell(kHzTrackP.front), 0,
                                 kBlankCell);
  departSingle(game, kHzTrackP);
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
  if (hp != RunText(kTechnicalCar)) {
    std::string turned = "<";
    turned += hp.view();
    hp = RunText(turned);
  }
  state.movements.appendMovement("HP", "HZ", kMinutesHpToHz, 0, hp, 0, kBlankCell);
  hp = kBlankCell;
  redrawCell(game, Cell::kHp);
  paintOccupied(game.screen, path.occupied);
  return true;
}

bool moveHzToGt(Game& game) {
  return moveTechnicalCar(game, "HZ", "GT");
}
bool moveHpToGt(Game& game) {
  return moveTechnicalCar(game, "HP", "GT");
}
bool moveGtToHp(Game& game) {
  return moveTechnicalCar(game, "GT", "HP");
}

}  // namespace tramdesk

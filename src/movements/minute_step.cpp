// The minute step: each movement under way is counted down once, in list
// order, and handed to the handler of its kind of movement. Handlers keep
// its path painted (12) or free (14) and, at zero minutes, place the trams,
// continue a through movement, complete a coupling or let the tram leave.
#include "movements/minute_step.h"

#include <array>
#include <cassert>
#include <cstdint>
#include <optional>

#include "line/board.h"
#include "line/movement_table.h"
#include "line/paths.h"
#include "movements/arrivals.h"
#include "timetable/punctuality.h"

namespace tramdesk {
namespace {

enum class Visit { kGoesOn, kEnded };

using Handler = Visit (*)(Game&, Movement&, const MovementRow&);

Destination destinationFor(const MovementRow& row) {
  const std::optional<Destination> destination = destinationOf(row);
  assert(destination.has_value());
  return *destination;
}

// The movement goes on as its next leg, from the place it has reached.
void continueAs(Movement& m, const Continuation& next) {
  const MovementRow& row = movementRow(*next.kind);
  m.from = row.from;
  m.to = row.to;
  m.minutesLeft = next.minutes;
  m.through = false;
}

// The painting of one step along a path; true when the movement has arrived.
// Only the loop departure frees anything with two minutes left, and it never
// repaints, so the two cannot meet.
bool paintPhase(TextScreen& screen, const Path& path, std::uint8_t minutesLeft) {
  if (minutesLeft > 1) {
    if (path.repaints) paintOccupied(screen, path.occupied);
    if (minutesLeft == 2) paintFree(screen, path.freedAt[2]);
    return false;
  }
  if (minutesLeft == 1) {
    paintFree(screen, path.freedAt[1]);
    return false;
  }
  paintFree(screen, path.freedAt[0]);
  return true;
}

// The arrivals at WZ from the entry and at HZ from the loop take one tram,
// whatever the movement says about a second one.
Movement asSingleTram(const Movement& m) {
  Movement single = m;
  single.pairState = PairState::kSingle;
  return single;
}

void redrawTrack(Game& game, const Destination& destination, Marker marker) {
  redrawCell(game, destination.front);
  assert(destination.back.has_value());
  redrawCell(game, *destination.back);
  redrawMarker(game, marker);
}

Visit arriveFromEntry(Game& game, Movement& m, const MovementRow& row) {
  LineState& state = game.state;
  if (!paintPhase(game.screen, pathOf(row), m.minutesLeft)) return Visit::kGoesOn;

  m.run = RunText(m.run.str() + ">");
  const Destination destination = destinationFor(row);
  placeArrival(state.cells, destination, asSingleTram(m));
  Visit visit = Visit::kEnded;
  if (m.through) {
    continueAs(m, row.next);
    state.cell(*destination.back) = kBlankCell;
    state.cell(destination.front) = kBlankCell;
    paintOccupied(game.screen, pathOf(movementRow(*row.next.kind)).occupied);
    visit = Visit::kGoesOn;
  }
  redrawTrack(game, destination, *markerOf(row));
  return visit;
}

Visit arriveFromSection(Game& game, Movement& m, const MovementRow& row) {
  LineState& state = game.state;
  if (!paintPhase(game.screen, pathOf(row), m.minutesLeft)) return Visit::kGoesOn;

  const Destination destination = destinationFor(row);
  const Marker marker = *markerOf(row);
  placeArrival(state.cells, destination, m);
  if (m.pairState != PairState::kSingle) state.marker(marker) = m.pairState;
  Visit visit = Visit::kEnded;
  if (row.next.kind && m.through) {
    continueAs(m, row.next);
    if (m.pairState != PairState::kSingle) {
      state.cell(*destination.back) = kBlankCell;
      state.marker(marker) = PairState::kSingle;
    }
    state.cell(destination.front) = kBlankCell;
    paintOccupied(game.screen, pathOf(movementRow(*row.next.kind)).occupied);
    visit = Visit::kGoesOn;
  }
  redrawTrack(game, destination, marker);
  return visit;
}

Visit arriveAtSingleCell(Game& game, Movement& m, const MovementRow& row) {
  if (!paintPhase(game.screen, pathOf(row), m.minutesLeft)) return Visit::kGoesOn;
  const Destination destination = destinationFor(row);
  placeArrival(game.state.cells, destination, m);
  redrawCell(game, destination.front);
  return Visit::kEnded;
}

Visit departFromLoop(Game& game, Movement& m, const MovementRow& row) {
  if (!paintPhase(game.screen, pathOf(row), m.minutesLeft)) {
    if (m.minutesLeft == row.minutes.single - kLoopDepartureJudgedAfter) {
      checkLoopDeparture(game, m.run);
    }
    return Visit::kGoesOn;
  }
  const Destination destination = destinationFor(row);
  placeArrival(game.state.cells, destination, asSingleTram(m));
  redrawTrack(game, destination, *markerOf(row));
  return Visit::kEnded;
}

// The exit track is its signal and the one character beside it, which is
// released a minute before the tram leaves the line.
Visit leaveAtExit(Game& game, Movement& m, const MovementRow& row) {
  if (!paintPhase(game.screen, pathOf(row), m.minutesLeft)) return Visit::kGoesOn;
  checkExitArrival(game, m.run);
  return Visit::kEnded;
}

Visit couple(Game& game, Movement& m, const MovementRow& row) {
  const Marker marker = *markerOf(row);
  game.state.marker(marker) = m.minutesLeft > 0 ? PairState::kCoupling : PairState::kCoupled;
  redrawMarker(game, marker);
  return m.minutesLeft > 0 ? Visit::kGoesOn : Visit::kEnded;
}

// What the step does with each kind of movement, in the table's order.
struct Handling {
  MovementKind kind;
  Handler handler;
};
// clang-format off
constexpr std::array<Handling, kMovementKindCount> kHandling = {{
    {MovementKind::kWpToWz, arriveFromEntry},
    {MovementKind::kWzToLm, arriveFromSection},
    {MovementKind::kLmToRm, arriveFromSection},
    {MovementKind::kRmToHz, arriveFromSection},
    {MovementKind::kHzToHp, arriveAtSingleCell},
    {MovementKind::kHpToHz, departFromLoop},
    {MovementKind::kHzToRm, arriveFromSection},
    {MovementKind::kRmToLm, arriveFromSection},
    {MovementKind::kLmToWz, arriveFromSection},
    {MovementKind::kWzToWt, leaveAtExit},
    {MovementKind::kHzToGt, arriveAtSingleCell},
    {MovementKind::kHpToGt, arriveAtSingleCell},
    {MovementKind::kGtToHp, arriveAtSingleCell},
    {MovementKind::kWzCoupleP, couple},
    {MovementKind::kLmCoupleP, couple},
    {MovementKind::kLmCoupleT, couple},
    {MovementKind::kRmCoupleP, couple},
    {MovementKind::kRmCoupleT, couple},
    {MovementKind::kHzCoupleT, couple},
}};
// clang-format on
static_assert(keyedInOrder(kHandling, &Handling::kind));

}  // namespace

void runMinuteStep(Game& game) {
  MovementList& list = game.state.movements;
  if (list.count() == 0) return;
  std::uint8_t i = 0;
  do {
    ++i;
    Movement& m = list.at(i);
    m.minutesLeft = static_cast<std::uint8_t>(m.minutesLeft - 1);
    // Only commands fill the list, and each appends a kind of the table.
    const std::optional<MovementKind> kind = findMovementKind(m.from.view(), m.to.view());
    assert(kind.has_value());
    if (!kind) continue;
    const MovementRow& row = movementRow(*kind);
    if (kHandling[static_cast<int>(*kind)].handler(game, m, row) == Visit::kEnded) {
      list.removeMovement(i);
      // The next movement has moved down into this position.
      --i;
    }
  } while (i < list.count());
}

}  // namespace tramdesk

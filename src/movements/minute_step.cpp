// The minute step: each movement under way is counted down once, in list
// order, and handed to the handler its from and to codes select. Handlers keep
// its path painted (12) or free (14) and, at zero minutes, place the trams,
// continue a through movement, complete a joining or let the tram leave.
#include "movements/minute_step.h"

#include <cassert>
#include <cstdint>
#include <optional>
#include <string_view>

#include "line/board.h"
#include "line/paths.h"
#include "movements/arrivals.h"
#include "timetable/punctuality.h"

namespace tramdesk {
namespace {

enum class Visit { kGoesOn, kEnded };

// What a through movement turns into on arrival; no `to` means it stops there.
struct Continuation {
  std::string_view to;
  std::uint8_t minutes = 0;
};

enum class ToMatch { kEquals, kAny, kAnyBut };

struct Dispatch;
using Handler = Visit (*)(Game&, Movement&, const Dispatch&);

struct Dispatch {
  std::string_view from;
  std::string_view to;
  ToMatch match;
  Handler handler;
  std::optional<Marker> marker;  // the marker of the track reached, or of the joining
  Continuation next;
};

bool matches(const Dispatch& row, const Movement& m) {
  if (m.from != row.from) return false;
  switch (row.match) {
    case ToMatch::kEquals:
      return m.to == row.to;
    case ToMatch::kAny:
      return true;
    case ToMatch::kAnyBut:
      return m.to != row.to;
  }
  return false;
}

const Path& pathOf(const Movement& m) {
  const Path* path = findPath(m.from, m.to);
  assert(path != nullptr);
  return *path;
}

Destination destinationFor(const Movement& m) {
  const std::optional<Destination> destination = destinationOf(m);
  assert(destination.has_value());
  return *destination;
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

Visit arriveFromEntry(Game& game, Movement& m, const Dispatch& row) {
  LineState& state = game.state;
  if (m.minutesLeft == 1) entrySignalFree(game.screen);
  if (m.minutesLeft != 0) return Visit::kGoesOn;

  paintFree(game.screen, pathOf(m).freedAt[0]);
  m.run = RunText(m.run.str() + ">");
  const Destination destination = destinationFor(m);
  placeArrival(state.cells, destination, asSingleTram(m));
  Visit visit = Visit::kEnded;
  if (m.through) {
    // The new leg is not painted here: its own row, later in this visit,
    // finds it with more than one minute left and paints it.
    m.from = m.to;
    m.to = row.next.to;
    m.through = false;
    m.minutesLeft = row.next.minutes;
    state.cell(*destination.back) = kBlankCell;
    state.cell(destination.front) = kBlankCell;
    visit = Visit::kGoesOn;
  }
  redrawTrack(game, destination, *row.marker);
  return visit;
}

Visit arriveFromSection(Game& game, Movement& m, const Dispatch& row) {
  LineState& state = game.state;
  if (!paintPhase(game.screen, pathOf(m), m.minutesLeft)) return Visit::kGoesOn;

  const Destination destination = destinationFor(m);
  placeArrival(state.cells, destination, m);
  if (m.pairState != PairState::kSingle) state.marker(*row.marker) = m.pairState;
  Visit visit = Visit::kEnded;
  if (!row.next.to.empty() && m.through) {
    m.from = m.to;
    m.to = row.next.to;
    m.minutesLeft = row.next.minutes;
    m.through = false;
    if (m.pairState != PairState::kSingle) {
      state.cell(*destination.back) = kBlankCell;
      state.marker(*row.marker) = PairState::kSingle;
    }
    state.cell(destination.front) = kBlankCell;
    paintOccupied(game.screen, pathOf(m).occupied);
    visit = Visit::kGoesOn;
  }
  redrawTrack(game, destination, *row.marker);
  return visit;
}

Visit arriveAtSingleCell(Game& game, Movement& m, const Dispatch&) {
  if (!paintPhase(game.screen, pathOf(m), m.minutesLeft)) return Visit::kGoesOn;
  const Destination destination = destinationFor(m);
  placeArrival(game.state.cells, destination, m);
  redrawCell(game, destination.front);
  return Visit::kEnded;
}

Visit departFromLoop(Game& game, Movement& m, const Dispatch& row) {
  if (!paintPhase(game.screen, pathOf(m), m.minutesLeft)) {
    if (m.minutesLeft == kLoopDepartureMinutes - kLoopDepartureJudgedAfter) {
      checkLoopDeparture(game, m.run);
    }
    return Visit::kGoesOn;
  }
  const Destination destination = destinationFor(m);
  placeArrival(game.state.cells, destination, asSingleTram(m));
  redrawTrack(game, destination, *row.marker);
  return Visit::kEnded;
}

Visit leaveAtExit(Game& game, Movement& m, const Dispatch&) {
  // The exit track is its signal and the one character beside it, which is
  // released a minute before the tram leaves the line.
  const Spans& trackEnd = pathOf(m).freedAt[1];
  if (m.minutesLeft > 1) {
    exitSignalOccupied(game.screen);
    paintOccupied(game.screen, trackEnd);
    return Visit::kGoesOn;
  }
  if (m.minutesLeft == 1) {
    paintFree(game.screen, trackEnd);
    return Visit::kGoesOn;
  }
  exitSignalFree(game.screen);
  checkExitArrival(game, m.run);
  return Visit::kEnded;
}

Visit join(Game& game, Movement& m, const Dispatch& row) {
  const Marker marker = *row.marker;
  game.state.marker(marker) = m.minutesLeft > 0 ? PairState::kJoining : PairState::kJoined;
  redrawMarker(game, marker);
  return m.minutesLeft > 0 ? Visit::kGoesOn : Visit::kEnded;
}

constexpr auto kEquals = ToMatch::kEquals;
constexpr auto kAny = ToMatch::kAny;
constexpr auto kAnyBut = ToMatch::kAnyBut;

// The rows are tried in this order, each against the movement as the rows
// before it have left it: a through movement turned into its next leg on track
// P is matched again further down in the same visit. Each row: from, to, how
// `to` is compared, handler, marker, continuation.
constexpr Dispatch kDispatch[] = {
    {"WP", "", kAny, arriveFromEntry, Marker::kWzP, {"LM", 2}},
    {"WZ", "CP", kEquals, join, Marker::kWzP, {}},
    {"WZ", "LM", kEquals, arriveFromSection, Marker::kLmP, {"RM", 6}},
    {"WZ", "WT", kEquals, leaveAtExit, std::nullopt, {}},
    {"LM", "CP", kEquals, join, Marker::kLmP, {}},
    {"LM", "RM", kEquals, arriveFromSection, Marker::kRmP, {"HZ", 3}},
    {"LM", "CT", kEquals, join, Marker::kLmT, {}},
    {"LM", "WZ", kEquals, arriveFromSection, Marker::kWzT, {}},
    {"RM", "CP", kEquals, join, Marker::kRmP, {}},
    {"RM", "LM", kEquals, arriveFromSection, Marker::kLmT, {"WZ", 3}},
    {"RM", "CT", kEquals, join, Marker::kRmT, {}},
    {"RM", "HZ", kEquals, arriveFromSection, Marker::kHzP, {}},
    {"HZ", "GT", kEquals, arriveAtSingleCell, std::nullopt, {}},
    {"HZ", "HP", kEquals, arriveAtSingleCell, std::nullopt, {}},
    {"HZ", "CT", kEquals, join, Marker::kHzT, {}},
    {"HZ", "RM", kEquals, arriveFromSection, Marker::kRmT, {"LM", 6}},
    {"HP", "GT", kEquals, arriveAtSingleCell, std::nullopt, {}},
    {"HP", "GT", kAnyBut, departFromLoop, Marker::kHzT, {}},
    {"GT", "", kAny, arriveAtSingleCell, std::nullopt, {}},
};

}  // namespace

void runMinuteStep(Game& game) {
  MovementList& list = game.state.movements;
  if (list.count() == 0) return;
  std::uint8_t i = 0;
  do {
    ++i;
    Movement& visited = list.at(i);
    visited.minutesLeft = static_cast<std::uint8_t>(visited.minutesLeft - 1);
    [[maybe_unused]] bool matched = false;
    for (const Dispatch& row : kDispatch) {
      Movement& m = list.at(i);
      if (!matches(row, m)) continue;
      matched = true;
      if (row.handler(game, m, row) == Visit::kEnded) {
        list.removeMovement(i);
        // The next movement has moved down into this position.
        --i;
        break;
      }
    }
    assert(matched);
  } while (i < list.count());
}

}  // namespace tramdesk

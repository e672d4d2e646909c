// The two judgements of a run after its entry: leaving the loop against the
// loop timetable, reaching WT against the exit timetable. Trams are judged in
// the order they pass, whatever their run; deviations are signed minutes.
#include "timetable/punctuality.h"

#include <cassert>

#include "line/board.h"
#include "line/paths.h"
#include "timetable/departures.h"
#include "timetable/timetables.h"

namespace tramdesk {

namespace {

// The deviation of a passage judged against the timetable entry at `index`,
// which then moves on. The technical car keeps no timetable: never late or early.
template <typename Deviation>
std::int16_t judge(Game& game, const RunText& run, std::uint8_t& index, Deviation deviation) {
  if (isTechnicalCar(run)) return 0;
  const std::int16_t d = deviation(game, run);
  ++index;
  return d;
}

// The message row is made ready whether or not there is a penalty to write.
void startPenaltyMessage(TextScreen& s) {
  startMessage(s);
  s.setBackground(kBlack);
}

}  // namespace

void checkLoopDeparture(Game& game, const RunText& run) {
  LineState& state = game.state;
  const std::int16_t d = judge(game, run, state.loopIndex, recordLoopDeparture);
  showDepartures(game);
  startPenaltyMessage(game.screen);
  if (d < 0) {
    writePenalty(game.screen, -d, kEarlyDeparturePenalty);
    addPenaltyPoints(state, -d);
  }
  if (d > 0) {
    writePenalty(game.screen, d, kLatenessPenalty);
    addPenaltyPoints(state, d);
  }
  showPenaltyPoints(game);
}

void checkExitArrival(Game& game, const RunText& run) {
  LineState& state = game.state;
  const std::int16_t d = judge(game, run, state.exitIndex, exitDeviation);
  startPenaltyMessage(game.screen);
  if (d > 0) {
    writePenalty(game.screen, d, kLatenessPenalty);
    addPenaltyPoints(state, d);
  }
}

std::int16_t recordLoopDeparture(Game& game, const RunText& run) {
  LineState& state = game.state;
  assert(1 <= state.loopIndex && state.loopIndex <= kTramsPerDay);
  // The departure is judged in a later minute step than its command's.
  auto d = static_cast<std::int16_t>(state.clock - state.loopTimetable[state.loopIndex - 1] -
                                     kLoopDepartureJudgedAfter);
  const int n = turnedRunNumber(run);
  if (d > 0 && n != 0) {
    std::int8_t& recorded = state.recordedDelay[n - 1];
    const std::int16_t lateness = d;
    d = static_cast<std::int16_t>(d - recorded);
    // From here on the run carries the lateness it left the loop with.
    recorded = static_cast<std::int8_t>(lateness);
  }
  return d;
}

std::int16_t exitDeviation(const Game& game, const RunText& run) {
  const LineState& state = game.state;
  assert(1 <= state.exitIndex && state.exitIndex <= kTramsPerDay);
  auto d = static_cast<std::int16_t>(state.clock - state.exitTimetable[state.exitIndex - 1]);
  if (const int n = turnedRunNumber(run); n != 0) {
    d = static_cast<std::int16_t>(d - state.recordedDelay[n - 1]);
  }
  return d;
}

}  // namespace tramdesk

// The two judgements of a run after its entry: leaving the loop against the
// loop timetable, reaching WT against the exit timetable. Trams are judged in
// the order they pass, whatever their run; deviations are signed minutes.
#include "timetable/punctuality.h"

#include <cassert>
#include <cstdint>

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

// A charge for a tram judged against `entry` of a timetable. Trams are judged
// by run, and the run names the tram it was last admitted as.
Charge passageCharge(const LineState& state, ChargeCause cause, const RunText& run,
                     std::uint8_t entry, std::uint16_t scheduled, std::uint16_t actual,
                     int points) {
  Charge c;
  c.cause = cause;
  c.run = run;
  if (const int n = turnedRunNumber(run); n != 0) {
    c.tram = state.chargeLog.admittedAs[n - 1];
    if (c.tram != 0) c.run = state.entryTimetable[c.tram - 1].run;
  }
  c.entry = entry;
  c.scheduled = scheduled;
  c.actual = actual;
  c.points = static_cast<std::uint32_t>(points);
  return c;
}

// The message row is made ready whether or not there is a penalty to write.
void startPenaltyMessage(TextScreen& s) {
  startMessage(s);
  s.setBackground(kBlack);
}

}  // namespace

void checkLoopDeparture(Game& game, const RunText& run) {
  LineState& state = game.state;
  const std::uint8_t entry = state.loopIndex;
  const std::int16_t d = judge(game, run, state.loopIndex, recordLoopDeparture);
  showDepartures(game);
  startPenaltyMessage(game.screen);
  // The timetable is read only for a charge: the technical car may leave after the last tram.
  const auto charge = [&](ChargeCause cause, int points) {
    const auto left = static_cast<std::uint16_t>(state.clock - kLoopDepartureJudgedAfter);
    addPenaltyPoints(state, passageCharge(state, cause, run, entry, state.loopTimetable[entry - 1],
                                          left, points));
  };
  if (d < 0) {
    writePenalty(game.screen, -d, kEarlyDeparturePenalty);
    charge(ChargeCause::kEarlyDeparture, -d);
  }
  if (d > 0) {
    writePenalty(game.screen, d, kLatenessPenalty);
    charge(ChargeCause::kLateDeparture, d);
  }
  showPenaltyPoints(game);
}

void checkExitArrival(Game& game, const RunText& run) {
  LineState& state = game.state;
  const std::uint8_t entry = state.exitIndex;
  const std::int16_t d = judge(game, run, state.exitIndex, exitDeviation);
  startPenaltyMessage(game.screen);
  if (d > 0) {
    writePenalty(game.screen, d, kLatenessPenalty);
    addPenaltyPoints(state, passageCharge(state, ChargeCause::kLateExit, run, entry,
                                          state.exitTimetable[entry - 1], state.clock, d));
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

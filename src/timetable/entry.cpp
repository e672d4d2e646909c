// Trams coming on at WP: announced in the panel at (1,19)-(20,20), signalled on
// row 21, and the delay of the tram after them drawn once one is admitted. The
// due time is the scheduled entry minute plus incomingDelay, as a plain int.
#include "timetable/entry.h"

#include <cassert>
#include <cstdint>
#include <string>

#include "console/texts.h"
#include "line/board.h"
#include "line/minute_of_day.h"
#include "timetable/timetables.h"

namespace tramdesk {

bool allAdmitted(const LineState& state) {
  return state.entryIndex > kTramsPerDay;
}

const EntryRecord& nextEntry(const LineState& state) {
  return state.entryTimetable[state.entryIndex - 1];
}

int dueTime(const LineState& state) {
  return nextEntry(state).time + state.incomingDelay;
}

void clearApproachNotice(TextScreen& screen) {
  screen.moveCursor(1, kNoticeRow);
  screen.write("                    ");
}

void showNextArrival(Game& game) {
  TextScreen& s = game.screen;
  const LineState& state = game.state;
  openPanel(s, kNextArrivalPanel);
  if (!allAdmitted(state)) {
    const EntryRecord& entry = nextEntry(state);
    s.moveCursor(1, 1);
    s.write(std::string(kArrivalTimeColumn - 1, ' '));
    writeMinuteOfDay(s, entry.time);
    s.write(std::string(kArrivalRunColumn - kArrivalTimeColumn - kMinuteOfDayWidth, ' '));
    s.write(entry.run.view());
    s.endLine();
    // A three-digit delay fills the row exactly and scrolls the panel by one.
    const int d = state.incomingDelay;
    if (d > 0) {
      s.write(translateFormat(kLateArrivalFormat, {d}));
    } else if (d < 0) {
      s.write(translateFormat(kEarlyArrivalFormat, {-d}));
    } else {
      s.write(translate("      O czasie"));
    }
  }
  closePanel(s);
}

namespace {

// Each tram's two notices go into the log once, when first shown.
void logNotice(LineState& state, std::string_view text, bool waiting) {
  MessageLog& log = state.messageLog;
  const int notice = state.entryIndex * 2 + (waiting ? 1 : 0);
  if (log.lastNotice == notice) return;
  log.lastNotice = notice;
  log.add({.clock = state.clock,
           .command = {},
           .text = text,
           .args = {nextEntry(state).run.str()},
           .chargesBefore = state.chargeLog.charges.size()});
}

}  // namespace

void showApproachNotice(Game& game) {
  TextScreen& s = game.screen;
  LineState& state = game.state;
  s.setBackground(kBlack);
  s.moveCursor(1, kNoticeRow);
  if (allAdmitted(state)) return;
  const int due = dueTime(state);
  if (state.clock >= due) {
    logNotice(state, state.clock == due ? kApproachLogText : kWaitingLogText, state.clock > due);
  }
  if (state.clock == due) {
    s.setTextColour(kLightGreen);
    s.write(translate(kApproachNotice));
    entrySignalOccupied(s);
  } else if (state.clock > due) {
    s.setTextColour(kLightRed);
    s.writeChar(7);
    s.write(translate(kWaitingNotice));
  }
}

bool chargeWaitingTram(LineState& state) {
  if (state.shiftStarted != 1 || allAdmitted(state)) return false;
  const int due = dueTime(state);
  if (state.clock <= due) return false;
  addPenaltyPoints(state, entryCharge(state, ChargeCause::kLeftWaiting, state.clock - due));
  return true;
}

void recordRunDelay(Game& game, const RunText& run) {
  LineState& state = game.state;
  // An early tram counts as on time, here and for the draw that follows.
  if (state.incomingDelay < 0) state.incomingDelay = 0;
  if (const int n = runNumber(run); n != 0) {
    state.recordedDelay[n - 1] = state.incomingDelay;
    // Until the run is admitted again, a charge for it is one for this tram.
    state.chargeLog.admittedAs[n - 1] = state.entryIndex;
  }
}

Charge entryCharge(const LineState& state, ChargeCause cause, int points) {
  const EntryRecord& entry = nextEntry(state);
  Charge c;
  c.cause = cause;
  c.run = entry.run;
  c.entry = state.entryIndex;
  c.tram = state.entryIndex;
  c.scheduled = entry.time;
  c.actual = state.clock;
  c.points = static_cast<std::uint32_t>(points);
  return c;
}

void drawIncomingDelay(Game& game) {
  LineState& state = game.state;
  RandomSource& random = game.random;
  assert(2 <= state.entryIndex && state.entryIndex <= kTramsPerDay);
  const int gap = static_cast<std::uint8_t>(nextEntry(state).time -
                                            state.entryTimetable[state.entryIndex - 2].time);
  const int carried = state.incomingDelay;
  // The draws are made in this order and only when needed, so that a seed
  // replays a day exactly.
  if (carried > gap - 4) {
    // Running late: the next tram follows this one at two to six minutes.
    const int behind = random.random(2) == 0 ? static_cast<int>(random.random(5)) + 2 : 2;
    state.incomingDelay = static_cast<std::int8_t>(carried + behind - gap);
  } else if (random.random(5) < 2) {
    state.incomingDelay = static_cast<std::int8_t>(random.random(16));
  } else if (random.random(5) != 0) {
    state.incomingDelay = 0;
  } else {
    state.incomingDelay = static_cast<std::int8_t>(-static_cast<int>(random.random(3)));
  }
}

}  // namespace tramdesk

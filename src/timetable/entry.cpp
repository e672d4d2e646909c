// Trams coming on at WP: announced in the panel at (1,19)-(20,20), signalled on
// row 21, admitted to WZ, and the delay of the tram after them drawn. The due
// time is the scheduled entry minute plus incomingDelay, as a plain int.
#include "timetable/entry.h"

#include <cassert>

#include "commands/prompt.h"
#include "line/board.h"
#include "line/minute_of_day.h"
#include "movements/arrivals.h"

namespace tramdesk {

namespace {

inline constexpr int kEarliestAdmission = 10;  // minutes before the due time
inline constexpr int kEntryRun = 2;            // minutes from WP to WZ once due
inline constexpr int kEntryTrackEnd = 4;       // the "_" after the entry signal
inline constexpr std::string_view kNoticeBlank = "                    ";

bool allAdmitted(const LineState& state) {
  return state.entryIndex > kTramsPerDay;
}

const EntryRecord& nextEntry(const LineState& state) {
  return state.entryTimetable[state.entryIndex - 1];
}

int dueTime(const LineState& state) {
  return nextEntry(state).time + state.incomingDelay;
}

}  // namespace

void showNextArrival(Game& game) {
  TextScreen& s = game.screen;
  const LineState& state = game.state;
  openPanel(s, kNextArrivalPanel);
  if (!allAdmitted(state)) {
    const EntryRecord& entry = nextEntry(state);
    s.moveCursor(1, 1);
    s.write(" ");
    writeMinuteOfDay(s, entry.time);
    s.write("        ");
    s.write(entry.run.view());
    s.endLine();
    // A three-digit delay fills the row exactly and scrolls the panel by one.
    const int d = state.incomingDelay;
    if (d > 0) {
      s.write("  Opozniony ");
      s.writeInt(d, 0);
      s.write(" min.");
    } else if (d < 0) {
      s.write("  ");
      s.writeInt(-d, 0);
      s.write(" min. wczesniej");
    } else {
      s.write("      O czasie");
    }
  }
  closePanel(s);
}

void showApproachNotice(Game& game) {
  TextScreen& s = game.screen;
  const LineState& state = game.state;
  s.setBackground(kBlack);
  s.moveCursor(1, kNoticeRow);
  if (allAdmitted(state)) return;
  const int due = dueTime(state);
  if (state.clock == due) {
    s.setTextColour(kLightGreen);
    s.write("  Zblizyl sie do WZ ");
    entrySignalOccupied(s);
  } else if (state.clock > due) {
    s.setTextColour(kLightRed);
    s.writeChar(7);
    s.write("    Stoi przed WZ   ");
  }
}

bool admit(Game& game) {
  return admit(game, CellSet{});
}

bool admit(Game& game, const CellSet& alsoBlank) {
  LineState& state = game.state;
  TextScreen& s = game.screen;

  if (allAdmitted(state) || !state.isBlank(Cell::kWzP2)) {
    showRefusal(game);
    return false;
  }
  const int due = dueTime(state);
  if (state.clock < due - kEarliestAdmission) {
    s.moveCursor(1, kMessageRow);
    s.setTextColour(kLightRed);
    s.write("Jest zbyt wczesnie - ponad 10 minut");
    s.endLine();
    return false;
  }
  // Trams already on their way to WZ must leave room for this one too.
  const Cells after = cellsAfterArrivals(state);
  if (after[static_cast<int>(Cell::kWzP2)] != kBlankCell || !alsoBlank.allBlankIn(after) ||
      state.movements.isFull()) {
    showRefusal(game);
    return false;
  }

  state.shiftStarted = 1;
  const RunText run = nextEntry(state).run;
  if (state.clock <= due) {
    state.movements.appendMovement("WP", "WZ",
                                   static_cast<std::uint8_t>(due - state.clock + kEntryRun), 0, run,
                                   0, kBlankCell);
  } else {
    state.movements.appendMovement("WP", "WZ", kEntryRun, 0, run, 0, kBlankCell);
    const int lateness = state.clock - due;
    s.moveCursor(1, kMessageRow);
    s.setTextColour(kLightRed);
    s.write("Otrzymujesz ");
    s.writeInt(lateness, 0);
    s.write(" pkt kar. za opoznienie tramwaju");
    s.endLine();
    addPenaltyPoints(state, lateness);
    // Now the lateness the tram actually entered with; keeps the low 8 bits.
    state.incomingDelay = static_cast<std::int8_t>(state.incomingDelay + lateness);
  }
  entrySignalOccupied(s);
  s.markOccupied(kEntryTrackEnd, kEntryRow);
  recordRunDelay(game, run);
  s.moveCursor(1, kNoticeRow);
  s.write(kNoticeBlank);
  ++state.entryIndex;
  if (!allAdmitted(state)) drawIncomingDelay(game);
  showNextArrival(game);
  return true;
}

void recordRunDelay(Game& game, const RunText& run) {
  LineState& state = game.state;
  // An early tram counts as on time, here and for the draw that follows.
  if (state.incomingDelay < 0) state.incomingDelay = 0;
  if (const int n = runNumber(run); n != 0) state.recordedDelay[n - 1] = state.incomingDelay;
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

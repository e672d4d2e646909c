// Admission, the command "WP" "WZ": the tram due next goes on its way to WZ,
// charged its lateness if it waited, and the delay of the one after it is drawn.
#include "commands/admission.h"

#include <cstdint>

#include "commands/moves.h"
#include "commands/refusal.h"
#include "line/board.h"
#include "line/minute_of_day.h"
#include "line/movement_table.h"
#include "line/paths.h"
#include "timetable/entry.h"

namespace tramdesk {

bool admit(Game& game) {
  return admit(game, CellSet{});
}

bool admit(Game& game, const CellSet& alsoBlank) {
  LineState& state = game.state;
  TextScreen& s = game.screen;
  const MovementRow& row = movementRow(MovementKind::kWpToWz);
  const Cell back = row.destinationTrack->back;

  if (allAdmitted(state)) return refuse(game, reason::kAllIn);
  if (!state.isBlank(back)) return refuseNoRoom(game, *row.destinationTrack);
  const int due = dueTime(state);
  if (state.clock < due - kAdmissionWindow) {
    showMessage(s, translate(kTooEarlyMessage));
    logRefusal(game, reason::kTooEarly, {kAdmissionWindow, minuteText(due - kAdmissionWindow)});
    return false;
  }
  // Trams already on their way to WZ must leave room for this one too.
  const auto hasRoom = [&](const Cells& cells) {
    return cells[static_cast<int>(back)] == kBlankCell;
  };
  const auto hasAllRoom = [&](const Cells& cells) {
    return hasRoom(cells) && alsoBlank.allBlankIn(cells);
  };
  if (!passesFinalTests(state, hasRoom)) {
    return refuseOnItsWay(game, row.to, takerOfRoom(state, hasRoom));
  }
  if (!passesFinalTests(state, hasAllRoom)) {
    return refuseOnItsWayBeyond(game, row.to, takerOfRoom(state, hasAllRoom));
  }

  const RunText run = nextEntry(state).run;
  // The entry run, after waiting at WP for the due time.
  const int entryRun = row.minutes.single;
  const int minutes = state.clock <= due ? due - state.clock + entryRun : entryRun;
  if (!state.movements.appendMovement({.from = row.from,
                                       .to = row.to,
                                       .minutesLeft = static_cast<std::uint8_t>(minutes),
                                       .run = run})) {
    return refuse(game, reason::kListFull, {MovementList::kCapacity});
  }
  state.shiftStarted = 1;
  if (state.clock > due) {
    const int lateness = state.clock - due;
    startMessage(s);
    writePenalty(s, lateness, kLatenessPenalty);
    addPenaltyPoints(state, entryCharge(state, ChargeCause::kLateAdmission, lateness));
    // Now the lateness the tram actually entered with; keeps the low 8 bits.
    state.incomingDelay = static_cast<std::int8_t>(state.incomingDelay + lateness);
  }
  paintOccupied(s, row.path->occupied);
  recordRunDelay(game, run);
  clearApproachNotice(s);
  ++state.entryIndex;
  if (!allAdmitted(state)) drawIncomingDelay(game);
  showNextArrival(game);
  return true;
}

}  // namespace tramdesk

// Trams coming onto the line at WP: the next-arrival panel, the approach
// notice with the entry signal, and the delay model that draws when the next
// tram is due. Admitting them is a command.
#pragma once

#include <string_view>

#include "console/texts.h"
#include "line/game.h"

namespace tramdesk {

// Every tram of the day has been admitted.
bool allAdmitted(const LineState& state);
// The timetable entry of the tram to be admitted next.
const EntryRecord& nextEntry(const LineState& state);
// Its scheduled minute plus the delay drawn for it.
int dueTime(const LineState& state);

void showNextArrival(Game& game);
// The notice on its row, logged once per tram as it comes and as it waits.
void showApproachNotice(Game& game);
inline constexpr std::string_view kApproachLogText = N_("%s zblizyl sie do WZ: wpusc go (WP WZ)");
inline constexpr std::string_view kWaitingLogText = N_("%s czeka przed WZ po swoim czasie");
// The notice itself: the tram due now, and one waiting past its time.
// TRANSLATORS: centred in the 20 columns of the notice, as the next one.
inline constexpr std::string_view kApproachNotice = N_("  Zblizyl sie do WZ ");
inline constexpr std::string_view kWaitingNotice = N_("    Stoi przed WZ   ");
// Blanks the notice row at the cursor's attribute.
void clearApproachNotice(TextScreen& screen);
// What the run carries from its admission: its delay, and which tram it is.
void recordRunDelay(Game& game, const RunText& run);
// A charge for the tram due next at WP.
Charge entryCharge(const LineState& state, ChargeCause cause, int points);
// At the end of the shift: the tram left standing past its due time is
// charged the minutes it waited, as admitting it would have been. Nothing
// before the first admission. Returns whether points were added.
bool chargeWaitingTram(LineState& state);
void drawIncomingDelay(Game& game);

}  // namespace tramdesk

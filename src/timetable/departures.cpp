// The departures box in the lower right corner: the next three loop departures
// from loopIndex on, one per row, each row kept even when the ones above are
// used up.
#include "timetable/departures.h"

#include <cstdint>

#include "console/texts.h"
#include "line/board.h"
#include "line/minute_of_day.h"

namespace tramdesk {

namespace {

inline constexpr int kBoxRows = kDeparturesPanel.bottom - kDeparturesPanel.top + 1;

}  // namespace

void showDepartures(Game& game) {
  TextScreen& s = game.screen;
  const LineState& state = game.state;
  openPanel(s, kDeparturesPanel);
  for (int row = 0; row < kBoxRows; ++row) {
    const int index = state.loopIndex + row;
    if (index <= kTramsPerDay) writeDeparture(s, state.loopTimetable[index - 1]);
    // The last row gets no line end: it would scroll the box.
    if (row + 1 < kBoxRows) s.endLine();
  }
  closePanel(s);
}

void writeDeparture(TextScreen& screen, std::uint16_t minute) {
  screen.write(" ");
  writeMinuteOfDay(screen, minute);
  // TRANSLATORS: after a departure time: where the tram goes, Gavrel depot.
  screen.write(translate(" Gavrel Zaj."));
}

}  // namespace tramdesk

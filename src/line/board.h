// The board: the line cleared at the start of the shift, the picture of the
// line whose track characters are the occupancy map, and the redraws of the
// cells, pair markers and entry and exit signals.
#pragma once

#include <cstdint>
#include <string_view>

#include "console/colour_roles.h"
#include "console/texts.h"
#include "line/game.h"
#include "line/paths.h"

namespace tramdesk {

// Board rows and colours that other subsystems draw against.
inline constexpr int kStatusRow = 1;
inline constexpr int kExitRow = 11;   // track T, and the single tracks
inline constexpr int kEntryRow = 12;  // track P
// The signals at the left end of the two rows: the line's entry from WP and
// its exit to WT.
inline constexpr int kSignalLastColumn = 3;
inline constexpr Span kEntrySignal{1, kSignalLastColumn, kEntryRow};
inline constexpr Span kExitSignal{1, kSignalLastColumn, kExitRow};
inline constexpr int kPanelHeaderRow = 18;
inline constexpr int kNoticeRow = 21;
inline constexpr int kMessageRow = 23;
inline constexpr int kPromptRow = 24;
// Status line: the labels the board draws and the values the main loop writes beside them.
inline constexpr int kPointsLabelColumn = 43;
inline constexpr int kPointsColumn = 56;
inline constexpr int kClockLabelColumn = 70;
inline constexpr int kClockColumn = 75;
// The two values of the status line, white on black.
void showPenaltyPoints(Game& game);
void showClock(Game& game);

// The diamond between two cells of a track: the two trams are paired.
inline constexpr std::uint8_t kPairedGlyph = 4;

// The white-on-cyan panels under the board, under the headers of row 18:
// opening one makes it the window and clears it; closing gives the whole
// screen back as the window.
struct Panel {
  int left;
  int top;
  int right;
  int bottom;
};
inline constexpr Panel kNextArrivalPanel{1, 19, 20, 20};
inline constexpr Panel kTechnicalCarPanel{31, 19, 50, 20};
inline constexpr Panel kDeparturesPanel{61, 19, 80, 21};
// The next-arrival panel's first row, columns within the panel: the time
// (five characters) and the run after it; the delay stands on the row below.
inline constexpr int kArrivalTimeColumn = 2;
inline constexpr int kArrivalRunColumn = 15;

// Messages stand on row 23 in light red: the cursor goes to its start and the
// caller writes the text.
void startMessage(TextScreen& screen);
// A whole message of one text, ended with a line end.
void showMessage(TextScreen& screen, std::string_view text);
// A penalty message with its points, at the cursor, ended with a line end.
void writePenalty(TextScreen& screen, long points, std::string_view message);
// The penalty messages: for a late tram, at the entry, the loop and the exit,
// and for one that leaves the loop early.
inline constexpr std::string_view kLatenessPenalty =
    N_("Otrzymujesz %d pkt kar. za opoznienie tramwaju");
inline constexpr std::string_view kEarlyDeparturePenalty =
    N_("Otrzymujesz %d pkt kar. za zbyt wczesny odjazd tramwaju");

// The answers to a command that is not carried out; the bot reads them too.
inline constexpr std::string_view kRefusalMessage = N_("To nie jest mozliwe");
inline constexpr std::string_view kTooEarlyMessage = N_("Jest zbyt wczesnie - ponad 10 minut");
inline constexpr std::string_view kNoSuchPlaceMessage = N_("Nie ma takiego miejsca ...");
// The next tram's delay under its time in the next-arrival panel.
// TRANSLATORS: the delay of the next tram, in a panel 20 columns wide.
// xgettext:c-format
inline constexpr std::string_view kLateArrivalFormat = N_("  Opozniony %d min.");
// xgettext:c-format
inline constexpr std::string_view kEarlyArrivalFormat = N_("  %d min. wczesniej");

// Row 25, under the message row and free on the board: a line of
// explanation for learners. The default game leaves it blank. Both keep the
// cursor and the attribute as they were, and never reach the last column,
// which would scroll the screen.
inline constexpr int kExplanationRow = 25;
void showExplanation(TextScreen& screen, std::string_view text);
void clearExplanation(TextScreen& screen);

void openPanel(TextScreen& screen, const Panel& panel);
void closePanel(TextScreen& screen);

// The line at the start of the shift: no points, every cell blank but GT,
// where the technical car stands, every marker clear and nothing under way.
void clearLine(LineState& state);
// The status labels, the picture of the line and the panel headers; no cell
// or marker. Every track character is drawn free.
void drawBoard(TextScreen& screen);
void redrawBoard(Game& game);
void drawCell(TextScreen& screen, const RunText& text, int column, int row);
void drawMarker(TextScreen& screen, PairState value, int column, int row);
void redrawCell(Game& game, Cell cell);
void redrawMarker(Game& game, Marker marker);
// The entry signal at red: the next tram is announced at WP.
void entrySignalOccupied(TextScreen& screen);

}  // namespace tramdesk

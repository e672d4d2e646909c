// The board on rows 1 to 18: the status labels, the picture of the line and the
// panel headers. Its track characters are drawn yellow on black, and from then
// on their attributes are the occupancy map, so drawing it frees every section.
#include "line/board.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "console/texts.h"
#include "line/minute_of_day.h"

namespace tramdesk {

namespace {

inline constexpr int kBoardTopRow = 6;
inline constexpr std::uint8_t kArrowRight = 26;
inline constexpr std::uint8_t kArrowLeft = 27;

// Rows 6 to 15 of the picture, top to bottom. A row may start with a signal:
// its two letters and an arrow go before the text. The place names are texts
// of the catalogue; the picture's rows have no entries there.
struct BoardRow {
  std::string_view signal;
  std::uint8_t arrow;
  std::string_view text;
};

inline constexpr std::array<BoardRow, 10> kBoardRows = {{
    // TRANSLATORS: the names stand above the codes WZ, LM, RM, HZ and HP.
    {"", 0, N_("     Welmarka        Lorvianek        Rastelo        Hollebark  Hollebark")},
    // TRANSLATORS: under the names: curve stop, passing loop, passing loop, curve stop, loop.
    {"", 0, N_("      Zakret          Mijanka         Mijanka         Zakret      Petla")},
    {"", 0, ""},
    {"", 0, "        WZ              LM              RM              HZ          HP"},
    {"", 0, ""},
    {"WT", kArrowLeft, "_           _____           _____           _____           ___________ "},
    {"WP", kArrowRight,
     "_           /   \\           /   \\           /   \\           __     _/  \\"},
    {"", 0, "                                                               \\   GT     \xB3"},
    {"", 0, "                                                                \\         \xB3"},
    {"", 0, "                                                                 \\__     _/"},
}};

// The panels' headers, each over its panel's first column.
struct PanelHeader {
  int column;
  std::string_view text;
};

inline constexpr std::array<PanelHeader, 3> kPanelHeaders = {{
    {kNextArrivalPanel.left, N_("Najblizszy przyjazd:")},
    {kTechnicalCarPanel.left, N_("Woz techniczny:")},
    {kDeparturesPanel.left, N_("Odjazdy:")},
}};

// The headers and the blanks between them, written as one row.
std::string panelHeaderRow() {
  std::string row;
  for (const PanelHeader& header : kPanelHeaders) {
    row.resize(static_cast<std::size_t>(header.column - 1), ' ');
    row += translate(header.text);
  }
  return row;
}

// The order in which the whole board's cells and markers are drawn, place by
// place from WZ: track P's cells, track T's cells, then the two markers.
struct PlaceTracks {
  Track p;
  Track t;
};

inline constexpr std::array<PlaceTracks, 4> kDrawOrder = {{
    {kWzTrackP, kWzTrackT},
    {kLmTrackP, kLmTrackT},
    {kRmTrackP, kRmTrackT},
    {kHzTrackP, kHzTrackT},
}};

}  // namespace

void clearLine(LineState& state) {
  state.penaltyPoints = 0;
  state.chargeLog = {};
  state.messageLog = {};
  state.cells.fill(RunText(kBlankCell));
  state.cell(Cell::kGt) = kTechnicalCar;
  state.markers.fill(PairState::kSingle);
  state.movements.clearMovements();
}

void drawBoard(TextScreen& s) {
  s.setBackground(kBlack);
  s.clearWindow();

  s.moveCursor(1, kStatusRow);
  s.setAttribute(kTitleAttribute);
  s.write(" tramdesk ");

  s.moveCursor(kClockLabelColumn, kStatusRow);
  s.setTextColour(kWhite);
  s.setBackground(kBlack);
  s.write(translate("Czas:"));
  s.endLine();
  s.moveCursor(kPointsLabelColumn, kStatusRow);
  // TRANSLATORS: the points follow in three columns; blanks in front align it right.
  s.write(translate("Punkty karne:"));
  s.endLine();

  s.setTextColour(kYellow);
  s.moveCursor(1, kBoardTopRow);
  for (const BoardRow& row : kBoardRows) {
    if (!row.signal.empty()) {
      s.write(row.signal);
      s.writeChar(row.arrow);
    }
    s.write(translate(row.text));
    s.endLine();
  }

  s.setTextColour(kGreen);
  s.moveCursor(1, kPanelHeaderRow);
  s.write(panelHeaderRow());
  s.endLine();
}

void showPenaltyPoints(Game& game) {
  TextScreen& s = game.screen;
  s.setTextColour(kWhite);
  s.setBackground(kBlack);
  s.moveCursor(kPointsColumn, kStatusRow);
  s.writeInt(game.state.penaltyPoints, 3);
}

void showClock(Game& game) {
  TextScreen& s = game.screen;
  s.setTextColour(kWhite);
  s.setBackground(kBlack);
  s.moveCursor(kClockColumn, kStatusRow);
  writeMinuteOfDay(s, game.state.clock);
}

void redrawBoard(Game& game) {
  for (const PlaceTracks& place : kDrawOrder) {
    redrawCell(game, place.p.front);
    redrawCell(game, place.p.back);
    redrawCell(game, place.t.front);
    redrawCell(game, place.t.back);
    redrawMarker(game, place.p.marker);
    redrawMarker(game, place.t.marker);
  }
  redrawCell(game, Cell::kGt);
  redrawCell(game, Cell::kHp);
}

void drawCell(TextScreen& screen, const RunText& text, int column, int row) {
  screen.moveCursor(column, row);
  screen.setTextColour(kWhite);
  screen.setBackground(kCyan);
  screen.write(text.view());
}

void drawMarker(TextScreen& screen, PairState value, int column, int row) {
  screen.moveCursor(column, row);
  screen.setTextColour(kWhite);
  screen.setBackground(kCyan);
  switch (value) {
    case PairState::kSingle:
      screen.write(" ");
      break;
    case PairState::kPaired:
      screen.writeChar(kPairedGlyph);
      break;
    case PairState::kCoupling:
      screen.setAttribute(static_cast<std::uint8_t>(screen.attribute() + kBlinkBit));
      screen.write("+");
      break;
    case PairState::kCoupled:
      screen.write("+");
      break;
    default:
      break;  // no such marker value: nothing to show
  }
}

void redrawCell(Game& game, Cell cell) {
  const Position at = kCellPositions[static_cast<int>(cell)];
  drawCell(game.screen, game.state.cell(cell), at.column, at.row);
}

void redrawMarker(Game& game, Marker marker) {
  const Position at = kMarkerPositions[static_cast<int>(marker)];
  drawMarker(game.screen, game.state.marker(marker), at.column, at.row);
}

void startMessage(TextScreen& screen) {
  screen.moveCursor(1, kMessageRow);
  screen.setTextColour(kLightRed);
}

void showMessage(TextScreen& screen, std::string_view text) {
  startMessage(screen);
  screen.write(text);
  screen.endLine();
}

void writePenalty(TextScreen& screen, long points, std::string_view message) {
  screen.write(translateFormat(message, {points}));
  screen.endLine();
}

namespace {

constexpr int kExplanationWidth = kScreenColumns - 1;
constexpr std::uint8_t kExplanationAttribute = kLightGrey;

// The whole row but its last column: `text`, then blanks in the row's own
// attribute, which the last column keeps.
void writeExplanationRow(TextScreen& screen, std::string_view text) {
  const int column = screen.cursorColumn();
  const int row = screen.cursorRow();
  const std::uint8_t attribute = screen.attribute();
  const std::uint8_t blank = screen.attributeAt(kScreenColumns, kExplanationRow);
  text = text.substr(0, std::min<std::size_t>(text.size(), kExplanationWidth));
  screen.moveCursor(1, kExplanationRow);
  screen.setAttribute(kExplanationAttribute);
  screen.write(text);
  screen.setAttribute(blank);
  screen.write(std::string(kExplanationWidth - text.size(), ' '));
  screen.setAttribute(attribute);
  screen.moveCursor(column, row);
}

}  // namespace

void showExplanation(TextScreen& screen, std::string_view text) {
  writeExplanationRow(screen, text);
}

void clearExplanation(TextScreen& screen) {
  writeExplanationRow(screen, "");
}

void openPanel(TextScreen& screen, const Panel& panel) {
  screen.setTextColour(kWhite);
  screen.setBackground(kCyan);
  screen.setWindow(panel.left, panel.top, panel.right, panel.bottom);
  screen.clearWindow();
}

void closePanel(TextScreen& screen) {
  screen.setWindow(1, 1, kScreenColumns, kScreenRows);
}

void entrySignalOccupied(TextScreen& screen) {
  paintOccupied(screen, Spans{kEntrySignal});
}

}  // namespace tramdesk

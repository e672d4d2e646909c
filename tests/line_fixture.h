// A game with the board set up and drawn, as at the start of the shift, and
// helpers to build a state on it directly: trams in cells, markers, taken
// track characters, movements under way.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game_fixture.h"
#include "line/board.h"
#include "timetable/timetables.h"

namespace tramdesk {

// Columns first..last of one row, as written in a test's expectations.
struct Columns {
  int first;
  int last;
  int row;
};

// The positions of some column runs as "(column,row)", in row order, to compare
// with LineFixture::occupiedTrack.
inline std::vector<std::string> trackPositions(const std::vector<Columns>& runs) {
  std::vector<std::string> positions;
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      for (const Columns& run : runs) {
        if (run.row == row && run.first <= column && column <= run.last) {
          positions.push_back("(" + std::to_string(column) + "," + std::to_string(row) + ")");
          break;
        }
      }
    }
  }
  return positions;
}

class LineFixture : public GameFixture {
 protected:
  void SetUp() override { resetLine(); }

  // A fresh screen and state with the board drawn: every cell blank but GT,
  // where the technical car stands, every marker clear, the list empty and
  // every track character free.
  void resetLine() {
    screen = TextScreen();
    state = LineState();
    setUpLine(game);
    redrawBoard(game);
  }

  // Cells and markers are redrawn, as a command or arrival would leave them.
  void place(Cell cell, std::string_view run) {
    state.cell(cell) = run;
    redrawCell(game, cell);
  }
  void setMarker(Marker marker, PairState value) {
    state.marker(marker) = value;
    redrawMarker(game, marker);
  }

  // Couplings under way at LM, which take room in the list and nothing else.
  void appendCouplings(int count) {
    for (int i = 0; i < count; ++i) {
      state.movements.appendMovement({.from = "LM",
                                      .to = "CP",
                                      .minutesLeft = 1,
                                      .pairState = PairState::kCoupling,
                                      .run2 = ""});
    }
  }

  // Any attribute byte at one position, the character kept.
  void setAttributeAt(int column, int row, std::uint8_t value) {
    const std::uint8_t kept = screen.attribute();
    screen.moveCursor(column, row);
    screen.setAttribute(value);
    screen.writeGlyph(screen.charAt(column, row));
    screen.setAttribute(kept);
  }

  // Every board position in rows 11 to 15 painted as taken, as "(column,row)"
  // in row order, so a failure shows what is wrong.
  std::vector<std::string> occupiedTrack() const {
    std::vector<std::string> taken;
    for (int row = kExitRow; row <= 15; ++row) {
      for (int column = 1; column <= kScreenColumns; ++column) {
        if (screen.attributeAt(column, row) == kOccupiedTrack) {
          taken.push_back("(" + std::to_string(column) + "," + std::to_string(row) + ")");
        }
      }
    }
    return taken;
  }
};

// The line set up and drawn with the clock at the start of play, for the
// entry of trams; panel rows are read 20 columns at a time.
class PlayStartFixture : public LineFixture {
 protected:
  void SetUp() override {
    resetLine();
    state.clock = kPlayStartClock;
  }

  std::string row(int column, int row, int length = 20) const {
    return screen.textAt(column, row, length);
  }
};

}  // namespace tramdesk

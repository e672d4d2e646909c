/*
 * Steps the line minute by minute with runMinuteStep and checks both the state and the screen
 * afterwards. A test starts from the blank line that reset() makes, paints the track that a
 * command would have painted, appends movements straight to the list and then steps. Tables of
 * cases hold the expected cells, markers and track characters. Game, state and screen are shared
 * within a test, so loops over cases call reset() or blank the cells they reuse. Appending
 * directly also allows lists that the commands would not produce.
 */
#include "movements/minute_step.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game_fixture.h"
#include "line/board.h"
#include "line/paths.h"
#include "timetable/timetables.h"

namespace tramdesk {
namespace {

// Board characters as (column,row).
using Chars = std::set<std::pair<int, int>>;

// Flattens spans to single characters, so that two descriptions of the same track compare equal
// however they are split: {1, 3, 12} with {4, 4, 12} gives the same set as {1, 4, 12}. Both end
// columns belong to the span.
Chars charsOf(const std::vector<Span>& spans) {
  Chars chars;
  for (const Span& s : spans) {
    for (int column = s.first; column <= s.last; ++column) chars.insert({column, s.row});
  }
  return chars;
}

// The paths as the line model describes them, written out again here so that
// a slip in the path table shows up against them.
const std::vector<Span> kEntryPath = {{1, 3, 12}, {4, 4, 12}};
const std::vector<Span> kExitPath = {{1, 3, 11}, {4, 4, 11}};
// Runs through column 75 from row 15 to row 12, then along row 11 between columns 74 and 64: 2 + 1
// + 1 + 1 + 11 = 16 characters.
const std::vector<Span> kLoopDeparturePath = {
    {74, 75, 15}, {75, 75, 14}, {75, 75, 13}, {75, 75, 12}, {64, 74, 11}};
const std::vector<Span> kTechnicalLoopPath = {{74, 75, 15}, {75, 75, 14}, {75, 75, 13},
                                              {71, 71, 12}, {72, 72, 12}, {75, 75, 12},
                                              {73, 74, 11}};

// Adds the helpers that the tests share. The occupied, shown and marker readers look at the screen
// and blankCells looks at the state, so a change made in one but not in the other can be noticed.
class MinuteStepTest : public GameFixture {
 protected:
  void SetUp() override { reset(); }

  // A fresh line: blank cells, clear markers, every track character free. The
  // technical car is taken off, so that every cell starts blank.
  void reset() {
    setUpLine(game);
    state.cell(Cell::kGt) = kBlankCell;
    // The cell was changed in the state alone, so the board is drawn again to bring the screen
    // level with it.
    redrawBoard(game);
    // The clock counts minutes, so 300 is 5:00. A fixed time keeps judged departures and exits the
    // same from run to run.
    state.clock = 300;
  }

  // Takes the place of the painting that a command does when it starts a movement. It only marks
  // track occupied; freeing it is left to the steps under test.
  void paint(const std::vector<Span>& spans) {
    for (const Span& s : spans) screen.markOccupiedSpan(s.first, s.last, s.row);
  }

  // The defaults describe a single tram that stops at its destination. Where a call passes 0 or 1
  // for `through`, it converts to false or true.
  void append(const char* from, const char* to, std::uint8_t minutes, const char* run = "27/2",
              bool through = false, PairState pairState = PairState::kSingle,
              std::string_view run2 = kBlankCell) {
    state.movements.appendMovement({.from = from,
                                    .to = to,
                                    .minutesLeft = minutes,
                                    .pairState = pairState,
                                    .run = run,
                                    .run2 = run2,
                                    .through = through});
  }

  // Changes state and screen together. Writing the state alone would leave an old text on the
  // board for expectCellsShown to trip over.
  void place(Cell cell, const char* run) {
    state.cell(cell) = run;
    redrawCell(game, cell);
  }

  // Every character of the track picture that reads occupied.
  Chars occupied() const {
    // A character counts as occupied by its attribute, whatever glyph it has. Rows from kExitRow
    // to 15 and columns 1 to 75 are scanned, so painting outside that area is not seen here.
    Chars chars;
    for (int row = kExitRow; row <= 15; ++row) {
      for (int column = 1; column <= 75; ++column) {
        if (screen.attributeAt(column, row) == kOccupiedTrack) chars.insert({column, row});
      }
    }
    return chars;
  }

  // Reads the full width of a cell, so characters left over from an earlier, longer text show up
  // as well.
  std::string shown(Cell cell) const {
    const Position at = kCellPositions[static_cast<int>(cell)];
    return screen.textAt(at.column, at.row, kBlankCell.size());
  }

  // Paired shows glyph 4, while coupling and coupled both show a plus sign. Those two differ only
  // in the blink bit, so telling them apart takes markerAttribute as well.
  std::uint8_t markerGlyph(Marker marker) const {
    const Position at = kMarkerPositions[static_cast<int>(marker)];
    return screen.charAt(at.column, at.row);
  }

  std::uint8_t markerAttribute(Marker marker) const {
    const Position at = kMarkerPositions[static_cast<int>(marker)];
    return screen.attributeAt(at.column, at.row);
  }

  // The board shows every cell as the state holds it. A shorter text is drawn
  // over the cell without blanking the rest.
  void expectCellsShown() const {
    for (int c = 0; c < kCellCount; ++c) {
      SCOPED_TRACE(c);
      const Position at = kCellPositions[c];
      const int length = static_cast<int>(state.cells[c].size());
      EXPECT_EQ(screen.textAt(at.column, at.row, length), state.cells[c].view());
    }
  }

  // Compared with kCellCount in the tests, this catches a tram written to a wrong cell, which a
  // look at the right cell alone would miss.
  int blankCells() const {
    int n = 0;
    for (const RunText& cell : state.cells) n += cell == kBlankCell;
    return n;
  }
};

// The walk is a do-while loop whose body runs before the count is tested, so an empty list has to
// be turned away before it. Otherwise the step would ask for a movement at position 1 that is not
// there.
TEST_F(MinuteStepTest, EmptyListChangesNothing) {
  const LineState before = state;
  const auto store = screen.store();
  runMinuteStep(game);
  EXPECT_EQ(state, before);
  EXPECT_EQ(screen.store(), store);
}

// One movement followed from its first step to its arrival. `after` needs exactly as many entries
// as `minutes`, because the test takes the last entry for the arrival.
struct PhaseCase {
  const char* from;
  const char* to;
  std::uint8_t minutes;
  std::vector<Span> atStart;  // what the starting command painted
  // Occupied characters after each step; the last step is the arrival.
  std::vector<std::vector<Span>> after;
  // Empty for the exit, where the tram leaves the line and no cell is filled.
  std::optional<Cell> reached;
  const char* standing;  // the text in the cell reached
};

// The kinds that repaint start from a board on which nothing is painted, so
// their first step shows the repaint.
const PhaseCase kPhaseCases[] = {
    {"WP", "WZ", 3, kEntryPath, {kEntryPath, {{4, 4, 12}}, {}}, Cell::kWzP1, "27/2>"},
    {"WZ", "WT", 3, {}, {kExitPath, {{1, 3, 11}}, {}}, std::nullopt, ""},
    {"WZ", "LM", 3, {}, {{{17, 19, 11}, {20, 20, 12}}, {{20, 20, 12}}, {}}, Cell::kLmP1, "27/2"},
    {"LM", "WZ", 3, {}, {{{16, 19, 11}}, {{16, 16, 11}}, {}}, Cell::kWzT1, "27/2"},
    {"LM", "RM", 3, {}, {{{33, 35, 11}, {36, 36, 12}}, {{36, 36, 12}}, {}}, Cell::kRmP1, "27/2"},
    {"RM", "LM", 3, {}, {{{32, 35, 11}}, {{32, 32, 11}}, {}}, Cell::kLmT1, "27/2"},
    {"RM", "HZ", 3, {}, {{{49, 51, 11}, {52, 52, 12}}, {{52, 52, 12}}, {}}, Cell::kHzP1, "27/2"},
    {"HZ", "RM", 3, {}, {{{48, 51, 11}}, {{48, 48, 11}}, {}}, Cell::kRmT1, "27/2"},
    {"HZ",
     "HP",
     3,
     {},
     {{{64, 64, 13}, {65, 65, 14}, {66, 68, 15}}, {{66, 68, 15}}, {}},
     Cell::kHp,
     "27/2"},
    {"HZ", "GT", 3, {}, {{{64, 65, 12}}, {{65, 65, 12}}, {}}, Cell::kGt, "27/2"},
    {"HP",
     "HZ",
     4,
     kLoopDeparturePath,
     {kLoopDeparturePath, {{75, 75, 12}, {64, 74, 11}}, {{64, 69, 11}}, {}},
     Cell::kHzT1,
     "27/2"},
    {"HP", "GT", 1, kTechnicalLoopPath, {{}}, Cell::kGt, "27/2"},
    {"GT", "HP", 1, kTechnicalLoopPath, {{}}, Cell::kHp, "27/2"},
};

// WZ to LM shows the pattern. The first step leaves 2 minutes and paints columns 17 to 19 of row
// 11 and column 20 of row 12. The second leaves 1 and frees the three characters of row 11. The
// third reaches 0, frees the last character and stands the tram in kLmP1.
TEST_F(MinuteStepTest, EveryKindPaintsItsPhasesAndArrives) {
  for (const PhaseCase& c : kPhaseCases) {
    SCOPED_TRACE(std::string(c.from) + "->" + c.to);
    reset();
    paint(c.atStart);
    append(c.from, c.to, c.minutes);
    for (std::size_t step = 0; step < c.after.size(); ++step) {
      SCOPED_TRACE("step " + std::to_string(step + 1));
      runMinuteStep(game);
      EXPECT_EQ(occupied(), charsOf(c.after[step]));
      const bool arrived = step + 1 == c.after.size();
      if (!arrived) {
        // Stops the test when the movement is gone too early, since the next line reads position 1
        // of the list.
        ASSERT_EQ(state.movements.count(), 1);
        EXPECT_EQ(state.movements.at(1).minutesLeft, c.minutes - step - 1);
        // Between two places the tram is on the track only and must not appear in a cell before
        // its last step.
        EXPECT_EQ(blankCells(), kCellCount);
      }
    }
    EXPECT_EQ(state.movements.count(), 0);
    if (c.reached) {
      EXPECT_EQ(state.cell(*c.reached), c.standing);
      // One blank cell fewer means that the tram stands in the cell reached and nowhere else.
      EXPECT_EQ(blankCells(), kCellCount - 1);
    } else {
      EXPECT_EQ(blankCells(), kCellCount);
    }
    expectCellsShown();
  }
}

TEST_F(MinuteStepTest, ExitArrivalJudgesTheTramAndLeavesNoTram) {
  paint(kExitPath);
  append("WZ", "WT", 2, "<27/2");
  runMinuteStep(game);
  // With 1 minute left the track is being released but nothing is judged yet. checkExitArrival is
  // called at zero minutes, so the index moves from 1 to 2 in the second step.
  EXPECT_EQ(state.exitIndex, 1);
  runMinuteStep(game);
  EXPECT_EQ(state.movements.count(), 0);
  EXPECT_EQ(blankCells(), kCellCount);
  EXPECT_EQ(occupied(), Chars{});
  EXPECT_EQ(state.exitIndex, 2);
}

TEST_F(MinuteStepTest, LoopDepartureIsJudgedOnceAtTwoMinutesLeft) {
  // Loop entry 1 is 4:47; a departure command at 4:49 is two minutes late.
  state.clock = 290;
  paint(kLoopDeparturePath);
  // The first step takes the count from 3 to 2, which is where departFromLoop has the run judged.
  append("HP", "HZ", 3, "<27/2");
  append("WZ", "LM", 1, "27/3>");  // arrives in the same step
  runMinuteStep(game);
  EXPECT_EQ(state.loopIndex, 2);
  EXPECT_EQ(state.penaltyPoints, 2);
  EXPECT_EQ(state.cell(Cell::kLmP1), "27/3>");
  // The arrival at LM was second in the list, so its removal leaves the loop departure at position
  // 1.
  ASSERT_EQ(state.movements.count(), 1);
  EXPECT_EQ(state.movements.at(1).minutesLeft, 2);
  // These two steps take the count to 1 and then 0. Neither may judge the departure again, so the
  // index and the penalty have to keep their values while the tram arrives.
  runMinuteStep(game);
  runMinuteStep(game);
  EXPECT_EQ(state.loopIndex, 2);
  EXPECT_EQ(state.penaltyPoints, 2);
  EXPECT_EQ(state.cell(Cell::kHzT1), "<27/2");
}

// Only the departure towards HZ is judged; the technical car's move to GT
// shares the first code and must never reach that row.
TEST_F(MinuteStepTest, MoveFromHpToGtIsNoLoopDeparture) {
  // Three minutes instead of the one in the phase table, so that the count passes through 2, the
  // point at which a departure towards HZ would be judged.
  append("HP", "GT", 3, "27/2");
  for (int step = 0; step < 3; ++step) runMinuteStep(game);
  EXPECT_EQ(state.loopIndex, 1);
  EXPECT_EQ(state.cell(Cell::kGt), "27/2");
  EXPECT_EQ(blankCells(), kCellCount - 1);
}

// Removing a movement moves the later ones down, so the walk has to visit the same position again.
// Here 27/1 leaves position 1, 27/2 takes its place and arrives too, and then 27/3 is counted down
// there from 5 to 4. Without the step back, 27/2 would be passed over.
TEST_F(MinuteStepTest, SeveralArrivalsInOneStepKeepTheWalkInOrder) {
  append("WZ", "LM", 1, "27/1");
  append("WZ", "LM", 1, "27/2");
  append("LM", "RM", 5, "27/3");
  runMinuteStep(game);
  ASSERT_EQ(state.movements.count(), 1);
  EXPECT_EQ(state.movements.at(1).run, "27/3");
  EXPECT_EQ(state.movements.at(1).minutesLeft, 4);
  // List order is arrival order: the first tram takes the front cell.
  EXPECT_EQ(state.cell(Cell::kLmP1), "27/1");
  EXPECT_EQ(state.cell(Cell::kLmP2), "27/2");
  expectCellsShown();
}

TEST_F(MinuteStepTest, EveryMovementIsCountedDownOnceWhateverIsRemoved) {
  // Couplings, arrivals and movements under way interleaved.
  append("WZ", "CP", 1, "", 0, PairState::kCoupling, "");
  append("RM", "HZ", 4, "27/1");
  append("LM", "CP", 1, "", 0, PairState::kCoupling, "");
  append("LM", "CT", 1, "", 0, PairState::kCoupling, "");
  append("HZ", "RM", 7, "<27/5");
  append("HZ", "GT", 1, "TECH.");
  runMinuteStep(game);
  // The 1st, 3rd, 4th and 6th movements end, so removals happen at the head, twice running in the
  // middle and at the tail. A survivor that was skipped would still show 4 or 7 minutes, and one
  // counted twice would show 2 or 5.
  ASSERT_EQ(state.movements.count(), 2);
  EXPECT_EQ(state.movements.at(1).run, "27/1");
  EXPECT_EQ(state.movements.at(1).minutesLeft, 3);
  EXPECT_EQ(state.movements.at(2).run, "<27/5");
  EXPECT_EQ(state.movements.at(2).minutesLeft, 6);
  EXPECT_EQ(state.marker(Marker::kWzP), PairState::kCoupled);
  EXPECT_EQ(state.marker(Marker::kLmP), PairState::kCoupled);
  EXPECT_EQ(state.marker(Marker::kLmT), PairState::kCoupled);
  EXPECT_EQ(state.cell(Cell::kGt), "TECH.");
}

TEST_F(MinuteStepTest, MinutesLeftWrapsAsAnEightBitCount) {
  // A movement the commands would never append with 0 minutes: the count
  // wraps to 255 and the movement simply stays under way.
  append("LM", "RM", 0);
  runMinuteStep(game);
  ASSERT_EQ(state.movements.count(), 1);
  // A count of 255 is above 1, so paintPhase treats the movement as still on its way and no
  // arrival follows.
  EXPECT_EQ(state.movements.at(1).minutesLeft, 255);
}

// A leg between two places with the track it arrives on, whose front cell, back cell and marker
// are all checked through the one Track value.
struct SectionKind {
  const char* from;
  const char* to;
  Track track;
};

// The six legs that arriveFromSection handles, three towards HZ on the P tracks and three towards
// WZ on the T tracks.
const SectionKind kSections[] = {
    {"WZ", "LM", kLmTrackP}, {"LM", "RM", kRmTrackP}, {"RM", "HZ", kHzTrackP},
    {"HZ", "RM", kRmTrackT}, {"RM", "LM", kLmTrackT}, {"LM", "WZ", kWzTrackT},
};

TEST_F(MinuteStepTest, PairArrivesFrontFirstAndSetsTheMarker) {
  for (const SectionKind& k : kSections) {
    for (PairState pair : {PairState::kPaired, PairState::kCoupled}) {
      SCOPED_TRACE(std::string(k.from) + "->" + k.to + " pair " +
                   std::to_string(static_cast<int>(pair)));
      reset();
      append(k.from, k.to, 1, "27/1", 0, pair, "27/2");
      runMinuteStep(game);
      EXPECT_EQ(state.movements.count(), 0);
      EXPECT_EQ(state.cell(k.track.front), "27/1");
      EXPECT_EQ(state.cell(k.track.back), "27/2");
      // The marker takes over the pair state that the movement carried, so a pair that was only
      // paired does not become coupled by arriving.
      EXPECT_EQ(state.marker(k.track.marker), pair);
      EXPECT_EQ(blankCells(), kCellCount - 2);
      EXPECT_EQ(markerGlyph(k.track.marker), pair == PairState::kCoupled ? '+' : 4);
      expectCellsShown();
    }
  }
}

struct PlacementCase {
  const char* name;
  const char* frontBefore;
  const char* backBefore;
  PairState markerBefore;
  const char* frontAfter;
  const char* backAfter;
};

TEST_F(MinuteStepTest, SingleTramTakesTheFrontCellIfBlankElseTheBack) {
  const PlacementCase cases[] = {
      {"empty track", "     ", "     ", PairState::kSingle, "27/2", "     "},
      {"front taken", "27/1", "     ", PairState::kSingle, "27/1", "27/2"},
      // The commands never allow it, but the arrival itself overwrites.
      {"both taken", "27/1", "27/3", PairState::kSingle, "27/1", "27/2"},
      {"marker left alone", "27/1", "     ", PairState::kPaired, "27/1", "27/2"},
  };
  for (const PlacementCase& c : cases) {
    SCOPED_TRACE(c.name);
    reset();
    place(Cell::kRmP1, c.frontBefore);
    place(Cell::kRmP2, c.backBefore);
    // Set without a redraw, which is enough here because this test reads the marker from the state
    // and not from the screen.
    state.marker(Marker::kRmP) = c.markerBefore;
    append("LM", "RM", 1, "27/2");
    runMinuteStep(game);
    EXPECT_EQ(state.cell(Cell::kRmP1), c.frontAfter);
    EXPECT_EQ(state.cell(Cell::kRmP2), c.backAfter);
    // Only a pair writes the marker on arrival. A single tram that joins another leaves it as it
    // was, even when it already says paired.
    EXPECT_EQ(state.marker(Marker::kRmP), c.markerBefore);
    expectCellsShown();
  }
}

// `back` and `marker` are empty for HP and GT, which are single cells, and the test skips the
// checks that would need them.
struct LoopArrivalCase {
  const char* from;
  const char* to;
  PairState pairState;
  Cell front;
  const char* frontBefore;
  std::optional<Cell> back;
  const char* backBefore;
  const char* frontAfter;
  const char* backAfter;
  std::optional<Marker> marker;
};

// The entry, the loop departure and the single cells take one tram, whatever
// the movement carries as a second one, and leave the marker alone.
TEST_F(MinuteStepTest, SingleTramArrivalsIgnoreThePairFields) {
  const LoopArrivalCase cases[] = {
      {"WP", "WZ", PairState::kSingle, Cell::kWzP1, "     ", Cell::kWzP2, "     ", "27/2>", "     ",
       Marker::kWzP},
      {"WP", "WZ", PairState::kSingle, Cell::kWzP1, "27/1>", Cell::kWzP2, "27/3>", "27/1>", "27/2>",
       Marker::kWzP},
      {"WP", "WZ", PairState::kCoupled, Cell::kWzP1, "     ", Cell::kWzP2, "     ", "27/2>",
       "     ", Marker::kWzP},
      {"HP", "HZ", PairState::kSingle, Cell::kHzT1, "     ", Cell::kHzT2, "     ", "27/2", "     ",
       Marker::kHzT},
      {"HP", "HZ", PairState::kPaired, Cell::kHzT1, "<27/1", Cell::kHzT2, "<27/3", "<27/1", "27/2",
       Marker::kHzT},
      {"HZ", "HP", PairState::kCoupled, Cell::kHp, "27/1>", std::nullopt, "", "27/2", "",
       std::nullopt},
      {"GT", "HP", PairState::kSingle, Cell::kHp, "27/1>", std::nullopt, "", "27/2", "",
       std::nullopt},
      {"HZ", "GT", PairState::kPaired, Cell::kGt, "TECH.", std::nullopt, "", "27/2", "",
       std::nullopt},
      {"HP", "GT", PairState::kSingle, Cell::kGt, "     ", std::nullopt, "", "27/2", "",
       std::nullopt},
  };
  for (const LoopArrivalCase& c : cases) {
    SCOPED_TRACE(std::string(c.from) + "->" + c.to + " front " + c.frontBefore);
    reset();
    place(c.front, c.frontBefore);
    if (c.back) place(*c.back, c.backBefore);
    // Starts out coupled, so that an arrival which cleared the marker would be noticed.
    if (c.marker) state.marker(*c.marker) = PairState::kCoupled;
    // The second run, 27/9, must turn up nowhere. The entry and the loop departure drop it through
    // asSingleTram, and at a single cell placeArrival returns before it looks at the pair state.
    append(c.from, c.to, 1, "27/2", 0, c.pairState, "27/9");
    runMinuteStep(game);
    EXPECT_EQ(state.movements.count(), 0);
    EXPECT_EQ(state.cell(c.front), c.frontAfter);
    if (c.back) {
      EXPECT_EQ(state.cell(*c.back), c.backAfter);
    }
    if (c.marker) {
      EXPECT_EQ(state.marker(*c.marker), PairState::kCoupled);
    }
    expectCellsShown();
  }
}

// The entry appends '>' to the run. For 27/2 that makes five characters and fits; for 27/12 it
// would be the sixth, and the text stays at five without the mark.
TEST_F(MinuteStepTest, EntryArrivalMarksTheRunAndKeepsFiveCharacters) {
  const std::pair<const char*, const char*> cases[] = {
      {"27/2", "27/2>"},
      {"27/12", "27/12"},
  };
  for (const auto& [run, standing] : cases) {
    SCOPED_TRACE(run);
    // The loop does not call reset(), so the front cell is blanked by hand. Otherwise the second
    // tram would find it taken and go to the back cell.
    place(Cell::kWzP1, "     ");
    append("WP", "WZ", 1, run);
    runMinuteStep(game);
    EXPECT_EQ(state.cell(Cell::kWzP1), standing);
  }
}

struct ContinuationCase {
  const char* from;
  const char* to;
  Track track;  // where the through movement passes
  const char* nextTo;
  std::uint8_t nextMinutes;
  std::vector<Span> arrivalEnd;  // freed as the first leg arrives
  std::vector<Span> nextPath;    // painted as the next leg starts
};

// These five legs have a next leg to go on with. RM to HZ and LM to WZ have none and are tested
// separately below.
const ContinuationCase kContinuations[] = {
    {"WP", "WZ", kWzTrackP, "LM", 2, {{4, 4, 12}}, {{17, 19, 11}, {20, 20, 12}}},
    {"WZ", "LM", kLmTrackP, "RM", 6, {{20, 20, 12}}, {{33, 35, 11}, {36, 36, 12}}},
    {"LM", "RM", kRmTrackP, "HZ", 3, {{36, 36, 12}}, {{49, 51, 11}, {52, 52, 12}}},
    {"HZ", "RM", kRmTrackT, "LM", 6, {{48, 48, 11}}, {{32, 35, 11}}},
    {"RM", "LM", kLmTrackT, "WZ", 3, {{32, 32, 11}}, {{16, 19, 11}}},
};

// A through movement arriving at its middle place goes on at once as its next
// leg: its cells stay blank and the next single track turns red in that step.
TEST_F(MinuteStepTest, ThroughMovementContinuesInTheSameStep) {
  for (const ContinuationCase& c : kContinuations) {
    const bool fromEntry = std::string(c.from) == "WP";
    for (PairState pair : {PairState::kSingle, PairState::kCoupled}) {
      const bool paired = pair != PairState::kSingle;
      if (fromEntry && paired) continue;  // the entry carries single trams only
      SCOPED_TRACE(std::string(c.from) + "->" + c.to + " pair " +
                   std::to_string(static_cast<int>(pair)));
      reset();
      // Paints just what is still occupied with one minute left. The arrival has to free it, so
      // that the track found occupied afterwards is the next leg's path and nothing more.
      paint(c.arrivalEnd);
      append(c.from, c.to, 1, "27/2", true, pair, paired ? "27/4" : kBlankCell);
      runMinuteStep(game);

      ASSERT_EQ(state.movements.count(), 1);
      const Movement& m = state.movements.at(1);
      EXPECT_EQ(m.from, c.to);
      EXPECT_EQ(m.to, c.nextTo);
      EXPECT_EQ(m.minutesLeft, c.nextMinutes);
      // The flag is used up by the continuation, so a through movement goes on by one leg and then
      // stops.
      EXPECT_EQ(m.through, 0);
      // The entry adds its mark before the movement goes on, so the mark travels with the run to
      // the next place.
      EXPECT_EQ(m.run, fromEntry ? "27/2>" : "27/2");
      // The pair stays a pair on its next leg, with its second run, although the marker of the
      // place it passed is cleared.
      EXPECT_EQ(m.pairState, pair);
      EXPECT_EQ(m.run2, paired ? "27/4" : kBlankCell);
      EXPECT_EQ(state.cell(c.track.front), kBlankCell);
      EXPECT_EQ(state.cell(c.track.back), kBlankCell);
      // For a pair the arrival first sets this marker and the continuation then has to clear it,
      // or the empty track would still show a coupled pair.
      EXPECT_EQ(state.marker(c.track.marker), PairState::kSingle);
      EXPECT_EQ(markerGlyph(c.track.marker), ' ');
      EXPECT_EQ(occupied(), charsOf(c.nextPath));
      expectCellsShown();
    }
  }
}

// The rows of these legs name no next kind. arriveFromSection tests for that before it looks at
// the flag, so the tram simply stands at its destination.
TEST_F(MinuteStepTest, ThroughFlagWithoutContinuationStops) {
  const SectionKind kinds[] = {{"RM", "HZ", kHzTrackP}, {"LM", "WZ", kWzTrackT}};
  for (const SectionKind& k : kinds) {
    SCOPED_TRACE(k.from);
    reset();
    append(k.from, k.to, 1, "27/2", 1);
    runMinuteStep(game);
    EXPECT_EQ(state.movements.count(), 0);
    EXPECT_EQ(state.cell(k.track.front), "27/2");
  }
}

TEST_F(MinuteStepTest, AdmitThroughReachesLmTwoStepsAfterWz) {
  paint(kEntryPath);
  append("WP", "WZ", 2, "27/2", 1);
  runMinuteStep(game);
  runMinuteStep(game);
  ASSERT_EQ(state.movements.count(), 1);
  // The step that ends the first leg does not count the second one down, so both of its minutes
  // are still to run and LM is reached two steps later.
  EXPECT_EQ(state.movements.at(1).minutesLeft, 2);
  EXPECT_EQ(shown(Cell::kWzP1), "     ");
  EXPECT_EQ(shown(Cell::kWzP2), "     ");
  EXPECT_EQ(occupied(), charsOf({{17, 19, 11}, {20, 20, 12}}));
  runMinuteStep(game);
  EXPECT_EQ(occupied(), charsOf({{20, 20, 12}}));
  runMinuteStep(game);
  EXPECT_EQ(occupied(), Chars{});
  EXPECT_EQ(state.movements.count(), 0);
  EXPECT_EQ(shown(Cell::kLmP1), "27/2>");
}

// The tram admitted before it stands in WZ-P1; the through tram lands behind
// it and, continuing, blanks both cells, so the first tram is gone.
TEST_F(MinuteStepTest, AdmitThroughBehindAnEarlierTramBlanksBothCells) {
  append("WP", "WZ", 1, "27/1");
  append("WP", "WZ", 1, "27/2", 1);
  runMinuteStep(game);
  EXPECT_EQ(state.cell(Cell::kWzP1), kBlankCell);
  EXPECT_EQ(state.cell(Cell::kWzP2), kBlankCell);
  ASSERT_EQ(state.movements.count(), 1);
  EXPECT_EQ(state.movements.at(1).run, "27/2>");
  EXPECT_EQ(state.movements.at(1).to, "LM");
  expectCellsShown();
}

TEST_F(MinuteStepTest, ThroughWzToRmStandsAtRmEightMinutesLater) {
  paint({{17, 19, 11}, {20, 20, 12}});
  append("WZ", "LM", 2, "27/2", 1);
  // 2 minutes to LM and 6 more to RM make 8 steps. The loop takes seven of them, during which the
  // tram is under way and never stands at RM.
  for (int minute = 1; minute < 8; ++minute) {
    SCOPED_TRACE(minute);
    runMinuteStep(game);
    ASSERT_EQ(state.movements.count(), 1);
    EXPECT_EQ(state.cell(Cell::kRmP1), kBlankCell);
  }
  EXPECT_EQ(state.movements.at(1).minutesLeft, 1);
  runMinuteStep(game);
  EXPECT_EQ(state.movements.count(), 0);
  EXPECT_EQ(state.cell(Cell::kRmP1), "27/2");
  EXPECT_EQ(blankCells(), kCellCount - 1);
}

// On track T the next leg's row comes earlier in the table, so it is first
// counted down, and repainted, at the following step.
TEST_F(MinuteStepTest, ThroughHzToLmGoesOnAtRmAndRepaintsNextStep) {
  paint({{48, 48, 11}});
  append("HZ", "RM", 1, "<27/2", 1);
  runMinuteStep(game);
  ASSERT_EQ(state.movements.count(), 1);
  EXPECT_EQ(state.movements.at(1).minutesLeft, 6);
  EXPECT_EQ(occupied(), charsOf({{32, 35, 11}}));
  // Frees the track by hand, so that only a repaint in the next step can explain its being
  // occupied again.
  screen.markFreeSpan(32, 35, kExitRow);
  runMinuteStep(game);
  EXPECT_EQ(state.movements.at(1).minutesLeft, 5);
  EXPECT_EQ(occupied(), charsOf({{32, 35, 11}}));
}

struct CouplingKind {
  const char* from;
  const char* to;
  Marker marker;
};

// LM and RM can couple on both tracks, WZ on P only and HZ on T only, which makes the six kinds
// that the couple handler serves.
const CouplingKind kCouplings[] = {
    {"WZ", "CP", Marker::kWzP}, {"LM", "CP", Marker::kLmP}, {"LM", "CT", Marker::kLmT},
    {"RM", "CP", Marker::kRmP}, {"RM", "CT", Marker::kRmT}, {"HZ", "CT", Marker::kHzT},
};

constexpr std::uint8_t kMarkerAttribute = kCellAttribute;
constexpr std::uint8_t kBlinkingMarkerAttribute = kCellAttribute + kBlinkBit;

TEST_F(MinuteStepTest, CouplingBlinksWhileUnderWayAndEndsCoupled) {
  for (const CouplingKind& k : kCouplings) {
    // With 1 minute the coupling is complete in the first step and no blinking is seen. With 2
    // minutes there is one step in between that shows it.
    for (int minutes : {1, 2}) {
      SCOPED_TRACE(std::string(k.from) + " " + k.to + " " + std::to_string(minutes));
      reset();
      state.marker(k.marker) = PairState::kPaired;
      redrawMarker(game, k.marker);
      // A coupling moves no tram, so both runs are empty. They must never reach a cell, which the
      // blank count at the end confirms.
      append(k.from, k.to, static_cast<std::uint8_t>(minutes), "", 0, PairState::kCoupling, "");
      if (minutes > 1) {
        runMinuteStep(game);
        EXPECT_EQ(state.marker(k.marker), PairState::kCoupling);
        EXPECT_EQ(markerGlyph(k.marker), '+');
        EXPECT_EQ(markerAttribute(k.marker), kBlinkingMarkerAttribute);
        EXPECT_EQ(state.movements.count(), 1);
      }
      runMinuteStep(game);
      EXPECT_EQ(state.marker(k.marker), PairState::kCoupled);
      EXPECT_EQ(markerGlyph(k.marker), '+');
      EXPECT_EQ(markerAttribute(k.marker), kMarkerAttribute);
      EXPECT_EQ(state.movements.count(), 0);
      EXPECT_EQ(blankCells(), kCellCount);
    }
  }
}

// CP given twice before a step: both operations complete in that step.
TEST_F(MinuteStepTest, TwoCouplingsOfOneTrackCompleteTogether) {
  place(Cell::kLmP1, "27/1");
  place(Cell::kLmP2, "27/2");
  append("LM", "CP", 1, "", 0, PairState::kCoupling, "");
  append("LM", "CP", 1, "", 0, PairState::kCoupling, "");
  // The first coupling sets the marker to coupled and is removed. The second then moves to
  // position 1 and sets the same value again, so the repetition changes nothing and neither entry
  // stays in the list.
  runMinuteStep(game);
  EXPECT_EQ(state.movements.count(), 0);
  EXPECT_EQ(state.marker(Marker::kLmP), PairState::kCoupled);
  EXPECT_EQ(markerAttribute(Marker::kLmP), kMarkerAttribute);
  EXPECT_EQ(state.cell(Cell::kLmP1), "27/1");
  EXPECT_EQ(state.cell(Cell::kLmP2), "27/2");
}

}  // namespace
}  // namespace tramdesk

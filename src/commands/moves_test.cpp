/*
 * Sets up a line, runs one move handler on it, and compares the movement list, the cells, the
 * markers and the painted track with values written out by hand. The cases sit in tables and share
 * one fixture, so each pass resets the line before placing trams; movements left from the last
 * case would otherwise count against the next. A refused move is checked by a snapshot, taken once
 * the setup is complete, which the game must still match after the handler has returned false. The
 * six section moves run through one common table; the exit at WT, the loop and the way out of it
 * are set up separately.
 */
#include "commands/moves.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "line_fixture.h"
#include "movements/minute_step.h"
#include "snapshot.h"

namespace tramdesk {
namespace {

using enum MovementKind;

// Screen coordinates in the order the screen calls take them, column before row.
struct Point {
  int column;
  int row;
};

// The six moves over the single-track sections, written out as the player
// sees them on the board.
struct SectionCase {
  const char* name;
  bool (*move)(Game&);
  const char* from;
  const char* to;
  Track source;
  Track destination;
  // Minutes under way, chosen by the marker at the source. The paired figure is one more than the
  // coupled one in all six rows; the single figure equals the coupled one except from HZ to RM,
  // where it is 2 against 4.
  std::uint8_t single;
  std::uint8_t paired;
  std::uint8_t coupled;
  // The refusal test spoils these one at a time, by index 0 and 1, so a row needs two entries
  // here.
  std::vector<Point> tested;
  std::vector<Columns> painted;
  // A movement that, when flagged through, would go on into this section from the far end. For WZ
  // to LM it is RM to LM, whose next leg would be LM to WZ, head-on to the tram just sent.
  const char* opposingFrom;
  const char* opposingTo;
};

// Minutes single, paired and coupled; tested characters as (column,row);
// painted spans as (first,last,row); the movement stopped halfway, from and to.
// clang-format off
const std::vector<SectionCase>& sectionCases() {
  // Built on first use and kept for the whole run, so references to its rows stay valid. The order
  // matters: the two directions over one section stand next to each other, the first at an even
  // index, because a test below finds the opposite row from the index alone.
  static const std::vector<SectionCase> cases = {
      {"WZ to LM", sectionCommand<kWzToLm>, "WZ", "LM", kWzTrackP, kLmTrackP, 2, 3, 2, {{18, 11}, {20, 12}}, {{17, 19, 11}, {20, 20, 12}}, "RM", "LM"},
      {"LM to WZ", sectionCommand<kLmToWz>, "LM", "WZ", kLmTrackT, kWzTrackT, 2, 3, 2, {{18, 11}, {16, 11}}, {{16, 19, 11}},               "WP", "WZ"},
      {"LM to RM", sectionCommand<kLmToRm>, "LM", "RM", kLmTrackP, kRmTrackP, 7, 8, 7, {{34, 11}, {36, 12}}, {{33, 35, 11}, {36, 36, 12}}, "HZ", "RM"},
      {"RM to LM", sectionCommand<kRmToLm>, "RM", "LM", kRmTrackT, kLmTrackT, 7, 8, 7, {{34, 11}, {32, 11}}, {{32, 35, 11}},               "WZ", "LM"},
      {"RM to HZ", sectionCommand<kRmToHz>, "RM", "HZ", kRmTrackP, kHzTrackP, 4, 5, 4, {{50, 11}, {52, 12}}, {{49, 51, 11}, {52, 52, 12}}, "HP", "HZ"},
      {"HZ to RM", sectionCommand<kHzToRm>, "HZ", "RM", kHzTrackT, kRmTrackT, 2, 5, 4, {{50, 11}, {48, 11}}, {{48, 51, 11}},               "LM", "RM"},
  };
  return cases;
}
// clang-format on

// Attribute bytes a tested character may hold that are not free track.
constexpr std::uint8_t kNotFree[] = {kOccupiedTrack, kFreeTrack + kBlinkBit,
                                     kFreeTrack + 16 * kBlue, kWhite};

// Adds readers of the painted board to the line fixture, so that a test can compare what the
// player sees with what the state holds; a move has to keep the two in step.
class MovesTest : public LineFixture {
 protected:
  // Five characters is the width of a cell, so the result compares directly with an identifier or
  // with kBlankCell.
  std::string shownAt(Cell cell) const {
    const Position at = kCellPositions[static_cast<int>(cell)];
    return screen.textAt(at.column, at.row, 5);
  }
  std::uint8_t markerGlyph(Marker marker) const {
    const Position at = kMarkerPositions[static_cast<int>(marker)];
    return screen.charAt(at.column, at.row);
  }
  // Two trams at WZ on track T, two at HZ on track P or one in the loop.
  void makeReady(bool (*move)(Game&)) {
    // Handlers are told apart by address: a template instantiation has one address, so the pointer
    // held by a case compares equal to the one named here.
    if (move == singleCommand<kWzToWt>) {
      place(Cell::kWzT1, "<27/1");
      place(Cell::kWzT2, "<27/2");
    } else if (move == singleCommand<kHzToHp>) {
      place(Cell::kHzP1, "27/3>");
      place(Cell::kHzP2, "27/4>");
    } else {
      // Whatever is not named above gets a tram in the loop and nothing else, so this helper suits
      // the loop exit but no section move.
      place(Cell::kHp, "27/7>");
    }
  }
  std::string messageRow() const { return screen.textAt(1, kMessageRow, kScreenColumns); }
};

// Runs each section move under three marker states, 18 passes in all. kCoupling is left out
// because a pair being coupled may not leave; the refusals cover it.
TEST_F(MovesTest, SectionMoveTakesTheFrontTramOrThePair) {
  const std::string blankRow(kScreenColumns, ' ');
  for (const SectionCase& c : sectionCases()) {
    for (const PairState pairState :
         {PairState::kSingle, PairState::kPaired, PairState::kCoupled}) {
      SCOPED_TRACE(std::string(c.name) + ", marker " + std::to_string(static_cast<int>(pairState)));
      resetLine();
      place(c.source.front, "27/1>");
      place(c.source.back, "27/2>");
      // The marker alone decides whether one tram or two will leave; the cells are filled the same
      // way in all three states.
      setMarker(c.source.marker, pairState);

      // A failed ASSERT leaves the whole test, which keeps the checks below from reading a
      // movement that was never appended.
      ASSERT_TRUE(c.move(game));

      const bool pair = pairState != PairState::kSingle;
      // From HZ to RM, for instance, this gives 5 for paired, 4 for coupled and 2 for single.
      const std::uint8_t minutes = pairState == PairState::kPaired
                                       ? c.paired
                                       : (pairState == PairState::kCoupled ? c.coupled : c.single);
      ASSERT_EQ(state.movements.count(), 1);
      // The marker's value travels with the movement as pairState. The second identifier is filled
      // for a paired as well as for a coupled pair, and stays blank when one tram leaves.
      EXPECT_EQ(state.movements.at(1), (Movement{.from = c.from,
                                                 .to = c.to,
                                                 .minutesLeft = minutes,
                                                 .pairState = pairState,
                                                 .run = "27/1>",
                                                 .run2 = pair ? "27/2>" : kBlankCell}));
      // A pair empties the track. A single tram leaves from the front and the one behind moves up,
      // so 27/2> is then found at the front and the back cell is blank.
      EXPECT_EQ(state.cell(c.source.front), pair ? kBlankCell : "27/2>");
      EXPECT_EQ(state.cell(c.source.back), kBlankCell);
      EXPECT_EQ(shownAt(c.source.front), pair ? kBlankCell : "27/2>");
      EXPECT_EQ(shownAt(c.source.back), kBlankCell);
      // The marker is cleared even when a pair has left, since its state is now in the movement;
      // left set, it would apply to the next trams on this track.
      EXPECT_EQ(state.marker(c.source.marker), PairState::kSingle);
      EXPECT_EQ(markerGlyph(c.source.marker), ' ');
      // Equality rather than containment, so a span painted too long fails as surely as one too
      // short.
      EXPECT_EQ(occupiedTrack(), trackPositions(c.painted));
      EXPECT_EQ(messageRow(), blankRow);
    }
  }
}

// One tram at the front of the destination leaves the back cell free, which is enough for a single
// tram. The same tram stops a pair, as the refusals below show.
TEST_F(MovesTest, SingleTramGoesBesideOneStandingAtTheDestination) {
  for (const SectionCase& c : sectionCases()) {
    SCOPED_TRACE(c.name);
    resetLine();
    place(c.source.front, "27/1>");
    place(c.destination.front, "27/4>");
    EXPECT_TRUE(c.move(game));
    EXPECT_EQ(state.movements.count(), 1);
  }
}

// Starts each time from a line on which the move would succeed and breaks one condition. Five
// named spoilers and eight for the tested characters (two points, four values each) make 13, which
// over six moves gives 78 refusals.
TEST_F(MovesTest, SectionMoveRefusals) {
  struct Spoiler {
    std::string name;
    // Gets the case as an argument, so that one spoiler serves all six moves by reaching the
    // source and destination through it.
    std::function<void(const SectionCase&)> spoil;
  };
  std::vector<Spoiler> spoilers = {
      {"nothing at the source",
       [&](const SectionCase& c) {
         // Both cells are emptied, because a tram was placed on each before the spoiler runs.
         place(c.source.front, kBlankCell);
         place(c.source.back, kBlankCell);
       }},
      {"pair being coupled",
       [&](const SectionCase& c) { setMarker(c.source.marker, PairState::kCoupling); }},
      {"destination full",
       [&](const SectionCase& c) {
         // Both cells have to be taken here: the marker is clear, so one tram would go, and it
         // would fit beside a single one.
         place(c.destination.front, "27/4>");
         place(c.destination.back, "27/5>");
       }},
      {"paired, destination front taken",
       [&](const SectionCase& c) {
         // With the pair set, one taken cell is enough to refuse, since the pair needs both.
         setMarker(c.source.marker, PairState::kPaired);
         place(c.destination.front, "27/4>");
       }},
      {"coupled, destination front taken",
       [&](const SectionCase& c) {
         setMarker(c.source.marker, PairState::kCoupled);
         place(c.destination.front, "27/4>");
       }},
  };
  // Each of the two characters is spoilt alone, so a move that looked at only one of them would
  // fail half of these cases.
  for (int point = 0; point < 2; ++point) {
    for (const std::uint8_t value : kNotFree) {
      // point and value are captured by copy: the spoiler runs after both loops have ended, when
      // references to them would dangle.
      spoilers.push_back(
          {"tested character " + std::to_string(point + 1) + " reads " + std::to_string(value),
           [&, point, value](const SectionCase& c) {
             setAttributeAt(c.tested[point].column, c.tested[point].row, value);
           }});
    }
  }
  for (const SectionCase& c : sectionCases()) {
    for (const Spoiler& s : spoilers) {
      SCOPED_TRACE(std::string(c.name) + ": " + s.name);
      resetLine();
      place(c.source.front, "27/1>");
      place(c.source.back, "27/2>");
      s.spoil(c);
      // Taken after the spoiler, so that its changes are not mistaken for the command's.
      const Snapshot before = takeSnapshot(game);
      EXPECT_FALSE(c.move(game));
      EXPECT_TRUE(refusedWithoutChange(before, game));
    }
  }
}

// The track a section move takes is what the next move over that section, in
// either direction, finds taken: the other way until the tram has one minute
// left, the same way until it has arrived.
TEST_F(MovesTest, SectionIsTakenInBothDirectionsOnceAMoveHasStarted) {
  const auto& cases = sectionCases();
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const SectionCase& started = cases[i];
    // i ^ 1 flips the lowest bit: 0 and 1 give each other, as do 2 and 3, and 4 and 5.
    const SectionCase& opposite = cases[i ^ 1];  // rows come in pairs over one section
    // Goes up to and including the full running time, so the last pass finds the tram arrived.
    for (int steps = 0; steps <= started.single; ++steps) {
      for (const SectionCase* next : {&started, &opposite}) {
        SCOPED_TRACE(std::string(started.name) + ", " + std::to_string(steps) +
                     " minute steps, then " + next->name);
        resetLine();
        place(started.source.front, "27/1>");
        // This tram moves up when the first one leaves, and is the one that tries to follow it.
        place(started.source.back, "27/2>");
        place(opposite.source.front, "<27/3");
        ASSERT_TRUE(started.move(game));
        for (int step = 0; step < steps; ++step) runMinuteStep(game);
        // WZ to LM takes 2 minutes: the same way is refused after 0 and 1 steps and open after 2,
        // while the other way is refused after 0 and open after 1. For LM to RM, with 7 minutes,
        // the limits are 7 and 6.
        const int opensAfter = next == &started ? started.single : started.single - 1;
        const Snapshot before = takeSnapshot(game);
        if (steps >= opensAfter) {
          EXPECT_TRUE(next->move(game));
        } else {
          EXPECT_FALSE(next->move(game));
          EXPECT_TRUE(refusedWithoutChange(before, game));
        }
      }
    }
  }
}

// A tram sent into a section takes the through flag from movements that would go on into it from
// the far end. The movements themselves stay in the list, which is why four are expected after
// three were appended by hand.
TEST_F(MovesTest, SectionMoveStopsThroughMovementsComingTheOtherWay) {
  for (const SectionCase& c : sectionCases()) {
    SCOPED_TRACE(c.name);
    resetLine();
    place(c.source.front, "27/1>");
    // The same two codes the other way round name a movement that goes the
    // same way as this move: it keeps its flag.
    state.movements.appendMovement({.from = c.opposingFrom,
                                    .to = c.opposingTo,
                                    .minutesLeft = 3,
                                    .run = "27/5>",
                                    .through = true});
    state.movements.appendMovement({.from = c.opposingTo,
                                    .to = c.opposingFrom,
                                    .minutesLeft = 3,
                                    .run = "27/6>",
                                    .through = true});
    // A second movement with the opposing codes: the clearing has to go through the whole list and
    // not stop at the first match.
    state.movements.appendMovement({.from = c.opposingFrom,
                                    .to = c.opposingTo,
                                    .minutesLeft = 5,
                                    .run = "27/7>",
                                    .through = true});

    ASSERT_TRUE(c.move(game));
    ASSERT_EQ(state.movements.count(), 4);
    EXPECT_EQ(state.movements.at(1).through, 0);
    EXPECT_EQ(state.movements.at(2).through, 1);
    EXPECT_EQ(state.movements.at(3).through, 0);
    // The move just made is appended last and carries no flag of its own.
    EXPECT_EQ(state.movements.at(4).through, 0);
    EXPECT_EQ(state.movements.at(4).run, "27/1>");
  }
}

// Checks each move on the state, the screen and the track. Leaving the loop also turns the
// identifier, which is why 27/1> in the cell becomes <27/1 in the expected movement.
TEST_F(MovesTest, SingleCellMovesTakeTheTramAndPaintTheirTrack) {
  const struct {
    const char* name;
    bool (*move)(Game&);
    Cell source;
    Cell back;  // moves up when the source is a two-cell track
    const char* run;
    Movement expected;
    std::vector<Columns> painted;
  } cases[] = {
      {"WZ to WT",
       singleCommand<kWzToWt>,
       Cell::kWzT1,
       Cell::kWzT2,
       "<27/1",
       {.from = "WZ", .to = "WT", .minutesLeft = 2, .run = "<27/1"},
       {{1, 4, 11}}},
      {"HZ to HP",
       singleCommand<kHzToHp>,
       Cell::kHzP1,
       Cell::kHzP2,
       "27/1>",
       {.from = "HZ", .to = "HP", .minutesLeft = 2, .run = "27/1>"},
       {{64, 64, 13}, {65, 65, 14}, {66, 68, 15}}},
      {"HP to HZ",
       moveHpToHz,
       Cell::kHp,
       Cell::kHp,
       "27/1>",
       {.from = "HP", .to = "HZ", .minutesLeft = 3, .run = "<27/1"},
       {{64, 74, 11}, {75, 75, 12}, {75, 75, 13}, {75, 75, 14}, {74, 75, 15}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    resetLine();
    place(c.source, c.run);
    // For the loop, back and source are the same cell, and placing a second tram would overwrite
    // the first.
    if (c.back != c.source) place(c.back, "27/2>");

    ASSERT_TRUE(c.move(game));

    ASSERT_EQ(state.movements.count(), 1);
    EXPECT_EQ(state.movements.at(1), c.expected);
    // The loop has no cell behind it, so nothing moves up and the source is expected blank.
    const std::string_view movedUp = c.back != c.source ? "27/2>" : kBlankCell;
    EXPECT_EQ(state.cell(c.source), movedUp);
    EXPECT_EQ(shownAt(c.source), movedUp);
    EXPECT_EQ(state.cell(c.back), kBlankCell);
    EXPECT_EQ(shownAt(c.back), kBlankCell);
    EXPECT_EQ(occupiedTrack(), trackPositions(c.painted));
  }
}

// A "<" goes in front and five characters are kept: 27/3> would become <27/3> and loses its last
// sign, while 27/3 just fits. The full name TECH. is left as it is.
TEST_F(MovesTest, LeavingTheLoopTurnsTheIdentifier) {
  const struct {
    const char* inLoop;
    const char* turned;
  } cases[] = {
      {"27/3>", "<27/3"},  // the ">" would be the sixth character
      {"27/3", "<27/3"},
      {"TECH.", "TECH."},  // the technical car keeps the name the loop and the exit know
      {"TECH", "<TECH"},   // one character short: not the car
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.inLoop);
    resetLine();
    place(Cell::kHp, c.inLoop);
    ASSERT_TRUE(moveHpToHz(game));
    EXPECT_EQ(state.movements.last().run, c.turned);
    EXPECT_EQ(state.cell(Cell::kHp), kBlankCell);
  }
}

// Each of the three moves from a place with a marker or a single cell, set up
// ready to go and then spoilt in one way.
TEST_F(MovesTest, SingleCellMoveRefusals) {
  struct Case {
    std::string name;
    bool (*move)(Game&);
    // Takes no argument, unlike the section spoilers, because each case names its own cells and
    // markers.
    std::function<void()> spoil;
  };
  std::vector<Case> cases;
  // A section move accepts a pair, but here each marker state other than kSingle refuses, paired
  // and coupled included.
  for (const PairState marker : {PairState::kPaired, PairState::kCoupling, PairState::kCoupled}) {
    const std::string value = std::to_string(static_cast<int>(marker));
    cases.push_back({"WZ to WT, marker " + value, singleCommand<kWzToWt>,
                     [this, marker] { setMarker(Marker::kWzT, marker); }});
    cases.push_back({"HZ to HP, marker " + value, singleCommand<kHzToHp>,
                     [this, marker] { setMarker(Marker::kHzP, marker); }});
  }
  cases.push_back({"WZ to WT, nobody at WZ", singleCommand<kWzToWt>, [this] {
                     place(Cell::kWzT1, kBlankCell);
                     place(Cell::kWzT2, kBlankCell);
                   }});
  cases.push_back({"HZ to HP, nobody at HZ", singleCommand<kHzToHp>, [this] {
                     place(Cell::kHzP1, kBlankCell);
                     place(Cell::kHzP2, kBlankCell);
                   }});
  cases.push_back(
      {"HZ to HP, loop taken", singleCommand<kHzToHp>, [this] { place(Cell::kHp, "27/6>"); }});
  cases.push_back(
      {"HP to HZ, nobody in the loop", moveHpToHz, [this] { place(Cell::kHp, kBlankCell); }});
  cases.push_back({"HP to HZ, track T full", moveHpToHz, [this] {
                     place(Cell::kHzT1, "<27/4");
                     place(Cell::kHzT2, "<27/5");
                   }});
  // (67,15) lies on the way into the loop, within columns 66 to 68 of row 15; (74,11) ends the
  // span of columns 64 to 74 on the way out. The move to WT gets no such case, as it tests no
  // track.
  for (const std::uint8_t value : kNotFree) {
    const std::string reads = " reads " + std::to_string(value);
    cases.push_back({"HZ to HP, (67,15)" + reads, singleCommand<kHzToHp>,
                     [this, value] { setAttributeAt(67, 15, value); }});
    cases.push_back({"HP to HZ, (74,11)" + reads, moveHpToHz,
                     [this, value] { setAttributeAt(74, 11, value); }});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    resetLine();
    makeReady(c.move);
    // Has to come after makeReady, since it removes or blocks part of what that has placed.
    c.spoil();
    const Snapshot before = takeSnapshot(game);
    EXPECT_FALSE(c.move(game));
    EXPECT_TRUE(refusedWithoutChange(before, game));
  }
}

// A tram may leave at WT while the one before it is still two minutes from the end of the line.
TEST_F(MovesTest, ExitTestsNoTrack) {
  // A tram still on its way out holds the whole exit track.
  place(Cell::kWzT1, "<27/2");
  state.movements.appendMovement({.from = "WZ", .to = "WT", .minutesLeft = 2, .run = "<27/1"});
  // The same four columns that the move itself paints.
  screen.markOccupiedSpan(1, 4, kExitRow);
  EXPECT_TRUE(singleCommand<kWzToWt>(game));
  EXPECT_EQ(state.movements.count(), 2);
}

// Track T has two cells; with the front one taken, the tram from the loop still finds the back
// one.
TEST_F(MovesTest, LoopExitLeavesRoomBesideATramAtHz) {
  place(Cell::kHp, "27/1>");
  place(Cell::kHzT1, "<27/8");
  EXPECT_TRUE(moveHpToHz(game));
}

// The room tests count the trams under way as if they had already arrived,
// in list order, so an arrival never lands on a tram standing there.
TEST_F(MovesTest, RoomTestsCountTramsUnderWay) {
  const struct {
    const char* name;
    bool (*move)(Game&);
    std::function<void()> setUp;
    bool refused;
  } cases[] = {
      {"a second tram out of the loop would land on the first", moveHpToHz,
       [this] {
         // Track T has a free cell now, but 27/1 will arrive in it beside 27/8, and nothing is
         // left for 27/2.
         place(Cell::kHp, "27/2>");
         place(Cell::kHzT1, "<27/8");
         state.movements.appendMovement(
             {.from = "HP", .to = "HZ", .minutesLeft = 1, .run = "<27/1"});
       },
       true},
      {"two out of the loop fit when track T was empty", moveHpToHz,
       [this] {
         // 27/1 is counted into the front cell of track T, which leaves the back one for 27/2.
         place(Cell::kHp, "27/2>");
         state.movements.appendMovement(
             {.from = "HP", .to = "HZ", .minutesLeft = 1, .run = "<27/1"});
       },
       false},
      {"the loop is promised to the technical car", singleCommand<kHzToHp>,
       [this] {
         // The loop is empty now, but it has one cell and the car will reach it first.
         place(Cell::kHzP1, "27/2>");
         state.movements.appendMovement(
             {.from = "GT", .to = "HP", .minutesLeft = 1, .run = "TECH."});
       },
       true},
      {"a tram bound elsewhere takes no room", singleCommand<kHzToHp>,
       [this] {
         // 27/1 is bound for track T, so its arrival does not count against the loop.
         place(Cell::kHzP1, "27/2>");
         state.movements.appendMovement(
             {.from = "HP", .to = "HZ", .minutesLeft = 1, .run = "<27/1"});
       },
       false},
      // The track is left free here so that the room test is what decides.
      {"a pair needs both cells that stay free after arrivals", sectionCommand<kRmToHz>,
       [this] {
         // 27/1 will take the front of track P at HZ. One cell is then left, and the coupled pair
         // needs two.
         place(Cell::kRmP1, "27/2>");
         place(Cell::kRmP2, "27/3>");
         setMarker(Marker::kRmP, PairState::kCoupled);
         state.movements.appendMovement(
             {.from = "RM", .to = "HZ", .minutesLeft = 1, .run = "27/1>"});
       },
       true},
      {"a single tram needs the back cell after arrivals", sectionCommand<kRmToHz>,
       [this] {
         // 27/4 stands at the front and 27/1 will arrive behind it, so not even one tram fits.
         place(Cell::kRmP1, "27/2>");
         place(Cell::kHzP1, "27/4>");
         state.movements.appendMovement(
             {.from = "RM", .to = "HZ", .minutesLeft = 1, .run = "27/1>"});
       },
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    resetLine();
    c.setUp();
    // Taken after the setup, so the movement appended there belongs to the expected state.
    const Snapshot before = takeSnapshot(game);
    const bool carriedOut = c.move(game);
    EXPECT_EQ(carriedOut, !c.refused);
    if (c.refused) {
      EXPECT_TRUE(refusedWithoutChange(before, game));
    } else {
      EXPECT_EQ(state.movements.count(), before.state.movements.count() + 1);
    }
  }
}

// The list holds nine movements. With eight under way each move is still carried out and fills it;
// with nine it is refused, and the game has to be left as it was.
TEST_F(MovesTest, NoTenthMovement) {
  struct Ready {
    const char* name;
    bool (*move)(Game&);
    Cell source;
  };
  std::vector<Ready> moves = {{"WZ to WT", singleCommand<kWzToWt>, Cell::kWzT1},
                              {"HZ to HP", singleCommand<kHzToHp>, Cell::kHzP1},
                              {"HP to HZ", moveHpToHz, Cell::kHp}};
  for (const SectionCase& c : sectionCases()) moves.push_back({c.name, c.move, c.source.front});
  for (const Ready& m : moves) {
    for (const int underWay : {8, 9}) {
      SCOPED_TRACE(std::string(m.name) + ", " + std::to_string(underWay) + " under way");
      resetLine();
      // One identifier serves both directions: these moves go by the cell the tram stands in, not
      // by its arrow.
      place(m.source, "27/1>");
      // The couplings fill the list without taking the room these moves need, so the length of the
      // list is what decides.
      appendCouplings(underWay);
      const Snapshot before = takeSnapshot(game);
      if (underWay < MovementList::kCapacity) {
        EXPECT_TRUE(m.move(game));
        EXPECT_EQ(state.movements.count(), MovementList::kCapacity);
      } else {
        EXPECT_FALSE(m.move(game));
        EXPECT_TRUE(refusedWithoutChange(before, game));
      }
    }
  }
}

}  // namespace
}  // namespace tramdesk

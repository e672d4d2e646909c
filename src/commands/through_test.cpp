/*
 * Runs the through commands on a line reset for each case and checks the board, the movement list
 * and the track. A command tests the second half of the journey, then carries out the first leg,
 * which leaves one movement in the list with its through flag set. Minute steps bring that
 * movement to the place between, where it becomes the second leg unless an opposing move has
 * cleared the flag. The refusal tests compare the game with a snapshot taken after the set-up,
 * while the journey tests follow the tram minute by minute.
 */
#include "commands/through.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "commands/admission.h"
#include "commands/moves.h"
#include "line_fixture.h"
#include "movements/minute_step.h"
#include "snapshot.h"

namespace tramdesk {
namespace {

using enum MovementKind;

class ThroughTest : public LineFixture {
 protected:
  // The clock is set after the reset and must stand at the first tram's time, as admission refuses
  // a tram that is too early.
  void SetUp() override {
    resetLine();
    dueNow();
  }

  // The first tram of the day is due at the current clock.
  void dueNow() { state.clock = state.entryTimetable[0].time; }

  // moveThrough reads a section from the attributes on the screen, so one character is enough to
  // make it taken, with no movement holding it.
  void takeAt(int column, int row) { setAttributeAt(column, row, kOccupiedTrack); }

  // Movements count down in these steps: steps(2) right after a departure from WZ brings the tram
  // to LM.
  void steps(int n) {
    for (int i = 0; i < n; ++i) {
      ++state.clock;
      runMinuteStep(game);
    }
  }

  bool blank(std::initializer_list<Cell> cells) const {
    for (Cell c : cells) {
      if (!state.isBlank(c)) return false;
    }
    return true;
  }
};

// setUp runs inside the loop, after the reset, so a row describes its starting position without
// regard to the rows before it.
struct Case {
  const char* name;
  bool (*command)(Game&);
  std::function<void()> setUp;
  bool carriedOut;
};

// Each through move is set up ready to go, then spoilt in one way that only
// the second half of the journey sees: the first leg on its own would go.
TEST_F(ThroughTest, SecondHalfIsTestedBeforeAnythingMoves) {
  const auto tramAt = [this](Cell cell) {
    return std::function<void()>([this, cell] { place(cell, "27/1>"); });
  };
  // The lambda keeps its own copies of the track and the marker, because it runs after the call
  // that made it has returned.
  const auto pairAt = [this](const Track& track, PairState marker) {
    return std::function<void()>([this, track, marker] {
      place(track.front, "27/1>");
      place(track.back, "27/2>");
      setMarker(track.marker, marker);
    });
  };
  // Runs two set-ups in order; nested, it gives three, as for the two trams at WZ.
  const auto with = [](std::function<void()> first, std::function<void()> second) {
    return std::function<void()>([first, second] {
      first();
      second();
    });
  };
  const auto taken = [this](int column, int row) {
    return std::function<void()>([this, column, row] { takeAt(column, row); });
  };
  const std::function<void()> nothing = [] {};
  // A single tram needs the back cell at the far end, a pair needs both. With one tram at kRmP1 a
  // single from WZ still goes, but a pair is refused. At the place between, one tram is enough to
  // refuse. The taken characters lie on the second leg's section: (18,11) and (20,12) for WZ-LM,
  // (18,11) and (16,11) for LM-WZ, which runs over columns 16 to 19 of row 11.
  const std::vector<Case> cases = {
      {"admit through, all clear", throughCommand<kWpToWz>, nothing, true},
      {"admit through, a tram at WZ", throughCommand<kWpToWz>, tramAt(Cell::kWzP1), false},
      {"admit through, two trams at LM", throughCommand<kWpToWz>,
       with(tramAt(Cell::kLmP1), tramAt(Cell::kLmP2)), false},
      {"admit through, one tram at LM", throughCommand<kWpToWz>, tramAt(Cell::kLmP1), true},
      {"admit through, WZ-LM taken at (18,11)", throughCommand<kWpToWz>, taken(18, 11), false},
      {"admit through, WZ-LM taken at (20,12)", throughCommand<kWpToWz>, taken(20, 12), false},

      {"WZ-RM, all clear", throughCommand<kWzToLm>, tramAt(Cell::kWzP1), true},
      {"WZ-RM, a tram at LM", throughCommand<kWzToLm>,
       with(tramAt(Cell::kWzP1), tramAt(Cell::kLmP1)), false},
      {"WZ-RM, one tram at RM", throughCommand<kWzToLm>,
       with(tramAt(Cell::kWzP1), tramAt(Cell::kRmP1)), true},
      {"WZ-RM, paired, one tram at RM", throughCommand<kWzToLm>,
       with(pairAt(kWzTrackP, PairState::kPaired), tramAt(Cell::kRmP1)), false},
      {"WZ-RM, coupled, one tram at RM", throughCommand<kWzToLm>,
       with(pairAt(kWzTrackP, PairState::kCoupled), tramAt(Cell::kRmP1)), false},
      {"WZ-RM, coupled, RM empty", throughCommand<kWzToLm>, pairAt(kWzTrackP, PairState::kCoupled),
       true},
      {"WZ-RM, LM-RM taken at (34,11)", throughCommand<kWzToLm>,
       with(tramAt(Cell::kWzP1), taken(34, 11)), false},
      {"WZ-RM, LM-RM taken at (36,12)", throughCommand<kWzToLm>,
       with(tramAt(Cell::kWzP1), taken(36, 12)), false},

      {"LM-HZ, all clear", throughCommand<kLmToRm>, tramAt(Cell::kLmP1), true},
      {"LM-HZ, a tram at RM", throughCommand<kLmToRm>,
       with(tramAt(Cell::kLmP1), tramAt(Cell::kRmP1)), false},
      {"LM-HZ, paired, one tram at HZ", throughCommand<kLmToRm>,
       with(pairAt(kLmTrackP, PairState::kPaired), tramAt(Cell::kHzP1)), false},
      {"LM-HZ, RM-HZ taken at (50,11)", throughCommand<kLmToRm>,
       with(tramAt(Cell::kLmP1), taken(50, 11)), false},
      {"LM-HZ, RM-HZ taken at (52,12)", throughCommand<kLmToRm>,
       with(tramAt(Cell::kLmP1), taken(52, 12)), false},

      {"RM-WZ, all clear", throughCommand<kRmToLm>, tramAt(Cell::kRmT1), true},
      {"RM-WZ, a tram at LM", throughCommand<kRmToLm>,
       with(tramAt(Cell::kRmT1), tramAt(Cell::kLmT1)), false},
      {"RM-WZ, one tram at WZ", throughCommand<kRmToLm>,
       with(tramAt(Cell::kRmT1), tramAt(Cell::kWzT1)), true},
      {"RM-WZ, coupled, one tram at WZ", throughCommand<kRmToLm>,
       with(pairAt(kRmTrackT, PairState::kCoupled), tramAt(Cell::kWzT1)), false},
      {"RM-WZ, two trams at WZ", throughCommand<kRmToLm>,
       with(tramAt(Cell::kRmT1), with(tramAt(Cell::kWzT1), tramAt(Cell::kWzT2))), false},
      {"RM-WZ, LM-WZ taken at (18,11)", throughCommand<kRmToLm>,
       with(tramAt(Cell::kRmT1), taken(18, 11)), false},
      {"RM-WZ, LM-WZ taken at (16,11)", throughCommand<kRmToLm>,
       with(tramAt(Cell::kRmT1), taken(16, 11)), false},

      {"HZ-LM, all clear", throughCommand<kHzToRm>, tramAt(Cell::kHzT1), true},
      {"HZ-LM, a tram at RM", throughCommand<kHzToRm>,
       with(tramAt(Cell::kHzT1), tramAt(Cell::kRmT1)), false},
      {"HZ-LM, paired, one tram at LM", throughCommand<kHzToRm>,
       with(pairAt(kHzTrackT, PairState::kPaired), tramAt(Cell::kLmT1)), false},
      {"HZ-LM, RM-LM taken at (34,11)", throughCommand<kHzToRm>,
       with(tramAt(Cell::kHzT1), taken(34, 11)), false},
      {"HZ-LM, RM-LM taken at (32,11)", throughCommand<kHzToRm>,
       with(tramAt(Cell::kHzT1), taken(32, 11)), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    resetLine();
    dueNow();
    c.setUp();
    const Snapshot before = takeSnapshot(game);
    EXPECT_EQ(c.command(game), c.carriedOut);
    if (c.carriedOut) {
      // Both legs share one movement, so a journey takes one place in the list.
      ASSERT_EQ(state.movements.count(), 1);
      EXPECT_EQ(state.movements.last().through, 1);
    } else {
      EXPECT_TRUE(refusedWithoutChange(before, game));
    }
  }
}

// A refused first leg has shown its own message: no flag is set on anything,
// and the flags the through move would cancel are left as they were.
TEST_F(ThroughTest, RefusedFirstLegSetsAndCancelsNothing) {
  // The second half is clear in these rows, so moveThrough gets past its own tests and the refusal
  // comes from the first leg.
  const std::vector<Case> cases = {
      {"WZ-LM taken", throughCommand<kWzToLm>,
       [this] {
         place(Cell::kWzP1, "27/1>");
         takeAt(20, 12);
       },
       false},
      {"coupling at WZ", throughCommand<kWzToLm>,
       [this] {
         place(Cell::kWzP1, "27/1>");
         place(Cell::kWzP2, "27/2>");
         // A coupling under way is not kSingle, so moveThrough asks for the room of a pair, finds
         // it, and leaves the refusal to the first leg.
         setMarker(Marker::kWzP, PairState::kCoupling);
       },
       false},
      {"nothing at WZ", throughCommand<kWzToLm>, [] {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    resetLine();
    // The clock is not set here, since these cases start from WZ and do not pass through
    // admission.
    c.setUp();
    // Coming the other way into LM-RM, and into WZ-LM: both would be cancelled.
    state.movements.appendMovement(
        {.from = "HZ", .to = "RM", .minutesLeft = 1, .run = "<27/5", .through = true});
    // This tram would go on from LM to WZ, and so meet the first leg's section from the far end.
    state.movements.appendMovement(
        {.from = "RM", .to = "LM", .minutesLeft = 5, .run = "<27/6", .through = true});
    // Both flagged movements are already in the list, so they belong to the state that must stay
    // as it is.
    const Snapshot before = takeSnapshot(game);
    EXPECT_FALSE(c.command(game));
    EXPECT_TRUE(refusedWithoutChange(before, game));
  }
}

TEST_F(ThroughTest, EarlyAdmissionKeepsItsOwnMessage) {
  // Eleven minutes is the first value beyond the limit of ten. The subtraction gives an int, hence
  // the cast back to 16 bits.
  state.clock = static_cast<std::uint16_t>(state.entryTimetable[0].time - 11);
  const Snapshot before = takeSnapshot(game);
  EXPECT_FALSE(throughCommand<kWpToWz>(game));
  // The second half is clear, so the command reaches admit(), whose own message must stay on the
  // row in place of the shared refusal.
  EXPECT_EQ(screen.textAt(1, kMessageRow, 35), "Jest zbyt wczesnie - ponad 10 minut");
  EXPECT_TRUE(unchangedApartFromPromptRows(before, game));
  EXPECT_EQ(state.movements.count(), 0);
}

// The room the second half needs is tested again with the trams under way
// counted as arrived, and the tenth movement is refused after all of that.
TEST_F(ThroughTest, RoomCountsTramsUnderWayAndTheListStaysWithinNine) {
  // In the first three rows the cells needed are still blank on the board, so moveThrough's own
  // tests pass. It is the first leg, given the same set of cells, that counts the trams under way
  // as arrived. In the second row kLmP1 is full and 27/8> will take kLmP2, which leaves no cell
  // for the through tram.
  const std::vector<Case> cases = {
      {"a tram still on its way to WZ would be passed through", throughCommand<kWpToWz>,
       [this] {
         state.movements.appendMovement(
             {.from = "WP", .to = "WZ", .minutesLeft = 1, .run = "27/8"});
       },
       false},
      {"LM's back cell is promised", throughCommand<kWpToWz>,
       [this] {
         place(Cell::kLmP1, "27/7>");
         state.movements.appendMovement(
             {.from = "WZ", .to = "LM", .minutesLeft = 1, .run = "27/8>"});
       },
       false},
      {"RM's back cell is promised", throughCommand<kWzToLm>,
       [this] {
         place(Cell::kWzP1, "27/1>");
         place(Cell::kRmP1, "27/7>");
         state.movements.appendMovement(
             {.from = "LM", .to = "RM", .minutesLeft = 1, .run = "27/8>"});
       },
       false},
      {"nine under way", throughCommand<kHzToRm>,
       [this] {
         place(Cell::kHzT1, "<27/1");
         appendCouplings(MovementList::kCapacity);
       },
       false},
      {"eight under way", throughCommand<kHzToRm>,
       [this] {
         place(Cell::kHzT1, "<27/1");
         // One place is left in the list, which is enough because the through move appends a
         // single movement for its two legs.
         appendCouplings(MovementList::kCapacity - 1);
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    resetLine();
    dueNow();
    c.setUp();
    const Snapshot before = takeSnapshot(game);
    EXPECT_EQ(c.command(game), c.carriedOut);
    if (!c.carriedOut) {
      EXPECT_TRUE(refusedWithoutChange(before, game));
    }
  }
}

// The whole journey through the real commands: the tram never stands at the
// place between, and the second leg is painted the minute it starts.
TEST_F(ThroughTest, JourneysTakeBothLegsAndPaintTheSecondAtOnce) {
  // Minutes count from the command: WZ to RM reaches LM after 2 and needs 6 more over LM-RM, 8 in
  // all. The track listed is the second leg's section as it stands at the minute of the change.
  const struct {
    const char* name;
    bool (*command)(Game&);
    Cell source;
    Track between;
    int firstLeg;  // minutes to the place between
    std::vector<Columns> secondLegTrack;
    int total;  // minutes to the far end
    Cell arrival;
  } cases[] = {
      {"admit through",
       throughCommand<kWpToWz>,
       Cell::kWzP1,
       kWzTrackP,
       2,
       {{17, 19, 11}, {20, 20, 12}},
       4,
       Cell::kLmP1},
      {"WZ to RM",
       throughCommand<kWzToLm>,
       Cell::kWzP1,
       kLmTrackP,
       2,
       {{33, 35, 11}, {36, 36, 12}},
       8,
       Cell::kRmP1},
      {"LM to HZ",
       throughCommand<kLmToRm>,
       Cell::kLmP1,
       kRmTrackP,
       7,
       {{49, 51, 11}, {52, 52, 12}},
       10,
       Cell::kHzP1},
      {"RM to WZ",
       throughCommand<kRmToLm>,
       Cell::kRmT1,
       kLmTrackT,
       7,
       {{16, 19, 11}},
       10,
       Cell::kWzT1},
      {"HZ to LM",
       throughCommand<kHzToRm>,
       Cell::kHzT1,
       kRmTrackT,
       2,
       {{32, 35, 11}},
       8,
       Cell::kLmT1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    resetLine();
    dueNow();
    // Admission brings in its own tram from the timetable, so its source cell stays empty.
    if (c.command != throughCommand<kWpToWz>) place(c.source, "27/3>");
    ASSERT_TRUE(c.command(game));
    // A copy, since the movement is gone from the list by the time the name is compared.
    const RunText run = state.movements.last().run;
    // Stops a minute short of arrival, so that the movement must still be in the list in each
    // pass; the last minute is stepped after the loop.
    for (int minute = 1; minute < c.total; ++minute) {
      SCOPED_TRACE("minute " + std::to_string(minute));
      steps(1);
      EXPECT_TRUE(blank({c.between.front, c.between.back}));
      ASSERT_EQ(state.movements.count(), 1);
      if (minute == c.firstLeg) {
        // The comparison is exact: the second section must be painted and nothing of the first may
        // remain taken in the same minute.
        EXPECT_EQ(occupiedTrack(), trackPositions(c.secondLegTrack));
        // The flag is spent once the second leg begins, so the tram will stop at the end of it.
        EXPECT_EQ(state.movements.last().through, 0);
      }
    }
    steps(1);
    EXPECT_EQ(state.movements.count(), 0);
    // Through the entry the tram gets its ">" at WZ.
    EXPECT_EQ(state.cell(c.arrival),
              c.command == throughCommand<kWpToWz> ? RunText(run.str() + ">") : run);
    EXPECT_EQ(occupiedTrack(), trackPositions({}));
  }
}

TEST_F(ThroughTest, PairGoesThroughAsAPairAndKeepsItsMarker) {
  place(Cell::kWzP1, "27/1>");
  place(Cell::kWzP2, "27/2>");
  setMarker(Marker::kWzP, PairState::kCoupled);
  ASSERT_TRUE(throughCommand<kWzToLm>(game));
  // The source's marker is reset at departure, as the pair's state now travels with the movement.
  EXPECT_EQ(state.marker(Marker::kWzP), PairState::kSingle);
  steps(2);
  // Passing LM must leave neither vehicles nor a marker there, or a later tram on that track would
  // be taken for one of a pair.
  EXPECT_EQ(state.marker(Marker::kLmP), PairState::kSingle);
  EXPECT_TRUE(blank({Cell::kLmP1, Cell::kLmP2}));
  // 2 minutes to LM and 6 more make the 8 of the journey to RM.
  steps(6);
  EXPECT_EQ(state.cell(Cell::kRmP1), "27/1>");
  EXPECT_EQ(state.cell(Cell::kRmP2), "27/2>");
  EXPECT_EQ(state.marker(Marker::kRmP), PairState::kCoupled);
  EXPECT_EQ(screen.charAt(42, 12), '+');
}

// A move into the second leg's section from the other side, made while the
// through tram is on its first leg, cancels the flag: the tram stops halfway.
TEST_F(ThroughTest, OpposingMoveStopsTheTramHalfway) {
  // The opposing tram starts from the other track of its place, P against T, so it does not stand
  // in the cells the through tram needs.
  const struct {
    const char* name;
    bool (*through)(Game&);
    Cell throughSource;
    bool (*opposing)(Game&);
    Cell opposingSource;
    int firstLeg;
    Cell stopsAt;
  } cases[] = {
      {"admit through, then LM to WZ", throughCommand<kWpToWz>, Cell::kWzP1,
       sectionCommand<kLmToWz>, Cell::kLmT1, 2, Cell::kWzP1},
      {"WZ to RM, then RM to LM", throughCommand<kWzToLm>, Cell::kWzP1, sectionCommand<kRmToLm>,
       Cell::kRmT1, 2, Cell::kLmP1},
      {"HZ to LM, then LM to RM", throughCommand<kHzToRm>, Cell::kHzT1, sectionCommand<kLmToRm>,
       Cell::kLmP1, 2, Cell::kRmT1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    resetLine();
    dueNow();
    if (c.through != throughCommand<kWpToWz>) place(c.throughSource, "27/3>");
    ASSERT_TRUE(c.through(game));
    // Read before the opposing move, whose own movement will then be the last in the list.
    const RunText run = state.movements.last().run;
    place(c.opposingSource, "<27/4");
    ASSERT_TRUE(c.opposing(game));
    // The list counts from 1, and the through movement was appended first. Its flag is cleared by
    // the opposing command itself, before a minute passes.
    EXPECT_EQ(state.movements.at(1).through, 0);
    steps(c.firstLeg);
    // An admitted tram gets its ">" on arriving at WZ, so that is the name to look for in the
    // cell.
    const RunText arrived = c.through == throughCommand<kWpToWz> ? RunText(run.str() + ">") : run;
    EXPECT_EQ(state.cell(c.stopsAt), arrived);
    // The opposing tram may still be under way, RM to LM taking 7 minutes against the 2 stepped
    // here, so the list is searched by name instead of being expected empty.
    for (int i = 1; i <= state.movements.count(); ++i) {
      EXPECT_NE(state.movements.at(i).run, arrived) << "the tram went on";
    }
  }
}

// The through move's own cancellation comes after its first leg's: each clears
// the flag of a different movement coming the other way.
TEST_F(ThroughTest, CancelsTheFlagsOfBothSectionsAhead) {
  place(Cell::kWzP1, "27/3>");
  state.movements.appendMovement(
      {.from = "RM", .to = "LM", .minutesLeft = 5, .run = "<27/5", .through = true});  // into WZ-LM
  state.movements.appendMovement(
      {.from = "HZ", .to = "RM", .minutesLeft = 1, .run = "<27/6", .through = true});  // into LM-RM
  // LM-WZ has no second leg to go on to, so its flag stands for no opposing journey and must be
  // left alone.
  state.movements.appendMovement({.from = "LM",
                                  .to = "WZ",
                                  .minutesLeft = 1,
                                  .run = "<27/7",
                                  .through = true});  // no such leg
  // The first leg, WZ-LM, clears the RM-LM movement, which would go on to WZ; moveThrough then
  // clears HZ-RM, which would go on to LM.
  ASSERT_TRUE(throughCommand<kWzToLm>(game));
  EXPECT_EQ(state.movements.at(1).through, 0);
  EXPECT_EQ(state.movements.at(2).through, 0);
  EXPECT_EQ(state.movements.at(3).through, 1);
  // The new movement is fourth in the list, and its own flag must outlast both cancellations.
  EXPECT_EQ(state.movements.at(4).through, 1);
}

}  // namespace
}  // namespace tramdesk

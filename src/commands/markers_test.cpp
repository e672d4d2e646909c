#include "commands/markers.h"

#include <gtest/gtest.h>

#include <string>

#include "commands/moves.h"
#include "commands/prompt.h"
#include "line_fixture.h"
#include "movements/minute_step.h"
#include "snapshot.h"

namespace tramdesk {
namespace {

using enum MovementKind;

constexpr char kPairedGlyph = 4;  // the diamond

class MarkersTest : public LineFixture {
 protected:
  // Typed at the prompt, as the player does.
  void type(const std::string& place, const std::string& code) {
    device = ScriptedDevice();
    device.keys(place + "\r" + code + "\r");
    commandPrompt(game);
  }

  void twoTramsOn(const Track& track) {
    place(track.front, "27/1>");
    place(track.back, "27/2>");
  }

  void step() {
    ++state.clock;
    runMinuteStep(game);
  }

  char markerShown(Marker marker) const {
    const Position at = kMarkerPositions[static_cast<int>(marker)];
    return static_cast<char>(screen.charAt(at.column, at.row));
  }
  int markerAttribute(Marker marker) const {
    const Position at = kMarkerPositions[static_cast<int>(marker)];
    return screen.attributeAt(at.column, at.row);
  }
};

// The twenty commands, as typed. Each acts only where two trams stand on its
// track; pairing and parting show at once, coupling at the next minute step.
TEST_F(MarkersTest, EveryMarkerCommandActsOnlyOnTwoTrams) {
  const struct {
    const char* place;
    const char* code;
    Track track;
  } cases[] = {
      {"WZ", "CP", kWzTrackP}, {"WZ", "NP", kWzTrackP}, {"WZ", "UP", kWzTrackP},
      {"WZ", "UT", kWzTrackT}, {"LM", "CP", kLmTrackP}, {"LM", "NP", kLmTrackP},
      {"LM", "UP", kLmTrackP}, {"LM", "CT", kLmTrackT}, {"LM", "NT", kLmTrackT},
      {"LM", "UT", kLmTrackT}, {"RM", "CP", kRmTrackP}, {"RM", "NP", kRmTrackP},
      {"RM", "UP", kRmTrackP}, {"RM", "CT", kRmTrackT}, {"RM", "NT", kRmTrackT},
      {"RM", "UT", kRmTrackT}, {"HZ", "UP", kHzTrackP}, {"HZ", "CT", kHzTrackT},
      {"HZ", "NT", kHzTrackT}, {"HZ", "UT", kHzTrackT},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.place) + " " + c.code);
    const char action = c.code[0];

    resetLine();
    place(c.track.front, "27/1>");
    setMarker(c.track.marker, PairState::kCoupled);
    Snapshot before = takeSnapshot(game);
    type(c.place, c.code);
    EXPECT_TRUE(refusedWithoutChange(before, game)) << "one tram is no pair";

    resetLine();
    twoTramsOn(c.track);
    // From a marker the command changes, so that the change shows.
    setMarker(c.track.marker, action == 'N' ? PairState::kCoupled : PairState::kPaired);
    before = takeSnapshot(game);
    type(c.place, c.code);
    EXPECT_EQ(screen.textAt(1, kMessageRow, 20), std::string(20, ' ')) << "no message";
    switch (action) {
      case 'N':
        EXPECT_EQ(state.marker(c.track.marker), PairState::kPaired);
        EXPECT_EQ(markerShown(c.track.marker), kPairedGlyph);
        break;
      case 'U':
        EXPECT_EQ(state.marker(c.track.marker), PairState::kSingle);
        EXPECT_EQ(markerShown(c.track.marker), ' ');
        break;
      case 'C': {
        EXPECT_EQ(state.marker(c.track.marker), PairState::kCoupling) << "being coupled at once";
        EXPECT_EQ(markerShown(c.track.marker), '+');
        EXPECT_EQ(markerAttribute(c.track.marker), kCellAttribute + kBlinkBit);
        ASSERT_EQ(state.movements.count(), 1);
        const Movement& m = state.movements.last();
        EXPECT_EQ(m.from, c.place);
        EXPECT_EQ(m.to, c.code);
        EXPECT_EQ(m.minutesLeft, 1);
        EXPECT_EQ(m.pairState, PairState::kCoupling);
        EXPECT_EQ(m.through, 0);
        step();
        EXPECT_EQ(state.marker(c.track.marker), PairState::kCoupled);
        EXPECT_EQ(markerShown(c.track.marker), '+');
        EXPECT_EQ(state.movements.count(), 0);
        break;
      }
    }
    EXPECT_EQ(state.cell(c.track.front), "27/1>");
    EXPECT_EQ(state.cell(c.track.back), "27/2>");
  }
}

// Until the minute step completes a coupling, its track takes no command: no
// tram leaves it alone, as a pair or through the next place, and its marker
// is not set again. Paired, coupled and sent on in one minute, the pair stays.
TEST_F(MarkersTest, TrackBeingCoupledTakesNoCommandUntilTheStep) {
  const struct {
    const char* place;
    const char* code;
  } refused[] = {{"WZ", "LM"}, {"WZ", "RM"}, {"WZ", "NP"}, {"WZ", "UP"}, {"WZ", "CP"}};
  for (const auto& r : refused) {
    SCOPED_TRACE(std::string(r.place) + " " + r.code);
    resetLine();
    twoTramsOn(kWzTrackP);
    type("WZ", "NP");
    type("WZ", "CP");
    const Snapshot before = takeSnapshot(game);
    type(r.place, r.code);
    EXPECT_TRUE(refusedWithoutChange(before, game));
    step();
    EXPECT_EQ(state.movements.count(), 0);
    EXPECT_EQ(state.marker(Marker::kWzP), PairState::kCoupled);
    EXPECT_EQ(markerShown(Marker::kWzP), '+');
    EXPECT_EQ(markerAttribute(Marker::kWzP), kCellAttribute);
    type("WZ", "LM");
    ASSERT_EQ(state.movements.count(), 1);
    EXPECT_EQ(state.movements.last().pairState, PairState::kCoupled);
    EXPECT_EQ(state.marker(Marker::kWzP), PairState::kSingle);
    EXPECT_EQ(markerShown(Marker::kWzP), ' ');
  }
}

// A coupling on one track holds none of the others.
TEST_F(MarkersTest, CouplingHoldsOnlyItsOwnTrack) {
  twoTramsOn(kLmTrackP);
  twoTramsOn(kLmTrackT);
  type("LM", "CP");
  type("LM", "CT");
  EXPECT_EQ(state.movements.count(), 2);
  EXPECT_EQ(state.marker(Marker::kLmP), PairState::kCoupling);
  EXPECT_EQ(state.marker(Marker::kLmT), PairState::kCoupling);
  step();
  EXPECT_EQ(state.marker(Marker::kLmP), PairState::kCoupled);
  EXPECT_EQ(state.marker(Marker::kLmT), PairState::kCoupled);
}

TEST_F(MarkersTest, NoCouplingAsTheTenthMovementButPairingStillWorks) {
  twoTramsOn(kLmTrackP);
  for (int i = 0; i < MovementList::kCapacity; ++i) {
    state.movements.appendMovement({.from = "RM",
                                    .to = "CT",
                                    .minutesLeft = 1,
                                    .pairState = PairState::kCoupling,
                                    .run2 = ""});
  }
  const Snapshot before = takeSnapshot(game);
  type("LM", "CP");
  EXPECT_TRUE(refusedWithoutChange(before, game));
  type("LM", "NP");
  EXPECT_EQ(state.marker(Marker::kLmP), PairState::kPaired);
}

// A pair leaves as one movement, paired one minute slower than coupled, and
// stands at the next place under the same marker.
TEST_F(MarkersTest, PairTravelsTogetherAndKeepsItsMarker) {
  const struct {
    const char* code;
    int minutes;
    PairState marker;
    char shown;
  } cases[] = {{"NP", 3, PairState::kPaired, kPairedGlyph}, {"CP", 2, PairState::kCoupled, '+'}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    resetLine();
    twoTramsOn(kWzTrackP);
    type("WZ", c.code);
    if (state.movements.count() > 0) step();
    ASSERT_TRUE(sectionCommand<kWzToLm>(game));
    EXPECT_EQ(state.marker(Marker::kWzP), PairState::kSingle);
    EXPECT_TRUE(state.isBlank(Cell::kWzP1));
    EXPECT_TRUE(state.isBlank(Cell::kWzP2));
    EXPECT_EQ(state.movements.last().minutesLeft, c.minutes);
    for (int i = 0; i < c.minutes; ++i) step();
    EXPECT_EQ(state.cell(Cell::kLmP1), "27/1>");
    EXPECT_EQ(state.cell(Cell::kLmP2), "27/2>");
    EXPECT_EQ(state.marker(Marker::kLmP), c.marker);
    EXPECT_EQ(markerShown(Marker::kLmP), c.shown);
  }
}

// A pair cannot enter the loop or leave the line: it is parted first, and the
// trams then go one by one.
TEST_F(MarkersTest, PairsArePartedBeforeTheLoopAndTheExit) {
  const struct {
    const char* place;
    const char* part;
    Track track;
    bool (*move)(Game&);
  } cases[] = {{"HZ", "UP", kHzTrackP, singleCommand<kHzToHp>},
               {"WZ", "UT", kWzTrackT, singleCommand<kWzToWt>}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.place);
    resetLine();
    twoTramsOn(c.track);
    setMarker(c.track.marker, PairState::kCoupled);
    const Snapshot before = takeSnapshot(game);
    EXPECT_FALSE(c.move(game));
    EXPECT_TRUE(refusedWithoutChange(before, game));
    type(c.place, c.part);
    EXPECT_TRUE(c.move(game));
    EXPECT_EQ(state.cell(c.track.front), "27/2>");
  }
}

}  // namespace
}  // namespace tramdesk

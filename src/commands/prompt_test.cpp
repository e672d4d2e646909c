/*
 * Feeds scripted keys to the command prompt and checks what it writes on its two rows and what the
 * command leaves on the line. The first tests cover the prompt itself: blanking, echo, unknown
 * codes and overlong typing. The routing test then types each command once and compares its
 * outcome with a short text, and looks up further pairs of codes directly. Cases that share a test
 * reset the line and replace the scripted device, so neither trams nor unread keys pass from one
 * to the next.
 */
#include "commands/prompt.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <string>

#include "commands/admission.h"
#include "commands/moves.h"
#include "commands/routes.h"
#include "commands/through.h"
#include "line_fixture.h"
#include "snapshot.h"

namespace tramdesk {
namespace {

using enum MovementKind;

class PromptTest : public LineFixture {
 protected:
  // A tram ready to leave every place a command can start from.
  void fillEveryPlace() {
    // The front cell of both tracks at the four two-track places is filled, then the loop and the
    // siding. A refusal in the tests that use this cannot come from a place having no vehicle.
    for (const Track& t :
         {kWzTrackP, kWzTrackT, kLmTrackP, kLmTrackT, kRmTrackP, kRmTrackT, kHzTrackP, kHzTrackT}) {
      place(t.front, "27/1>");
    }
    place(Cell::kHp, "27/2>");
    place(Cell::kGt, "TECH.");
  }
  // Both end columns are included, hence the + 1.
  std::string row(int r, int first = 1, int last = kScreenColumns) const {
    return screen.textAt(first, r, last - first + 1);
  }
  // resize fills up with blanks, but would also cut a text longer than the width.
  static std::string padded(std::string text, int width = kScreenColumns) {
    text.resize(static_cast<std::size_t>(width), ' ');
    return text;
  }
};

TEST_F(PromptTest, ClearsItsRowsAndAsksForBothCodes) {
  // Rows of x in yellow on blue show what the prompt blanks and what it leaves alone.
  screen.setAttribute(kYellow + 16 * kBlue);
  for (const int r : {kMessageRow, kPromptRow, kPromptRow + 1}) {
    screen.moveCursor(1, r);
    // Not the last cell of the screen: writing there would scroll.
    screen.write(std::string(r == kScreenRows ? kScreenColumns - 1 : kScreenColumns, 'x'));
  }
  place(Cell::kWzP1, "27/1>");
  device.keys("wz\rlm\r");

  commandPrompt(game);

  EXPECT_TRUE(device.scriptDone());
  // The prompt blanks 61 of the 80 columns, so the last 19 keep their x.
  EXPECT_EQ(row(kMessageRow), std::string(61, ' ') + std::string(19, 'x'));
  // 0x70 picks out the three background bits of the attribute; zero there is black.
  EXPECT_EQ(screen.attributeAt(61, kMessageRow) & 0x70, 0) << "blanked on black";
  // Deleting and inserting the prompt row blanks all of it.
  EXPECT_EQ(row(kPromptRow), padded("Ruch : lm"));
  EXPECT_EQ(screen.attributeAt(1, kPromptRow), kWhite);
  // Column 80 lies beyond the 61 blanked at the start, so it loses its yellow on blue only through
  // the deletion and insertion of the row.
  EXPECT_EQ(screen.attributeAt(80, kPromptRow), kWhite);
  // Deleting the prompt row pulls this one up and the insertion pushes it back. The last column
  // was not written above, so 79 are compared.
  EXPECT_EQ(row(kScreenRows, 1, 79), std::string(79, 'x'));
  ASSERT_EQ(state.movements.count(), 1);
  EXPECT_EQ(state.movements.at(1).from, "WZ");
  EXPECT_EQ(state.movements.at(1).to, "LM");
}

TEST_F(PromptTest, UnknownPlaceIsAnsweredAtOnce) {
  const struct {
    const char* keys;
    // The typed text stays on the row as it was typed, even past the two letters that count: wtz
    // is shown in full.
    const char* echo;
  } cases[] = {
      {"\r", ""},     {"wt\r", "wt"},   {"w\r", "w"},   {"pw\r", "pw"},
      {"xy\r", "xy"}, {"wtz\r", "wtz"}, {"27\r", "27"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    resetLine();
    fillEveryPlace();
    // A fresh script, because the lm left unread by the last case would otherwise be read first.
    device = ScriptedDevice();
    device.keys(c.keys);
    device.keys("lm\r");  // must stay unread: no second code is asked for
    const Snapshot before = takeSnapshot(game);

    commandPrompt(game);

    // Not done, because lm is still waiting: the prompt has returned after the first code.
    EXPECT_FALSE(device.scriptDone());
    // From column 62 on the expected text is read from the row itself, so the comparison bears on
    // the first 61 columns.
    EXPECT_EQ(row(kMessageRow), padded("Nie ma takiego miejsca ...", 61) + row(kMessageRow, 62));
    EXPECT_EQ(screen.attributeAt(1, kMessageRow), kLightRed);
    EXPECT_EQ(row(kPromptRow, 1, 61), padded(std::string("Pozycja : ") + c.echo, 61));
    EXPECT_TRUE(unchangedApartFromPromptRows(before, game));
  }
}

TEST_F(PromptTest, CodesMayBeTypedInAnyCaseAndOnlyTwoLettersCount) {
  // wzx and lmq count as wz and lm, and the two backspaces take back wx before wz is typed.
  for (const char* keys : {"wz\rlm\r", "WZ\rLM\r", "wZ\rLm\r", "wzx\rlmq\r", "wx\b\bwz\rlm\r"}) {
    SCOPED_TRACE(keys);
    resetLine();
    place(Cell::kWzP1, "27/1>");
    device = ScriptedDevice();
    device.keys(keys);
    commandPrompt(game);
    EXPECT_TRUE(device.scriptDone());
    ASSERT_EQ(state.movements.count(), 1);
    EXPECT_EQ(state.movements.at(1).from, "WZ");
    EXPECT_EQ(state.movements.at(1).to, "LM");
  }
}

TEST_F(PromptTest, WpThenWzAdmitsTheNextTram) {
  // Admission needs a tram that is due, so the clock is set to the time of the first entry.
  state.clock = state.entryTimetable[0].time;
  device.keys("wp\rwz\r");
  commandPrompt(game);
  ASSERT_EQ(state.movements.count(), 1);
  EXPECT_EQ(state.movements.at(1).from, "WP");
  EXPECT_EQ(state.movements.at(1).to, "WZ");
  // The player types no identifier; it comes from the timetable entry.
  EXPECT_EQ(state.movements.at(1).run, state.entryTimetable[0].run);
}

// The first code in each row is a valid place, so both codes are read, and it is the pair that has
// no command. An empty second code is refused in the same way.
TEST_F(PromptTest, PairsNotOfferedAreRefused) {
  const struct {
    const char* keys;
    const char* echo;
  } cases[] = {
      {"wz\rct\r", "ct"}, {"wz\rnt\r", "nt"}, {"hz\rnp\r", "np"}, {"hz\rcp\r", "cp"},
      {"gt\rhz\r", "hz"}, {"wp\rcp\r", "cp"}, {"hp\rup\r", "up"}, {"gt\rnt\r", "nt"},
      {"lm\rwt\r", "wt"}, {"rm\rgt\r", "gt"}, {"wz\rwz\r", "wz"}, {"hp\rhp\r", "hp"},
      {"wz\r\r", ""},     {"lm\rxx\r", "xx"}, {"wp\rrm\r", "rm"}, {"wz\rhz\r", "hz"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    resetLine();
    fillEveryPlace();
    device = ScriptedDevice();
    device.keys(c.keys);
    const Snapshot before = takeSnapshot(game);
    commandPrompt(game);
    EXPECT_TRUE(device.scriptDone());
    EXPECT_TRUE(refusedWithoutChange(before, game));
    EXPECT_EQ(row(kPromptRow), padded(std::string("Ruch : ") + c.echo));
  }
}

// Ninety characters are more than the 80 columns of a row. The first script overfills the field
// for the place, the second the field for the destination.
TEST_F(PromptTest, LongTypingDoesNotScrollTheBoard) {
  for (const std::string& keys :
       {std::string(90, 'w') + "\r", "wz\r" + std::string(90, 'l') + "\r"}) {
    resetLine();
    fillEveryPlace();
    device = ScriptedDevice();
    device.keys(keys);
    const Snapshot before = takeSnapshot(game);
    commandPrompt(game);
    EXPECT_TRUE(unchangedApartFromPromptRows(before, game));
  }
}

// Reduces the outcome of a command to one line of text, so that the table of commands can state it
// as a string.
class Routing : public PromptTest {
 protected:
  // What a command left on the line: the movements under way, then every
  // marker that is not clear.
  std::string effect() const {
    std::string e;
    for (int i = 1; i <= state.movements.count(); ++i) {
      const Movement& m = state.movements.at(i);
      e += m.from.str() + "-" + m.to.str() + (m.through ? " through" : "") + "; ";
    }
    for (const MarkerRow& r : kMarkerRows) {
      const PairState p = state.marker(r.marker);
      // Clear markers add nothing, so parting a pair, which starts no movement either, gives an
      // empty string.
      if (p == PairState::kSingle) continue;
      e += std::string(r.track.place) + " " + std::string(r.track.name) +
           (p == PairState::kPaired     ? " paired; "
            : p == PairState::kCoupling ? " coupling; "
                                        : " coupled; ");
    }
    return e;
  }
};

// Every command there is, typed at the prompt onto a line where it can be
// carried out, and what it leaves there; no other pair of codes is routed.
TEST_F(Routing, EveryCommandDoesWhatItsCodesSay) {
  // Returns a setup that is run later, once the line has been reset. The cell is captured by copy,
  // because the call that received it is over by then.
  const auto tramAt = [this](Cell cell) { return [this, cell] { place(cell, "27/1>"); }; };
  const auto carAt = [this](Cell cell) {
    return [this, cell] {
      // The siding is emptied first, so that the car is moved and not doubled.
      place(Cell::kGt, kBlankCell);
      place(cell, "TECH.");
    };
  };
  const auto twoOn = [this](const Track& t, PairState marker) {
    // Captures t by copy although it arrives as a reference, since the setup outlives this call.
    return [this, t, marker] {
      place(t.front, "27/1>");
      place(t.back, "27/2>");
      setMarker(t.marker, marker);
    };
  };
  const auto due = [this] { state.clock = state.entryTimetable[0].time; };
  constexpr PairState kSingle = PairState::kSingle;
  constexpr PairState kPaired = PairState::kPaired;
  const struct {
    const char* place;
    const char* code;
    std::function<void()> setUp;
    const char* effect;
  } cases[] = {
      {"WP", "WZ", due, "WP-WZ; "},
      {"WP", "LM", due, "WP-WZ through; "},
      {"WZ", "LM", tramAt(Cell::kWzP1), "WZ-LM; "},
      {"WZ", "WT", tramAt(Cell::kWzT1), "WZ-WT; "},
      {"WZ", "RM", tramAt(Cell::kWzP1), "WZ-LM through; "},
      {"WZ", "CP", twoOn(kWzTrackP, kSingle), "WZ-CP; WZ P coupling; "},
      {"WZ", "NP", twoOn(kWzTrackP, kSingle), "WZ P paired; "},
      {"WZ", "UP", twoOn(kWzTrackP, kPaired), ""},
      {"WZ", "UT", twoOn(kWzTrackT, kPaired), ""},
      {"LM", "RM", tramAt(Cell::kLmP1), "LM-RM; "},
      {"LM", "WZ", tramAt(Cell::kLmT1), "LM-WZ; "},
      {"LM", "HZ", tramAt(Cell::kLmP1), "LM-RM through; "},
      {"LM", "CP", twoOn(kLmTrackP, kSingle), "LM-CP; LM P coupling; "},
      {"LM", "NP", twoOn(kLmTrackP, kSingle), "LM P paired; "},
      {"LM", "UP", twoOn(kLmTrackP, kPaired), ""},
      {"LM", "CT", twoOn(kLmTrackT, kSingle), "LM-CT; LM T coupling; "},
      {"LM", "NT", twoOn(kLmTrackT, kSingle), "LM T paired; "},
      {"LM", "UT", twoOn(kLmTrackT, kPaired), ""},
      {"RM", "HZ", tramAt(Cell::kRmP1), "RM-HZ; "},
      {"RM", "LM", tramAt(Cell::kRmT1), "RM-LM; "},
      {"RM", "WZ", tramAt(Cell::kRmT1), "RM-LM through; "},
      {"RM", "CP", twoOn(kRmTrackP, kSingle), "RM-CP; RM P coupling; "},
      {"RM", "NP", twoOn(kRmTrackP, kSingle), "RM P paired; "},
      {"RM", "UP", twoOn(kRmTrackP, kPaired), ""},
      {"RM", "CT", twoOn(kRmTrackT, kSingle), "RM-CT; RM T coupling; "},
      {"RM", "NT", twoOn(kRmTrackT, kSingle), "RM T paired; "},
      {"RM", "UT", twoOn(kRmTrackT, kPaired), ""},
      {"HZ", "HP", tramAt(Cell::kHzP1), "HZ-HP; "},
      {"HZ", "RM", tramAt(Cell::kHzT1), "HZ-RM; "},
      {"HZ", "LM", tramAt(Cell::kHzT1), "HZ-RM through; "},
      {"HZ", "GT", carAt(Cell::kHzP1), "HZ-GT; "},
      {"HZ", "UP", twoOn(kHzTrackP, kPaired), ""},
      {"HZ", "CT", twoOn(kHzTrackT, kSingle), "HZ-CT; HZ T coupling; "},
      {"HZ", "NT", twoOn(kHzTrackT, kSingle), "HZ T paired; "},
      {"HZ", "UT", twoOn(kHzTrackT, kPaired), ""},
      {"HP", "HZ", tramAt(Cell::kHp), "HP-HZ; "},
      {"HP", "GT", carAt(Cell::kHp), "HP-GT; "},
      {"GT", "HP", [] {}, "GT-HP; "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.place) + " " + c.code);
    // Leaves the technical car in its siding, which is why GT to HP can be sent with an empty
    // setup.
    resetLine();
    c.setUp();
    device = ScriptedDevice();
    device.keys(std::string(c.place) + "\r" + c.code + "\r");
    commandPrompt(game);
    EXPECT_TRUE(device.scriptDone());
    EXPECT_EQ(effect(), c.effect);
    EXPECT_EQ(row(kMessageRow, 1, 61), std::string(61, ' ')) << "no refusal";
  }

  // Eighteen codes, each paired with all of them, make 324 lookups. The lower-case wz must find
  // nothing: the lookup expects capitals, and typing in small letters works at the prompt because
  // the keyboard's reader has already converted them.
  const char* codes[] = {"WP", "WZ", "LM", "RM", "HZ", "HP", "GT", "WT", "CP",
                         "CT", "NP", "NT", "UP", "UT", "",   "W",  "XY", "wz"};
  for (const char* place : codes) {
    for (const char* code : codes) {
      SCOPED_TRACE(std::string(place) + " " + code);
      bool offered = false;
      for (const auto& c : cases) {
        // Compared as strings, since == on the two pointers would compare addresses.
        offered |= std::string(c.place) == place && std::string(c.code) == code;
      }
      EXPECT_EQ(findRoute(place, code) != nullptr, offered);
    }
  }
}

}  // namespace
}  // namespace tramdesk

// Every refusal goes into the log with the command as typed and the first
// test of its handler that failed, in words; the log screen shows them with
// the charges among them, newest last.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "commands/prompt.h"
#include "commands/refusal.h"
#include "english_texts.h"
#include "line/board.h"
#include "line_fixture.h"
#include "shift/log_screen.h"

namespace tramdesk {
namespace {

// Drives the command prompt into refusals and compares what the message log then holds with
// expected wording, first in Polish, then in English, and last as drawn on the log page. The
// fixture puts trams, markers and movements straight into the line state, or gives real commands
// where something has to be under way already. A table-driven test resets the line for each case,
// runs its setup, types one command and takes the newest log entry. A second test mixes refusals
// with penalty charges and reads the drawn rows back.
class RefusalReasons : public LineFixture {
 public:
  using LineFixture::place;
  using LineFixture::setMarker;
  using LineFixture::state;
  // The keys after the Space that opened the prompt.
  void command(const std::string& keys) {
    // A new device drops keys an earlier command may have left unread, so one script cannot run
    // into the next.
    device = ScriptedDevice();
    // The leading Space stays in the strings so that they read as a player types them. It is cut
    // off here because commandPrompt is entered after that key; an empty string would make substr
    // throw.
    device.keys(keys.substr(1));
    commandPrompt(game);
  }
  // Puts 27/1> in front and 27/2> behind and sets the marker directly, with no command involved.
  // Pass kSingle where a coupling is to be started afterwards, as the cp and ct cases do; the
  // default is a pair already made.
  void pair(Cell front, Cell back, Marker marker, PairState value = PairState::kPaired) {
    place(front, "27/1>");
    place(back, "27/2>");
    setMarker(marker, value);
  }
  // Appends a full capacity of movements, so call it on an empty list. They run from HZ to GT with
  // 9 minutes left, away from the places the refused commands name, which leaves the full list as
  // the reason for the refusal.
  void fillList() {
    for (int i = 0; i < MovementList::kCapacity; ++i) {
      state.movements.appendMovement({.from = "HZ", .to = "GT", .minutesLeft = 9});
    }
  }
  // Joins the typed command and the filled-in reason with " | ", the form of the table's expected
  // strings. The log must not be empty, since back() has no check; the table test asserts the new
  // entry first.
  std::string lastLogged() const {
    const LoggedMessage& m = state.messageLog.messages.back();
    std::vector<TextArgument> args(m.args.begin(), m.args.end());
    return m.command + " | " + translateFormat(m.text, args);
  }
};

using F = RefusalReasons;

// Every refusal of the commands, with the state that brings it, as the log
// gives it in Polish and in English: what is missing, at which place and on
// which track, and who holds what is taken. Each fits the log's width.
TEST_F(RefusalReasons, EachNamesWhatIsMissingAndWhoHoldsWhatIsTaken) {
  // A row's setup has to satisfy the tests that come before the one it is after, because the log
  // names the first that failed. Adding a test to a handler or reordering them can therefore
  // change which text a row gets.
  const struct {
    const char* name;
    // Runs after the reset and may give commands itself through the fixture passed in.
    std::function<void(F&)> given;
    const char* keys;
    const char* polish;
    const char* english;
  } cases[] = {
      // The prompt.
      {"no such place", [](F&) {}, " xy\r", "XY | nie ma takiego miejsca; sa: WP WZ LM RM HZ HP GT",
       "XY | no such place; places: WP WZ LM RM HZ HP GT"},
      {"no such command where the most are offered", [](F&) {}, " lm\rgt\r",
       "LM GT | nie ma takiego polecenia; z LM: RM WZ HZ CP NP UP CT NT UT",
       "LM GT | no such command; from LM: RM WZ HZ CP NP UP CT NT UT"},
      {"no such command", [](F&) {}, " wz\rhp\r",
       "WZ HP | nie ma takiego polecenia; z WZ: LM WT RM CP NP UP UT",
       "WZ HP | no such command; from WZ: LM WT RM CP NP UP UT"},
      // Admission, and admission through WZ.
      {"every tram is in", [](F& f) { f.state.entryIndex = kTramsPerDay + 1; }, " wp\rwz\r",
       "WP WZ | wszystkie tramwaje sa juz wpuszczone", "WP WZ | every tram is in"},
      {"no room at the entry",
       [](F& f) {
         // Both cells of track P are filled; with one of them free a tram could still be admitted.
         f.place(Cell::kWzP1, "27/1>");
         f.place(Cell::kWzP2, "27/3>");
       },
       " wp\rwz\r", "WP WZ | brak miejsca w WZ na torze P: stoja tam 27/1> i 27/3>",
       "WP WZ | no room at WZ on track P: 27/1> and 27/3> are there"},
      {"more than 10 minutes early", [](F& f) { f.state.entryIndex = 10; }, " wp\rwz\r",
       "WP WZ | ponad 10 min. przed czasem, wpuscic mozna od 6.56",
       "WP WZ | over 10 min. early; it may come in from 6.56"},
      {"a tram on its way to the room",
       [](F& f) {
         // One tram stands and one is on its way, so the two cells are spoken for although the
         // second still looks empty.
         f.place(Cell::kWzP1, "27/1>");
         f.state.movements.appendMovement(
             {.from = "WP", .to = "WZ", .minutesLeft = 2, .run = "27/4"});
       },
       " wp\rwz\r", "WP WZ | do WZ jedzie juz 27/4 i zajmie miejsce",
       "WP WZ | WZ will be taken by 27/4, on its way"},
      {"nine movements under way",
       [](F& f) {
         // A tram stands ready at LM, so the move fails for the full list and not for want of a
         // tram.
         f.fillList();
         f.place(Cell::kLmP1, "27/1>");
       },
       " lm\rrm\r", "LM RM | w drodze jest juz 9 ruchow (F3 je pokazuje)",
       "LM RM | 9 movements under way (F3 shows them)"},
      {"through WZ with a tram standing there", [](F& f) { f.place(Cell::kWzP1, "27/1>"); },
       " wp\rlm\r", "WP LM | w WZ na torze P stoi 27/1>: nie przejedzie bez postoju",
       "WP LM | at WZ on track P stands 27/1>: no going through"},
      {"through WZ, no room at LM",
       [](F& f) {
         // WZ is left empty, otherwise the tram standing there would be the reason given.
         f.place(Cell::kLmP1, "27/1>");
         f.place(Cell::kLmP2, "27/2>");
       },
       " wp\rlm\r", "WP LM | brak miejsca w LM na torze P: stoja tam 27/1> i 27/2>",
       "WP LM | no room at LM on track P: 27/1> and 27/2> are there"},
      {"through WZ, the single track beyond taken",
       [](F& f) {
         // <27/3 is sent off by a real command, so it holds the single track as it would in play.
         f.place(Cell::kLmT1, "<27/3");
         f.command(" lm\rwz\r");
       },
       " wp\rlm\r", "WP LM | tor pojedynczy WZ-LM zajety przez <27/3",
       "WP LM | single track WZ-LM taken by <27/3"},
      {"through WZ, a tram on its way where it would pass",
       [](F& f) {
         f.state.movements.appendMovement(
             {.from = "WP", .to = "WZ", .minutesLeft = 2, .run = "27/4"});
       },
       " wp\rlm\r", "WP LM | za WZ, na drodze przejazdu, bedzie juz 27/4",
       "WP LM | beyond WZ, on the way through, 27/4 is due"},
      // The section moves.
      {"no tram", [](F&) {}, " lm\rrm\r", "LM RM | w LM na torze P nie ma tramwaju",
       "LM RM | no tram at LM on track P"},
      {"a coupling under way",
       [](F& f) {
         // The marker starts as kSingle so that cp has something to couple; the move typed next
         // then meets the coupling in progress.
         f.pair(Cell::kLmP1, Cell::kLmP2, Marker::kLmP, PairState::kSingle);
         f.command(" lm\rcp\r");
       },
       " lm\rrm\r", "LM RM | w LM na torze P trwa sprzeganie", "LM RM | coupling at LM on track P"},
      {"no room for a pair where one tram stands",
       [](F& f) {
         // One cell at RM is still free, which would do for a single tram but not for the two of a
         // pair.
         f.pair(Cell::kLmP1, Cell::kLmP2, Marker::kLmP);
         f.place(Cell::kRmP1, "27/5>");
       },
       " lm\rrm\r", "LM RM | brak miejsca w RM na torze P: stoi tam 27/5>",
       "LM RM | no room at RM on track P: 27/5> stands there"},
      {"the single track taken, by the tram on it",
       [](F& f) {
         // The opposing tram sets off first and takes the single track. 27/1> then gives the
         // refused command a tram to move, or the answer would be that none stands at LM.
         f.place(Cell::kRmT1, "<27/3");
         f.command(" rm\rlm\r");
         f.place(Cell::kLmP1, "27/1>");
       },
       " lm\rrm\r", "LM RM | tor pojedynczy LM-RM zajety przez <27/3",
       "LM RM | single track LM-RM taken by <27/3"},
      {"the single track taken by the tram coming the other way, not the one first in the list",
       [](F& f) {
         f.place(Cell::kRmP1, "27/2>");
         // This through movement goes into the list ahead of 27/2>, so a search that simply took
         // the first entry would name 27/4> instead.
         f.state.movements.appendMovement(
             {.from = "WZ", .to = "LM", .minutesLeft = 1, .run = "27/4>", .through = true});
         // Now 27/2> is on the HZ-RM track, second in the list, and is the one the refusal has to
         // name.
         f.command(" rm\rhz\r");
         f.place(Cell::kHzT1, "<27/6");
       },
       " hz\rrm\r", "HZ RM | tor pojedynczy HZ-RM zajety przez 27/2>",
       "HZ RM | single track HZ-RM taken by 27/2>"},
      // Into the loop, out at WT.
      {"no tram to go into the loop", [](F&) {}, " hz\rhp\r",
       "HZ HP | w HZ na torze P nie ma tramwaju", "HZ HP | no tram at HZ on track P"},
      {"a pair into the loop", [](F& f) { f.pair(Cell::kHzP1, Cell::kHzP2, Marker::kHzP); },
       " hz\rhp\r", "HZ HP | w HZ na torze P stoi para, a do HP tylko pojedynczo (UP)",
       "HZ HP | a pair at HZ on track P: to HP one at a time (UP)"},
      {"a tram in the loop",
       [](F& f) {
         f.place(Cell::kHzP1, "27/1>");
         f.place(Cell::kHp, "27/5>");
       },
       " hz\rhp\r", "HZ HP | petla zajeta przez 27/5>", "HZ HP | loop taken by 27/5>"},
      {"the loop's entry taken by the tram before",
       [](F& f) {
         // Two trams are needed: the first command sends 27/4> into the loop's entry, and 27/5> is
         // left for the second command to be refused.
         f.place(Cell::kHzP1, "27/4>");
         f.place(Cell::kHzP2, "27/5>");
         f.command(" hz\rhp\r");
       },
       " hz\rhp\r", "HZ HP | wjazd do petli zajety przez 27/4> (HZ-HP)",
       "HZ HP | loop entry taken by 27/4> (HZ-HP)"},
      {"the technical car on its way into the loop",
       [](F& f) {
         // The car stands at GT after a reset, so this command can send it without placing it
         // first.
         f.command(" gt\rhp\r");
         f.place(Cell::kHzP1, "27/1>");
       },
       " hz\rhp\r", "HZ HP | do HP jedzie juz TECH. i zajmie miejsce",
       "HZ HP | HP will be taken by TECH., on its way"},
      {"no tram to leave at WT", [](F&) {}, " wz\rwt\r", "WZ WT | w WZ na torze T nie ma tramwaju",
       "WZ WT | no tram at WZ on track T"},
      {"a pair to leave at WT",
       [](F& f) { f.pair(Cell::kWzT1, Cell::kWzT2, Marker::kWzT, PairState::kCoupled); },
       " wz\rwt\r", "WZ WT | w WZ na torze T stoi para, a do WT tylko pojedynczo (UT)",
       "WZ WT | a pair at WZ on track T: to WT one at a time (UT)"},
      // Out of the loop.
      {"no tram in the loop", [](F&) {}, " hp\rhz\r", "HP HZ | w HP nie ma tramwaju",
       "HP HZ | no tram at HP"},
      {"no room on track T at HZ",
       [](F& f) {
         f.place(Cell::kHp, "27/1>");
         f.place(Cell::kHzT1, "<27/2");
         f.place(Cell::kHzT2, "<27/3");
       },
       " hp\rhz\r", "HP HZ | brak miejsca w HZ na torze T: stoja tam <27/2 i <27/3",
       "HP HZ | no room at HZ on track T: <27/2 and <27/3 are there"},
      {"the loop's exit taken by the technical car",
       [](F& f) {
         // The car has to leave before 27/3> is put in the loop, because a tram standing there
         // would refuse the car's own move.
         f.command(" gt\rhp\r");
         f.place(Cell::kHp, "27/3>");
       },
       " hp\rhz\r", "HP HZ | wyjazd z petli zajety przez TECH. (GT-HP)",
       "HP HZ | loop exit taken by TECH. (GT-HP)"},
      // The technical car.
      {"the siding from HZ, the car not there but a tram on the other track",
       [](F& f) { f.place(Cell::kHzT1, "<27/3"); }, " hz\rgt\r",
       "HZ GT | w HZ na torze P nie ma woza technicznego",
       "HZ GT | no technical car at HZ on track P"},
      {"the siding from HZ, a tram where the car would stand",
       [](F& f) { f.place(Cell::kHzP1, "27/1>"); }, " hz\rgt\r",
       "HZ GT | w HZ na torze P stoi 27/1>, a nie woz techniczny",
       "HZ GT | HZ track P holds 27/1>, not the technical car"},
      {"the siding taken by the car standing there", [](F& f) { f.place(Cell::kHzP1, "TECH."); },
       " hz\rgt\r", "HZ GT | GT zajete przez TECH.", "HZ GT | GT taken by TECH."},
      {"the siding's track taken by the car on it",
       [](F& f) {
         // GT is emptied so that the car standing there is not the reason. Of the two cars at HZ,
         // the first takes the track and the second is there for the repeated command.
         f.place(Cell::kGt, kBlankCell);
         f.place(Cell::kHzP1, "TECH.");
         f.place(Cell::kHzP2, "TECH.");
         f.command(" hz\rgt\r");
       },
       " hz\rgt\r", "HZ GT | tor do GT zajety przez TECH. (HZ-GT)",
       "HZ GT | GT track taken by TECH. (HZ-GT)"},
      {"the siding from the loop, no car there", [](F&) {}, " hp\rgt\r",
       "HP GT | w HP nie ma woza technicznego", "HP GT | no technical car at HP"},
      {"the siding from the loop, a tram there", [](F& f) { f.place(Cell::kHp, "27/5>"); },
       " hp\rgt\r", "HP GT | w HP stoi 27/5>, a nie woz techniczny",
       "HP GT | HP holds 27/5>, not the technical car"},
      {"into the loop from the siding, the loop's exit held by the tram leaving it",
       [](F& f) {
         // Placed as 27/3>, the tram is expected in the refusal as <27/3, since it has turned on
         // leaving the loop.
         f.place(Cell::kHp, "27/3>");
         f.command(" hp\rhz\r");
       },
       " gt\rhp\r", "GT HP | wyjazd z petli zajety przez <27/3 (HP-HZ)",
       "GT HP | loop exit taken by <27/3 (HP-HZ)"},
      {"into the loop from the siding, a tram in the loop",
       [](F& f) { f.place(Cell::kHp, "27/5>"); }, " gt\rhp\r", "GT HP | petla zajeta przez 27/5>",
       "GT HP | loop taken by 27/5>"},
      {"from the siding, no car there", [](F& f) { f.place(Cell::kGt, kBlankCell); }, " gt\rhp\r",
       "GT HP | w GT nie ma woza technicznego", "GT HP | no technical car at GT"},
      // The marker commands and a through move that cannot pass.
      {"one tram is no pair", [](F& f) { f.place(Cell::kWzP1, "27/1>"); }, " wz\rnp\r",
       "WZ NP | w WZ na torze P nie stoja dwa tramwaje", "WZ NP | no two trams at WZ on track P"},
      {"a marker while a coupling is under way",
       [](F& f) {
         f.pair(Cell::kRmT1, Cell::kRmT2, Marker::kRmT, PairState::kSingle);
         f.command(" rm\rct\r");
       },
       " rm\rut\r", "RM UT | w RM na torze T trwa sprzeganie", "RM UT | coupling at RM on track T"},
      {"a coupling with nine movements under way",
       [](F& f) {
         // The pair could be coupled, but a coupling needs a place in the movement list too, and
         // that is full.
         f.pair(Cell::kLmP1, Cell::kLmP2, Marker::kLmP, PairState::kSingle);
         f.fillList();
       },
       " lm\rcp\r", "LM CP | w drodze jest juz 9 ruchow (F3 je pokazuje)",
       "LM CP | 9 movements under way (F3 shows them)"},
      {"through RM with a tram standing there",
       [](F& f) {
         f.place(Cell::kLmP1, "27/1>");
         f.place(Cell::kRmP1, "27/2>");
       },
       " lm\rhz\r", "LM HZ | w RM na torze P stoi 27/2>: nie przejedzie bez postoju",
       "LM HZ | at RM on track P stands 27/2>: no going through"},
  };
  // Copies of the messages for the English pass below. Index i matches cases[i], because a failed
  // ASSERT ends the test before that pass.
  std::vector<LoggedMessage> logged;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    resetLine();
    // 300 is 5.00: past 4.26, when the first tram is due, so its admission is not refused as
    // early, yet well before the 6.56 expected for entry 10.
    state.clock = 300;
    c.given(*this);
    // Counted after the setup, so that whatever its commands log stays out of the comparison.
    const std::size_t before = state.messageLog.messages.size();
    command(c.keys);
    // Exactly one new entry; without this stop, lastLogged could read an older message or an empty
    // log.
    ASSERT_EQ(state.messageLog.messages.size(), before + 1);
    EXPECT_EQ(lastLogged(), c.polish);
    EXPECT_EQ(state.messageLog.messages.back().clock, 300);
    logged.push_back(state.messageLog.messages.back());
  }
  // Has to come after the first loop, which expects Polish. From here on the same stored messages
  // are read in English, which shows that they are kept as a format and arguments, not as finished
  // text.
  const EnglishTexts english;
  for (std::size_t i = 0; i < logged.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    // Padded to the Polish text's length, as the field is.
    const std::string text = loggedText(logged[i]);
    EXPECT_EQ(logged[i].command + " | " + trimmed(text), cases[i].english);
    EXPECT_LE(text.size(), kReasonWidth);
    // Takes off the command and the three characters of " | ": for "LM RM | ..." that is 5 + 3 =
    // 8, leaving the length of the reason alone.
    EXPECT_LE(std::string(cases[i].polish).size() - logged[i].command.size() - 3, kReasonWidth);
  }
}

// Draws the page three times as the log grows: with three entries, with more than the rows can
// hold, and after a long run of refusals.
TEST_F(RefusalReasons, TheLogScreenNewestLastWithTheCharges) {
  state.clock = 300;
  command(" lm\rrm\r");
  state.clock = 301;
  // Logged between two refusals, so its row must fall between theirs. 266 is 4 * 60 + 26, shown as
  // 4.26.
  addPenaltyPoints(state, {.cause = ChargeCause::kLateAdmission,
                           .run = "27/2",
                           .entry = 1,
                           .scheduled = 266,
                           .points = 4});
  // Same minute as the charge, 5.01, so the order of these two rows comes from the order of
  // logging, not from the clock.
  command(" xy\r");
  TextScreen page;
  drawLogPage(page, state);
  EXPECT_EQ(page.textAt(1, 1, 30), " Dziennik dyzuru: odmowy z pow");
  EXPECT_EQ(page.textAt(1, 3, 40), " 5.00  LM RM  w LM na torze P nie ma tra");
  // A charge has no typed command, so that column stays blank and the text starts at column 15
  // like the reasons.
  EXPECT_EQ(page.textAt(1, 4, 60), " 5.01         27/2, rozklad nr 1 (4.26): 4 pkt, spoznione wp");
  EXPECT_EQ(page.textAt(1, 5, 40), " 5.01  XY     nie ma takiego miejsca; sa");
  EXPECT_EQ(page.attributeAt(15, 3), kLightRed);
  EXPECT_EQ(page.textAt(1, 24, 32), " Dowolny klawisz - powrot do gry");

  // Only the newest that fit, on rows 3 to 23.
  for (int i = 0; i < 30; ++i) command(" xy\r");
  // 33 messages are logged by now for the 21 rows from 3 to 23, so the oldest have to drop off the
  // page.
  drawLogPage(page, state);
  EXPECT_EQ(page.textAt(15, 23, 22), "nie ma takiego miejsca");
  // Row 2 must stay blank: a list one entry too long would show up here, or over the key hint on
  // row 24.
  EXPECT_EQ(page.textAt(1, 2, 80), std::string(80, ' '));
  EXPECT_EQ(page.textAt(1, 24, 32), " Dowolny klawisz - powrot do gry");

  // A day of refusals, far more than the log keeps: still the newest, in order,
  // with the charge among them.
  for (int i = 0; i < 500; ++i) {
    // The clock runs from 302 to 801, that is from 5.02 to 13.21, one minute for each refusal.
    state.clock = static_cast<std::uint16_t>(302 + i);
    // Even i gives the unknown place and odd i the missing tram, so the last one, i = 499, is LM
    // RM at 13.21.
    command(i % 2 == 0 ? " xy\r" : " lm\rrm\r");
  }
  addPenaltyPoints(state, {.cause = ChargeCause::kLateAdmission,
                           .run = "27/3",
                           .entry = 2,
                           .scheduled = 282,
                           .points = 2});
  command(" xy\r");
  drawLogPage(page, state);
  // Row 3 is 18 entries before row 21, which holds i = 499. That makes i = 481, an odd one, at 302
  // + 481 = 783, or 13.03.
  EXPECT_EQ(page.textAt(1, 3, 40), "13.03  LM RM  w LM na torze P nie ma tra");
  EXPECT_EQ(page.textAt(1, 21, 40), "13.21  LM RM  w LM na torze P nie ma tra");
  // The charge and the last XY were both added at 801, after the loop, so they take the two bottom
  // rows in that order.
  EXPECT_EQ(page.textAt(1, 22, 40), "13.21         27/3, rozklad nr 2 (4.42):");
  EXPECT_EQ(page.textAt(1, 23, 40), "13.21  XY     nie ma takiego miejsca; sa");
}

}  // namespace
}  // namespace tramdesk

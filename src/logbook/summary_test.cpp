/*
 * Checks the summary's text and the functions that build parts of it against literal expected
 * output. factsOf makes a finished shift with a fixed seed, length and timetable, and the tests
 * adjust the fields they are about before they pass it on. kCharges and kNoPoints serve several
 * tests, so a change to either alters more than one expected text. The text lookups are set by one
 * test, which clears them again before it compares.
 */
#include "logbook/summary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "console/texts.h"

namespace tramdesk {
namespace {

// The points are given apart from the charges because shiftSummary compares them with the charges'
// sum: 22 agrees with kCharges, while 65535 against a charge of 70000 brings out the line that
// names the limit.
ShiftFacts factsOf(std::vector<Charge> charges, unsigned points, int rating) {
  ShiftFacts f;
  f.seed = 4567;
  // Play starts at 4.20, minute 260, so 1179 minutes end at 1439, which is 23.59.
  f.minutesPlayed = 1179;
  f.rated = true;
  f.penaltyPoints = points;
  f.rating = rating;
  f.charges = std::move(charges);
  // Tram n enters at 266 + 16 * (n - 1), and the expected texts rest on it: tram 1 at 4.26, tram 9
  // at 394 or 6.34, tram 40 at 890 or 14.50.
  for (int i = 0; i < kTramsPerDay; ++i) f.entryTimes[i] = static_cast<std::uint16_t>(266 + 16 * i);
  return f;
}

// Two trams of run 27/2 (entries 1 and 9) are told apart by their entry times.
const std::vector<Charge> kCharges = {
    {280, ChargeCause::kLateAdmission, "27/2", 1, 1, 266, 280, 4, 4},
    {300, ChargeCause::kLateAdmission, "27/3", 2, 2, 282, 300, 3, 7},
    {310, ChargeCause::kEarlyDeparture, "27/3", 1, 2, 287, 285, 2, 9},
    {320, ChargeCause::kLateExit, "27/2", 1, 1, 304, 315, 1, 10},
    {500, ChargeCause::kLateDeparture, "27/2", 9, 9, 415, 420, 5, 15},
    {600, ChargeCause::kLateExit, "27/4", 3, 3, 336, 340, 4, 19},
    {1439, ChargeCause::kLeftWaiting, "27/1", 50, 50, 1410, 1439, 3, 22},
};

// Trams 1, 2 and 9 cost 5 points each (4 + 1, 3 + 2 and 5), which tests the order of equal costs.
// Trams 3 and 50, with 4 and 3 points, fall to the limit of three. The early departure has entry 1
// but tram 2, and its points go to tram 2.
TEST(Summary, PointsAndTramsByCauseCostliestTramsAndStanding) {
  Standing standing;
  standing.known = true;
  standing.earlierOnSeed = 3;
  standing.bestOnSeed = 17;
  standing.bestFullDay = 9;
  standing.skipped = 2;
  // In the bars the worst hour has 6 points, so the 4 points of the first hour give (4 * 7 + 5) /
  // 6 = 5 in whole numbers, which is '+' counted from 0.
  EXPECT_EQ(shiftSummary(factsOf(kCharges, 22, 6), standing),
            "Ziarno 4567. Ten sam dzien jeszcze raz: tramdesk --seed 4567\n"
            "Rozegrane minuty: 1179 (od 4.20 do 23.59)\n"
            "Punkty karne: 22, ocena: znakomicie\n"
            "      7 pkt: spoznione wpuszczenia, tramwaje: 2\n"
            "      2 pkt: wczesne odjazdy z petli, tramwaje: 1\n"
            "      5 pkt: spoznione odjazdy z petli, tramwaje: 1\n"
            "      5 pkt: spoznione przyjazdy do WT, tramwaje: 2\n"
            "      3 pkt: tramwaj czekajacy na koniec dyzuru, tramwaje: 1\n"
            "Kary co godzine: 4 +#__*_+____________= 23, najgorsza godzina 5-6: 6 pkt\n"
            "Tramwaje, ktore kosztowaly najwiecej:\n"
            "      5 pkt: 27/2, wjazd wedlug rozkladu o 4.26\n"
            "      5 pkt: 27/3, wjazd wedlug rozkladu o 4.42\n"
            "      5 pkt: 27/2, wjazd wedlug rozkladu o 6.34\n"
            "Najlepszy z 3 poprzednich na ziarnie 4567, 1179 min.: 17 pkt.\n"
            "Najlepszy poprzedni caly dzien: 9 pkt.\n"
            "Wiersze zapisu, ktorych nie dalo sie odczytac, pominiete: 2.\n");
}

// The printed lines come from the catalogue's printed lookup, not the
// screen's, and take their arguments where the translation puts them.
TEST(Summary, InThePlayersLanguage) {
  // Static, so that the lambda can use the map without a capture and the pointers it hands out
  // stay valid after it returns.
  static const std::map<std::string, std::string, std::less<>> english = {
      {"Ziarno %d. Ten sam dzien jeszcze raz: %s --seed %d",
       "Seed %d. Play the same day again: %s --seed %d"},
      {"Punkty karne: %d, ocena: %s", "Penalty pts: %d, rating: %s"},
      {"znakomicie", "excellent"},
      {"%s pkt: spoznione wpuszczenia, tramwaje: %d", "%2$d trams, %1$s pts: late admissions"},
  };
  setPrintedLookup([](const char* polish) {
    const auto found = english.find(polish);
    // A text that is not in the map comes back unchanged, which is why the expected output mixes
    // English and Polish lines.
    return found == english.end() ? polish : found->second.c_str();
  });
  // Gives the same wrong answer for every text, so a summary line that took the screen's lookup
  // would stand out.
  setTextLookup([](const char*) { return "the screen's catalogue"; });
  ShiftFacts facts = factsOf(kCharges, 22, 6);
  facts.command = "/usr/games/tramdesk";
  const std::string text = shiftSummary(facts, {});
  // Both lookups are cleared before the comparison, since the other tests expect the Polish texts.
  setPrintedLookup(nullptr);
  setTextLookup(nullptr);
  EXPECT_EQ(text.substr(0, text.find("Tramwaje,")),
            "Seed 4567. Play the same day again: /usr/games/tramdesk --seed 4567\n"
            "Rozegrane minuty: 1179 (od 4.20 do 23.59)\n"
            "Penalty pts: 22, rating: excellent\n"
            "2 trams,       7 pts: late admissions\n"
            "      2 pkt: wczesne odjazdy z petli, tramwaje: 1\n"
            "      5 pkt: spoznione odjazdy z petli, tramwaje: 1\n"
            "      5 pkt: spoznione przyjazdy do WT, tramwaje: 2\n"
            "      3 pkt: tramwaj czekajacy na koniec dyzuru, tramwaje: 1\n"
            "Kary co godzine: 4 +#__*_+____________= 23, najgorsza godzina 5-6: 6 pkt\n");
}

// The hint names the game as it was started, so that it runs as typed.
TEST(Summary, ReplayCommandRunsAsTyped) {
  // A name with a slash is kept, and quoted if a character falls outside the plain set, such as a
  // space, '$' or ';'. For the quote in "it's" the quoting closes, an escaped quote follows, and
  // the quoting opens again.
  const struct {
    const char* program;
    const char* command;
  } cases[] = {
      {"tramdesk", "tramdesk"},  // found on PATH
      {"build/release/tramdesk", "build/release/tramdesk"},
      {"/usr/games/tramdesk", "/usr/games/tramdesk"},
      {"./tramdesk", "./tramdesk"},
      {"/home/a b/tramdesk", "'/home/a b/tramdesk'"},
      {"/tmp/it's/tramdesk", "'/tmp/it'\\''s/tramdesk'"},
      {"/tmp/$HOME;x/tramdesk", "'/tmp/$HOME;x/tramdesk'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.program);
    EXPECT_EQ(replayCommand(c.program), c.command);
  }
}

// Runs from the points line to the line about the trams. The picture of the day is absent because
// shiftSummary adds it only when points were charged.
const std::string kNoPoints =
    "Punkty karne: 0, ocena: znakomicie\n"
    "      0 pkt: spoznione wpuszczenia, tramwaje: 0\n"
    "      0 pkt: wczesne odjazdy z petli, tramwaje: 0\n"
    "      0 pkt: spoznione odjazdy z petli, tramwaje: 0\n"
    "      0 pkt: spoznione przyjazdy do WT, tramwaje: 0\n"
    "      0 pkt: tramwaj czekajacy na koniec dyzuru, tramwaje: 0\n"
    "Zaden tramwaj nie kosztowal punktu.\n";

TEST(Summary, ShortForms) {
  Standing none;
  none.known = true;
  // Rating 0 has no row in kRatingRows, where the index is the rating less one, so shiftSummary
  // has to return before it looks the word up.
  ShiftFacts unrated = factsOf({}, 0, 0);
  unrated.rated = false;
  unrated.minutesPlayed = 12;
  ShiftFacts demoShift = factsOf({}, 0, 6);
  demoShift.demo = true;
  ShiftFacts takenOver = factsOf({}, 0, 6);
  takenOver.takenOverAt = 6 * 60 + 5;
  Standing once;
  once.known = true;
  // A count of 1 selects the line that reads bestOnSeed without a check, so the two have to be set
  // together.
  once.earlierOnSeed = 1;
  once.bestOnSeed = 4;
  once.bestFullDay = 2;
  once.skipped = 1;
  const struct {
    const char* name;
    ShiftFacts facts;
    Standing standing;
    std::string tail;  // what follows the line of minutes played
  } cases[] = {
      {"nothing to rate", unrated, none,
       "Nie wpuszczono zadnego tramwaju: nie ma czego oceniac.\n"},
      {"no charge, record unread", factsOf({}, 0, 6), {}, kNoPoints},
      {"the demo's shift",
       demoShift,
       {},
       kNoPoints + "Ten dyzur rozegral pokaz: nie jest zapisany.\n"},
      {"a demo taken over, against nothing", takenOver, once,
       kNoPoints + "Pulpit przejety o 6.05: zapisany, bez porownania z innymi dyzurami.\n"},
      {"one earlier shift", factsOf({}, 0, 6), once,
       kNoPoints + "Poprzedni dyzur na ziarnie 4567, 1179 min.: 4 pkt.\n"
                   "Najlepszy poprzedni caly dzien: 2 pkt.\n"
                   "Wiersze zapisu, ktorych nie dalo sie odczytac, pominiete: 1.\n"},
      {"saturated, one tram, first in the record",
       factsOf({{1000, ChargeCause::kLateAdmission, "27/5", 40, 40, 900, 1000, 70000, 65535}},
               65535, 1),
       none,
       "Punkty karne: 65535 (granica; naliczono 70000), ocena: zwolnienie\n"
       "  70000 pkt: spoznione wpuszczenia, tramwaje: 1\n"
       "      0 pkt: wczesne odjazdy z petli, tramwaje: 0\n"
       "      0 pkt: spoznione odjazdy z petli, tramwaje: 0\n"
       "      0 pkt: spoznione przyjazdy do WT, tramwaje: 0\n"
       "      0 pkt: tramwaj czekajacy na koniec dyzuru, tramwaje: 0\n"
       "Kary co godzine: 4 ____________#_______ 23, najgorsza godzina 16-17: 70000 pkt\n"
       "Tramwaj, ktory kosztowal punkty:\n"
       "  70000 pkt: 27/5, wjazd wedlug rozkladu o 14.50\n"
       "Brak poprzedniego dyzuru na ziarnie 4567, 1179 min.\n"
       "Brak poprzedniego calego dnia w zapisie.\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string text = shiftSummary(c.facts, c.standing);
    // The first two lines are skipped as the seed and the minutes. That holds while no case sets
    // the day, which would put a line between them.
    const std::size_t second = text.find('\n') + 1;
    const std::size_t third = text.find('\n', second) + 1;
    EXPECT_EQ(text.substr(third), c.tail);
  }
}

// The day's shift is named under its seed; the bot's score on the same day
// and minutes stands after the trams, one point or more.
TEST(Summary, TheDayAndThePar) {
  // The text after the number is the same for 1 and for 17, as the catalogue has one form for
  // both.
  for (const unsigned par : {1u, 17u}) {
    ShiftFacts f = factsOf({}, 0, 6);
    f.seed = 20261226;
    f.day = "2026-12-26";
    f.par = par;
    EXPECT_EQ(shiftSummary(f, {}),
              "Ziarno 20261226. Ten sam dzien jeszcze raz: tramdesk --seed 20261226\n"
              "Dyzur dnia 2026-12-26: ma go kazdy, kto gra dzis z --daily.\n"
              "Rozegrane minuty: 1179 (od 4.20 do 23.59)\n" +
                  kNoPoints + "Dyspozytor programu, ten sam dzien i te minuty: " +
                  (par == 1 ? "1" : "17") + " pkt.\n");
  }
}

// The hours run from the start of play to the last minute played; a charge
// counts in the hour of its clock, the one at the very end in the last hour.
TEST(Summary, TheDaysPicture) {
  // The number of hours follows from the minutes: 30 end at 290, still in hour 4, so there is one;
  // 100 end at 360, which is hour 6, so there are three. In the last case 1 point against 65000
  // gives (7 + 64999) / 65000 = 1, one step above the lowest bar.
  const struct {
    const char* name;
    unsigned minutes;
    std::vector<Charge> charges;
    std::vector<unsigned long> hours;
    const char* ascii;
    const char* blocks;
  } cases[] = {
      {"the whole day",
       1179,
       kCharges,
       {4, 6, 0, 0, 5, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3},
       "+#__*_+____________=",
       "\u2586\u2588\u2581\u2581\u2587\u2581\u2586\u2581\u2581\u2581\u2581\u2581\u2581\u2581\u2581"
       "\u2581\u2581\u2581\u2581\u2585"},
      {"half an hour, charged at its end",
       30,
       {{290, ChargeCause::kLeftWaiting, "27/2", 1, 1, 266, 290, 24, 24}},
       {24},
       "#",
       "\u2588"},
      {"to 6.00: the last minute step is in the sixth hour",
       100,
       {{261, ChargeCause::kLateAdmission, "27/2", 1, 1, 266, 261, 1, 1},
        {360, ChargeCause::kLeftWaiting, "27/3", 2, 2, 282, 360, 70, 71}},
       {1, 0, 70},
       "._#",
       "\u2582\u2581\u2588"},
      {"one point against many still shows",
       1179,
       {{300, ChargeCause::kLateAdmission, "27/2", 1, 1, 266, 300, 1, 1},
        {400, ChargeCause::kLateAdmission, "27/3", 2, 2, 282, 400, 65000, 65001}},
       {0, 1, 65000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
       "_.#_________________",
       nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The points and the rating are arbitrary here, since pointsByHour reads just the minutes and
    // the charges.
    ShiftFacts f = factsOf(c.charges, 0, 3);
    f.minutesPlayed = c.minutes;
    EXPECT_EQ(pointsByHour(f), c.hours);
    // The bars are drawn from the expected hours and not from the result above, so an error in one
    // function does not show as an error in the other.
    EXPECT_EQ(hourBars(c.hours, false), c.ascii);
    if (c.blocks != nullptr) {
      EXPECT_EQ(hourBars(c.hours, true), c.blocks);
    }
  }
}

// Wide values in the lines that can appear together in a recorded shift: seed, day, minutes,
// points, five causes, picture, heading, three trams, par and three lines of standing make 18. A
// new line in the summary breaks this limit.
TEST(Summary, FitsEightyColumnsAndEighteenLines) {
  ShiftFacts f = factsOf(kCharges, 65535, 2);
  f.seed = 4294967295u;
  f.day = "2026-12-26";
  f.par = 65535;
  // Seven charges of 99999 sum to 699993, which differs from 65535, so the longer points line with
  // the limit is the one measured.
  for (Charge& c : f.charges) c.points = 99999;
  Standing s{true, 99999, 65535u, 65535u, 99999};
  const std::string text = shiftSummary(f, s);
  EXPECT_LE(std::count(text.begin(), text.end(), '\n'), 18) << text;
  // Lengths are counted in bytes. They equal columns because utf8 stays false and the bars are
  // then ASCII; a block character would count as three.
  for (std::size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos; at = end + 1) {
    EXPECT_LE(end - at, 80u) << text.substr(at, end - at);
  }
}

}  // namespace
}  // namespace tramdesk

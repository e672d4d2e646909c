#include "logbook/summary.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tramdesk {
namespace {

ShiftFacts factsOf(std::vector<Charge> charges, unsigned points, int rating) {
  ShiftFacts f;
  f.seed = 4567;
  f.minutesPlayed = 1179;
  f.rated = true;
  f.penaltyPoints = points;
  f.rating = rating;
  f.charges = std::move(charges);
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

TEST(Summary, PointsByCauseCostliestTramsAndStanding) {
  Standing standing;
  standing.known = true;
  standing.earlierOnSeed = 3;
  standing.bestOnSeed = 17;
  standing.bestFullDay = 9;
  standing.skipped = 2;
  EXPECT_EQ(shiftSummary(factsOf(kCharges, 22, 6), standing),
            "Seed 4567. To play the same day again: tramdesk --seed 4567\n"
            "Minutes played: 1179 (4.20 to 23.59)\n"
            "Penalty points: 22, rating: excellent\n"
            "      7  late admissions\n"
            "      2  early departures from the loop\n"
            "      5  late departures\n"
            "      5  late exits\n"
            "      3  the tram left waiting at the end\n"
            "The trams that cost most:\n"
            "      5  27/2, due in at 4.26\n"
            "      5  27/3, due in at 4.42\n"
            "      5  27/2, due in at 6.34\n"
            "Best of 3 earlier shifts on seed 4567 over 1179 minutes: 17 points.\n"
            "The best earlier full day: 9 points.\n"
            "2 lines of the record could not be read and were skipped.\n");
}

const std::string kNoPoints =
    "Penalty points: 0, rating: excellent\n"
    "      0  late admissions\n"
    "      0  early departures from the loop\n"
    "      0  late departures\n"
    "      0  late exits\n"
    "      0  the tram left waiting at the end\n"
    "No tram cost a point.\n";

TEST(Summary, ShortForms) {
  Standing none;
  none.known = true;
  ShiftFacts unrated = factsOf({}, 0, 0);
  unrated.rated = false;
  unrated.minutesPlayed = 12;
  ShiftFacts demoShift = factsOf({}, 0, 6);
  demoShift.demo = true;
  const struct {
    const char* name;
    ShiftFacts facts;
    Standing standing;
    std::string tail;  // what follows the line of minutes played
  } cases[] = {
      {"nothing to rate", unrated, none, "No tram was admitted: there is nothing to rate.\n"},
      {"no charge, record unread", factsOf({}, 0, 6), {}, kNoPoints},
      {"the demo's shift",
       demoShift,
       {},
       kNoPoints + "The demo played this shift: it is not recorded.\n"},
      {"saturated, one tram, first in the record",
       factsOf({{1000, ChargeCause::kLateAdmission, "27/5", 40, 40, 900, 1000, 70000, 65535}},
               65535, 1),
       none,
       "Penalty points: 65535 (the limit; 70000 charged), rating: dismissed\n"
       "  70000  late admissions\n"
       "      0  early departures from the loop\n"
       "      0  late departures\n"
       "      0  late exits\n"
       "      0  the tram left waiting at the end\n"
       "The tram that cost points:\n"
       "  70000  27/5, due in at 14.50\n"
       "No earlier shift on seed 4567 over 1179 minutes.\n"
       "No earlier full day in the record.\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string text = shiftSummary(c.facts, c.standing);
    const std::size_t second = text.find('\n') + 1;
    const std::size_t third = text.find('\n', second) + 1;
    EXPECT_EQ(text.substr(third), c.tail);
  }
}

// The day's shift is named under its seed; the bot's score on the same day
// and minutes stands after the trams, one point or more.
TEST(Summary, TheDayAndThePar) {
  for (const unsigned par : {1u, 17u}) {
    ShiftFacts f = factsOf({}, 0, 6);
    f.seed = 20261226;
    f.day = "2026-12-26";
    f.par = par;
    EXPECT_EQ(shiftSummary(f, {}),
              "Seed 20261226. To play the same day again: tramdesk --seed 20261226\n"
              "The day's shift of 2026-12-26: everyone who plays --daily today has it.\n"
              "Minutes played: 1179 (4.20 to 23.59)\n" +
                  kNoPoints + "The desk's own dispatcher, on this day and these minutes: " +
                  (par == 1 ? "1 point" : "17 points") + ".\n");
  }
}

TEST(Summary, FitsEightyColumnsAndSeventeenLines) {
  ShiftFacts f = factsOf(kCharges, 65535, 2);
  f.seed = 4294967295u;
  f.day = "2026-12-26";
  f.par = 65535;
  for (Charge& c : f.charges) c.points = 99999;
  Standing s{true, 99999, 65535u, 65535u, 99999};
  const std::string text = shiftSummary(f, s);
  EXPECT_LE(std::count(text.begin(), text.end(), '\n'), 17) << text;
  for (std::size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos; at = end + 1) {
    EXPECT_LE(end - at, 80u) << text.substr(at, end - at);
  }
}

}  // namespace
}  // namespace tramdesk

// The summary's text. Points by cause are those charged, so with a saturated
// total they add up to more than the status line shows, and the summary says so.
#include "logbook/summary.h"

#include <algorithm>
#include <map>

#include "line/line_state.h"
#include "line/minute_of_day.h"
#include "line/shift_result.h"

namespace tramdesk {
namespace {

constexpr std::size_t kTramsShown = 3;

// In ChargeCause order.
constexpr std::array<std::string_view, kChargeCauses> kCauseLines = {
    "late admissions", "early departures from the loop",   "late departures",
    "late exits",      "the tram left waiting at the end",
};

std::string padded(unsigned long n, std::size_t width) {
  std::string text = std::to_string(n);
  return std::string(width > text.size() ? width - text.size() : 0, ' ') + text;
}

std::string counted(unsigned long n, std::string_view one, std::string_view many) {
  return std::to_string(n) + " " + std::string(n == 1 ? one : many);
}

std::string points(unsigned long n) {
  return counted(n, "point", "points");
}

std::string standingLines(const ShiftFacts& facts, const Standing& s) {
  std::string text;
  const std::string which = " on seed " + std::to_string(facts.seed) + " over " +
                            counted(facts.minutesPlayed, "minute", "minutes");
  if (s.earlierOnSeed == 1) {
    text += "The earlier shift" + which + ": " + points(*s.bestOnSeed) + ".\n";
  } else if (s.bestOnSeed) {
    text += "Best of " + std::to_string(s.earlierOnSeed) + " earlier shifts" + which + ": " +
            points(*s.bestOnSeed) + ".\n";
  } else {
    text += "No earlier shift" + which + ".\n";
  }
  if (s.bestFullDay) {
    text += "The best earlier full day: " + points(*s.bestFullDay) + ".\n";
  } else {
    text += "No earlier full day in the record.\n";
  }
  if (s.skipped > 0) {
    text += std::to_string(s.skipped) +
            (s.skipped == 1 ? " line of the record could not be read and was skipped.\n"
                            : " lines of the record could not be read and were skipped.\n");
  }
  return text;
}

}  // namespace

std::vector<TramCost> costliestTrams(const ShiftFacts& facts, std::size_t count) {
  // Keyed by entry, so that equal costs come out in the order of the day.
  std::map<int, TramCost> byTram;
  for (const Charge& c : facts.charges) {
    if (c.tram == 0) continue;
    TramCost& t = byTram[c.tram];
    t.run = c.run;
    t.entryTime = facts.entryTimes[c.tram - 1];
    t.points += c.points;
  }
  std::vector<TramCost> trams;
  for (const auto& [entry, cost] : byTram) {
    if (cost.points > 0) trams.push_back(cost);
  }
  std::stable_sort(trams.begin(), trams.end(),
                   [](const TramCost& a, const TramCost& b) { return a.points > b.points; });
  if (trams.size() > count) trams.resize(count);
  return trams;
}

std::string shiftSummary(const ShiftFacts& facts, const Standing& standing) {
  const std::string seed = std::to_string(facts.seed);
  std::string text =
      "Seed " + seed + ". To play the same day again: tramdesk --seed " + seed + "\n";
  text += "Minutes played: " + std::to_string(facts.minutesPlayed) + " (" +
          minuteText(kPlayStartClock) + " to " +
          minuteText(kPlayStartClock + static_cast<int>(facts.minutesPlayed)) + ")\n";
  if (!facts.rated) return text + "No tram was admitted: there is nothing to rate.\n";

  std::array<unsigned long, kChargeCauses> byCause{};
  unsigned long charged = 0;
  for (const Charge& c : facts.charges) {
    byCause[static_cast<int>(c.cause)] += c.points;
    charged += c.points;
  }
  text += "Penalty points: " + std::to_string(facts.penaltyPoints);
  if (charged != facts.penaltyPoints) {
    text += " (the limit; " + std::to_string(charged) + " charged)";
  }
  text += ", rating: " + std::string(kRatingRows[facts.rating - 1].word) + "\n";
  for (int i = 0; i < kChargeCauses; ++i) {
    text += padded(byCause[i], 7) + "  " + std::string(kCauseLines[i]) + "\n";
  }

  const std::vector<TramCost> trams = costliestTrams(facts, kTramsShown);
  if (trams.empty()) {
    text += "No tram cost a point.\n";
  } else {
    text += trams.size() == 1 ? "The tram that cost points:\n" : "The trams that cost most:\n";
    for (const TramCost& t : trams) {
      text += padded(t.points, 7) + "  " + t.run.str() + ", due in at " + minuteText(t.entryTime) +
              "\n";
    }
  }
  if (facts.demo) text += "The demo played this shift: it is not recorded.\n";
  if (standing.known) text += standingLines(facts, standing);
  return text;
}

}  // namespace tramdesk

// The summary's text, in the player's language as the game was. Points by
// cause are those charged, so with a saturated total they add up to more
// than the status line shows, and the summary says so. Counts go with words
// that do not change with the number ("pkt", "min."), since the catalogue
// holds one form of each text.
#include "logbook/summary.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/texts.h"
#include "line/line_state.h"
#include "line/minute_of_day.h"
#include "line/shift_result.h"

namespace tramdesk {
namespace {

// How many trams the list of the costliest shows at most.
constexpr std::size_t kTramsShown = 3;
// Columns for the points at the start of a line: 22 gets five spaces before it. A longer number is
// printed whole and pushes its line to the right.
constexpr std::size_t kFigureWidth = 7;

// The widths are unsigned, so the comparison comes before the subtraction; without it a number
// longer than the width would wrap round to a huge count of spaces.
std::string padded(unsigned long n, std::size_t width = kFigureWidth) {
  std::string text = std::to_string(n);
  return std::string(width > text.size() ? width - text.size() : 0, ' ') + text;
}

long number(unsigned long n) {
  return static_cast<long>(n);
}

// Called only when the record was read and the shift was the player's from the start. Gives two
// lines, or three when lines of the record were skipped.
std::string standingLines(const ShiftFacts& facts, const Standing& s) {
  std::string text;
  const long seed = facts.seed;
  const long minutes = facts.minutesPlayed;
  // A single earlier shift gets its own wording instead of "best of 1". The best is read without a
  // test here, so a count of 1 must come with a best.
  if (s.earlierOnSeed == 1) {
    text += printedText("Poprzedni dyzur na ziarnie %d, %d min.: %d pkt.",
                        {seed, minutes, number(*s.bestOnSeed)});
  } else if (s.bestOnSeed) {
    text += printedText("Najlepszy z %d poprzednich na ziarnie %d, %d min.: %d pkt.",
                        {s.earlierOnSeed, seed, minutes, number(*s.bestOnSeed)});
  } else {
    text += printedText("Brak poprzedniego dyzuru na ziarnie %d, %d min.", {seed, minutes});
  }
  text += "\n";
  if (s.bestFullDay) {
    text += printedText("Najlepszy poprzedni caly dzien: %d pkt.", {number(*s.bestFullDay)});
  } else {
    text += printedText("Brak poprzedniego calego dnia w zapisie.");
  }
  text += "\n";
  if (s.skipped > 0) {
    text +=
        printedText("Wiersze zapisu, ktorych nie dalo sie odczytac, pominiete: %d.", {s.skipped}) +
        "\n";
  }
  return text;
}

// The trams charged for each cause.
std::array<unsigned long, kChargeCauses> tramsByCause(const std::vector<Charge>& charges) {
  // A set per cause, so a tram charged twice for the same cause counts once. The run is part of
  // the key along with the tram number, since one run can cover several entries in a day.
  std::array<std::set<std::pair<int, std::string>>, kChargeCauses> trams;
  for (const Charge& c : charges) {
    // A charge of no points does not make its tram one that was charged.
    if (c.points > 0) trams[static_cast<int>(c.cause)].insert({c.tram, c.run.str()});
  }
  std::array<unsigned long, kChargeCauses> counts{};
  for (int i = 0; i < kChargeCauses; ++i) counts[i] = trams[i].size();
  return counts;
}

// Eight heights, lowest first: one byte each in ASCII, three in UTF-8.
constexpr std::array<std::string_view, 8> kBlockBars = {
    "\u2581", "\u2582", "\u2583", "\u2584", "\u2585", "\u2586", "\u2587", "\u2588",
};
constexpr std::string_view kAsciiBars = "_.:-=+*#";

// One line: the bars between the first and the last hour, and the worst hour.
std::string dayPicture(const ShiftFacts& facts) {
  const std::vector<unsigned long> points = pointsByHour(facts);
  const int first = kPlayStartClock / 60;
  const int last = first + static_cast<int>(points.size()) - 1;
  const auto worst = std::max_element(points.begin(), points.end());
  const int worstHour = first + static_cast<int>(worst - points.begin());
  const std::string bars =
      std::to_string(first) + " " + hourBars(points, facts.utf8) + " " + std::to_string(last);
  // TRANSLATORS: the hours' bars between the first and the last hour, then the worst hour.
  return printedText(
      "Kary co godzine: %s, najgorsza godzina %d-%d: %d pkt",
      {bars, static_cast<long>(worstHour), static_cast<long>(worstHour + 1), number(*worst)});
}

}  // namespace

std::vector<unsigned long> pointsByHour(const ShiftFacts& facts) {
  const int first = kPlayStartClock / 60;
  const int lastMinute = kPlayStartClock + static_cast<int>(facts.minutesPlayed);
  // The last minute step runs at 23.59 at the latest, which is still the 23rd hour.
  const int last = std::min(lastMinute, static_cast<int>(kLastShownClock) + 1) / 60;
  std::vector<unsigned long> points(static_cast<std::size_t>(last - first + 1), 0);
  for (const Charge& c : facts.charges) {
    const int hour = std::clamp(c.clock / 60, first, last);
    points[static_cast<std::size_t>(hour - first)] += c.points;
  }
  return points;
}

std::string hourBars(const std::vector<unsigned long>& points, bool utf8) {
  const unsigned long most = points.empty() ? 0 : *std::max_element(points.begin(), points.end());
  std::string bars;
  for (const unsigned long p : points) {
    // Any point lifts an hour off the lowest bar; the worst reaches the top.
    const unsigned long top = kBlockBars.size() - 1;
    const auto height = static_cast<std::size_t>(p == 0 ? 0 : (p * top + most - 1) / most);
    bars += utf8 ? kBlockBars[height] : kAsciiBars.substr(height, 1);
  }
  return bars;
}

std::string replayCommand(std::string_view program) {
  // A name without a slash was found by the shell through PATH, so no path has to be repeated.
  if (program.find('/') == std::string_view::npos) return "tramdesk";
  // Lists what may stand unquoted, not what must be quoted. Spaces, dollar signs and bytes outside
  // ASCII therefore all lead to quoting.
  const bool plain = std::all_of(program.begin(), program.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' ||
           c == '.' || c == '_' || c == '-' || c == '+';
  });
  if (plain) return std::string(program);
  // In single quotes the shell takes every character as it is but the quote.
  std::string quoted = "'";
  // A quote cannot be escaped within single quotes, so each one closes the string, adds an escaped
  // quote and opens it again: it's becomes 'it'\''s'.
  for (char c : program) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

std::vector<TramCost> costliestTrams(const ShiftFacts& facts, std::size_t count) {
  // Keyed by entry, so that equal costs come out in the order of the day.
  std::map<int, TramCost> byTram;
  for (const Charge& c : facts.charges) {
    // Entries count from 1 and index entryTimes less one, so a charge with tram 0 would read
    // before the array. Its points still count towards the totals by cause.
    if (c.tram == 0) continue;
    TramCost& t = byTram[c.tram];
    t.run = c.run;
    t.entryTime = facts.entryTimes[c.tram - 1];
    t.points += c.points;
  }
  std::vector<TramCost> trams;
  for (const auto& [entry, cost] : byTram) {
    // Charges of zero points can leave a tram in the map with no cost; it is not listed.
    if (cost.points > 0) trams.push_back(cost);
  }
  // The stable sort keeps the map's entry order among equals. Costs of 5, 5, 4 and 5 for entries
  // 1, 2, 3 and 9 come out as entries 1, 2, 9 and 3.
  std::stable_sort(trams.begin(), trams.end(),
                   [](const TramCost& a, const TramCost& b) { return a.points > b.points; });
  // Only ever shortens: with fewer trams than asked for, the list stays as it is and is not filled
  // up with empty ones.
  if (trams.size() > count) trams.resize(count);
  return trams;
}

std::string shiftSummary(const ShiftFacts& facts, const Standing& standing) {
  const long seed = facts.seed;
  std::string text = printedText("Ziarno %d. Ten sam dzien jeszcze raz: %s --seed %d",
                                 {seed, facts.command, seed}) +
                     "\n";
  if (!facts.day.empty()) {
    text += printedText("Dyzur dnia %s: ma go kazdy, kto gra dzis z --daily.", {facts.day}) + "\n";
  }
  text += printedText("Rozegrane minuty: %d (od %s do %s)",
                      {static_cast<long>(facts.minutesPlayed), minuteText(kPlayStartClock),
                       minuteText(kPlayStartClock + static_cast<int>(facts.minutesPlayed))}) +
          "\n";
  if (!facts.rated) {
    return text + printedText("Nie wpuszczono zadnego tramwaju: nie ma czego oceniac.") + "\n";
  }

  std::array<unsigned long, kChargeCauses> byCause{};
  unsigned long charged = 0;
  for (const Charge& c : facts.charges) {
    byCause[static_cast<int>(c.cause)] += c.points;
    charged += c.points;
  }
  const std::string rating = printedText(kRatingRows[facts.rating - 1].word);
  if (charged != facts.penaltyPoints) {
    text += printedText("Punkty karne: %d (granica; naliczono %d), ocena: %s",
                        {static_cast<long>(facts.penaltyPoints), number(charged), rating});
  } else {
    text += printedText("Punkty karne: %d, ocena: %s",
                        {static_cast<long>(facts.penaltyPoints), rating});
  }
  text += "\n";
  const std::array<unsigned long, kChargeCauses> trams = tramsByCause(facts.charges);
  for (int i = 0; i < kChargeCauses; ++i) {
    text +=
        printedText(kChargeCauseRows[i].summaryLine, {padded(byCause[i]), number(trams[i])}) + "\n";
  }
  if (charged > 0) text += dayPicture(facts) + "\n";

  const std::vector<TramCost> costliest = costliestTrams(facts, kTramsShown);
  if (costliest.empty()) {
    text += printedText("Zaden tramwaj nie kosztowal punktu.") + "\n";
  } else {
    text += printedText(costliest.size() == 1 ? N_("Tramwaj, ktory kosztowal punkty:")
                                              : N_("Tramwaje, ktore kosztowaly najwiecej:")) +
            "\n";
    for (const TramCost& t : costliest) {
      text += printedText("%s pkt: %s, wjazd wedlug rozkladu o %s",
                          {padded(t.points), t.run.str(), minuteText(t.entryTime)}) +
              "\n";
    }
  }
  if (facts.par) {
    text += printedText("Dyspozytor programu, ten sam dzien i te minuty: %d pkt.",
                        {static_cast<long>(*facts.par)}) +
            "\n";
  }
  if (facts.demo) text += printedText("Ten dyzur rozegral pokaz: nie jest zapisany.") + "\n";
  if (facts.replay) text += printedText("To byla powtorka: nie jest zapisana.") + "\n";
  if (facts.resumes > 0) {
    text += printedText("Zmiana dokonczona po przerwaniu (wznowien: %d).",
                        {static_cast<long>(facts.resumes)}) +
            "\n";
  }
  if (facts.takenOverAt != 0) {
    // Its first minutes were not the player's: no measure of the player's own shifts.
    text += printedText("Pulpit przejety o %s: zapisany, bez porownania z innymi dyzurami.",
                        {minuteText(static_cast<std::uint16_t>(facts.takenOverAt))}) +
            "\n";
  } else if (standing.known) {
    text += standingLines(facts, standing);
  }
  return text;
}

}  // namespace tramdesk

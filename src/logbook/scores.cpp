// The record's tables. Words that do not change with the number ("pkt",
// "min.") go with counts, since the catalogue holds one form of each text.
// Widths are counted in bytes: the languages of the catalogue write their
// tables in ASCII.
#include "logbook/scores.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/texts.h"
#include "line/minute_of_day.h"
#include "line/shift_result.h"

namespace tramdesk {
namespace {

constexpr std::size_t kLastShown = 10;
constexpr std::string_view kIndent = "  ";
constexpr std::string_view kGap = "  ";

// A table of columns, each as wide as its widest cell; numbers to the right.
// A header's trailing blanks only make room for its translation.
class Table {
 public:
  struct Column {
    // Held as a view and translated when the table is drawn, so the text must outlive the table;
    // string literals do.
    std::string_view header;  // a catalogue key
    bool number;
  };
  explicit Table(std::vector<Column> columns) : columns_(std::move(columns)) {}
  // A row may have no more cells than there are columns, since text() indexes the widths by the
  // cell's position.
  void add(std::vector<std::string> row) { rows_.push_back(std::move(row)); }
  // Measures all cells before drawing any. With seeds 123 and 20261226 under a six-letter header
  // the column is 8 wide, so 123 gets five blanks in front.
  std::string text() const {
    std::vector<std::string> headers;
    std::vector<std::size_t> widths;
    for (const Column& c : columns_) {
      headers.push_back(c.header.empty() ? std::string() : trimmed(printedText(c.header)));
      widths.push_back(headers.back().size());
    }
    for (const auto& row : rows_) {
      for (std::size_t i = 0; i < row.size(); ++i) widths[i] = std::max(widths[i], row[i].size());
    }
    std::string out = line(headers, widths);
    for (const auto& row : rows_) out += line(row, widths);
    return out;
  }

 private:
  std::string line(const std::vector<std::string>& cells,
                   const std::vector<std::size_t>& widths) const {
    std::string out(kIndent);
    for (std::size_t i = 0; i < cells.size(); ++i) {
      // The subtraction is unsigned: it relies on text() having taken each width as the largest
      // over the header and all rows.
      const std::string pad(widths[i] - cells[i].size(), ' ');
      if (i > 0) out += kGap;
      out += columns_[i].number ? pad + cells[i] : cells[i] + pad;
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out + "\n";
  }

  std::vector<Column> columns_;
  std::vector<std::vector<std::string>> rows_;
};

// Ratings count from 1 and the rows from 0, so 6 reads row 5; a rating below 1 or past the last
// row would index outside the table.
std::string ratingWord(const ShiftRecord& s) {
  return printedText(kRatingRows[static_cast<std::size_t>(s.rating - 1)].word);
}

std::string dateOf(const ShiftRecord& s) {
  return s.time.substr(0, 10);
}

// "2026-12-24 9.05": the day and the clock as the game shows it.
std::string whenOf(const ShiftRecord& s) {
  // The offsets rest on the fixed shape of the time: in "2026-12-20T09:05:00+0100" they give 09
  // and 05, so minute 545 and the text "9.05". The zone at the end is passed over, which leaves
  // the local clock as written. stoi throws if there are no digits there.
  const int hour = std::stoi(s.time.substr(11, 2));
  const int minute = std::stoi(s.time.substr(14, 2));
  return dateOf(s) + " " + minuteText(hour * 60 + minute);
}

// Padded with zeros so that it equals the first ten characters of a time on that day, which
// dailyDay compares, and so that days sort as text in the order of the calendar.
std::string dayText(std::chrono::year_month_day day) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(day.year()),
                static_cast<unsigned>(day.month()), static_cast<unsigned>(day.day()));
  return text;
}

bool taken(const ShiftRecord& s) {
  return !s.takenAt.empty();
}

// The filter behind both comparisons, by seed and by day. It keeps the record's order, so on a
// full tie the shift written first stays the best.
std::vector<ShiftRecord> ownShifts(const RecordReading& record) {
  std::vector<ShiftRecord> own;
  std::copy_if(record.shifts.begin(), record.shifts.end(), std::back_inserter(own),
               [](const ShiftRecord& s) { return !taken(s); });
  return own;
}

// The blank line stands before the title, so a section that has nothing to show and returns an
// empty text leaves no gap.
std::string section(std::string_view title) {
  return "\n" + printedText(title) + "\n";
}

std::string bestSection(const RecordReading& record) {
  const std::vector<ShiftRecord> best = bestOfEachSeed(record);
  if (best.empty()) return {};
  Table table({{N_("Lp."), true},
               {N_("Ziarno"), true},
               {N_("Pkt"), true},
               {N_("Min."), true},
               {N_("Ocena "), false},
               {N_("Data"), false}});
  for (std::size_t i = 0; i < best.size(); ++i) {
    const ShiftRecord& s = best[i];
    table.add({std::to_string(i + 1), std::to_string(s.seed), std::to_string(s.points),
               std::to_string(s.minutes), ratingWord(s), dateOf(s)});
  }
  return section(N_("Najlepszy dyzur na kazdym ziarnie (najdluzszy, z nich najmniej punktow):")) +
         table.text();
}

std::string lastSection(const RecordReading& record) {
  if (record.shifts.empty()) return {};
  Table table({{N_("Kiedy"), false},
               {N_("Ziarno"), true},
               {N_("Pkt"), true},
               {N_("Min."), true},
               {N_("Ocena "), false},
               {"", false}});
  // The min keeps the unsigned subtraction from wrapping: 6 shifts start at 0, 400 start at 390.
  const std::size_t first = record.shifts.size() - std::min(record.shifts.size(), kLastShown);
  // The comparison comes before the decrement, so the body sees 399 down to 390 and the loop also
  // ends properly when first is 0.
  for (std::size_t i = record.shifts.size(); i-- > first;) {
    const ShiftRecord& s = record.shifts[i];
    std::string mark;
    // One mark to a row: for a shift both taken over and resumed, the takeover is shown.
    if (taken(s)) {
      mark = printedText("przejety o %s", {s.takenAt});
    } else if (s.resumes > 0) {
      mark = printedText("wznowiony, razy: %d", {static_cast<long>(s.resumes)});
    }
    table.add({whenOf(s), std::to_string(s.seed), std::to_string(s.points),
               std::to_string(s.minutes), ratingWord(s), mark});
  }
  return section(N_("Ostatnie dyzury, najnowszy pierwszy:")) + table.text();
}

std::string dailySection(const RecordReading& record) {
  struct Day {
    ShiftRecord best;
    long shifts = 0;
  };
  // The keys are dates written year first, so the map's order is that of time and walking it
  // backwards gives the newest day first.
  std::map<std::string, Day> days;
  for (const ShiftRecord& s : ownShifts(record)) {
    const auto day = dailyDay(s);
    if (!day) continue;
    // The count starts at 0 because the next line adds the shift whether its day is new or not.
    // Two shifts of 1179 minutes on one day, with 12 and then 9 points, end as a count of 2 with
    // the 9 as best.
    auto [at, added] = days.try_emplace(*day, Day{s, 0});
    ++at->second.shifts;
    if (!added && betterShift(s, at->second.best)) at->second.best = s;
  }
  if (days.empty()) return {};
  Table table({{N_("Dzien"), false},
               {N_("Pkt"), true},
               {N_("Min."), true},
               {N_("Ocena "), false},
               {N_("Dyzurow"), true}});
  // The newest day first.
  for (auto at = days.rbegin(); at != days.rend(); ++at) {
    const ShiftRecord& s = at->second.best;
    table.add({at->first, std::to_string(s.points), std::to_string(s.minutes), ratingWord(s),
               std::to_string(at->second.shifts)});
  }
  return section(N_("Dyzury dnia z --daily, najlepszy z kazdego dnia:")) + table.text();
}

std::string takenSection(const RecordReading& record) {
  Table table({{N_("Kiedy"), false},
               {N_("Ziarno"), true},
               {N_("Pkt"), true},
               {N_("Min."), true},
               {N_("Ocena "), false},
               {N_("Przejety o"), true}});
  // Table does not tell whether it has rows, so this remembers it and spares the player a header
  // with nothing below.
  bool any = false;
  for (const ShiftRecord& s : record.shifts) {
    if (!taken(s)) continue;
    any = true;
    table.add({whenOf(s), std::to_string(s.seed), std::to_string(s.points),
               std::to_string(s.minutes), ratingWord(s), s.takenAt});
  }
  if (!any) return {};
  return section(N_("Przejete z pokazu lub powtorki, poza porownaniem z innymi dyzurami:")) +
         table.text();
}

// A CSV field is quoted only when it must be; the record's own fields never are.
std::string csvField(std::string_view field) {
  if (field.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(field);
  std::string quoted = "\"";
  // A quote inside the field is doubled: a"b becomes "a""b" with the outer quotes.
  for (char c : field) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

}  // namespace

RecordReading readRecord(std::string_view text) {
  RecordReading record;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    // Without a newline, end is npos and substr takes all that is left, so a torn last line is
    // still parsed or counted.
    const std::string_view line = text.substr(0, end);
    // The test for npos ends the loop: npos + 1 wraps to 0, and the same text would be read again
    // without end.
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    // An empty line holds no shift; nothing is lost by passing over it.
    if (line.empty()) continue;
    if (auto shift = parseRecordLine(line)) {
      record.shifts.push_back(std::move(*shift));
    } else {
      ++record.skipped;
    }
  }
  return record;
}

std::optional<std::string> dailyDay(const ShiftRecord& shift) {
  using namespace std::chrono;
  // The seed's decimal digits are read as year, month and day: 20261226 gives 2026, 12 and 26.
  // Such a split may name no real date, so ok() has to be asked before the day is used in
  // arithmetic.
  const year_month_day day{year(static_cast<int>(shift.seed / 10000)),
                           month(shift.seed / 100 % 100), std::chrono::day(shift.seed % 100)};
  // Seeds from the time of day stay below 8640000, far from any date.
  if (shift.seed < 10000000 || !day.ok()) return std::nullopt;
  const std::string played = dateOf(shift);
  const std::string text = dayText(day);
  // Going through sys_days carries the added day over the end of a month or year: seed 20261231
  // also accepts a shift dated 2027-01-01. The day returned is the seed's, so both count towards
  // the same one.
  if (played == text || played == dayText(year_month_day{sys_days{day} + days{1}})) return text;
  return std::nullopt;
}

// Must stay a strict order, false for two equal shifts, because stable_sort uses it and the loops
// that keep a best replace it only on true. Times are compared as text, thus by the local clock as
// written.
bool betterShift(const ShiftRecord& a, const ShiftRecord& b) {
  if (a.minutes != b.minutes) return a.minutes > b.minutes;
  if (a.points != b.points) return a.points < b.points;
  return a.time < b.time;
}

std::vector<ShiftRecord> bestOfEachSeed(const RecordReading& record) {
  std::map<std::uint32_t, ShiftRecord> best;
  for (const ShiftRecord& s : ownShifts(record)) {
    auto [at, added] = best.try_emplace(s.seed, s);
    // For a seed just added, the stored shift is this very one and there is nothing to compare.
    if (!added && betterShift(s, at->second)) at->second = s;
  }
  std::vector<ShiftRecord> table;
  for (const auto& [seed, shift] : best) table.push_back(shift);
  std::stable_sort(table.begin(), table.end(), betterShift);
  return table;
}

std::string scoresText(const RecordReading& record, std::string_view path) {
  const long takenOver = std::count_if(record.shifts.begin(), record.shifts.end(), taken);
  std::string text = printedText("Zapis dyzurow: %s", {path}) + "\n" +
                     printedText("Dyzurow: %d, w tym przejetych z pokazu lub powtorki: %d.",
                                 {static_cast<long>(record.shifts.size()), takenOver}) +
                     "\n";
  // A section without rows comes back empty, so the order here is all that lays out the page.
  text += bestSection(record) + lastSection(record) + dailySection(record) + takenSection(record);
  if (record.skipped > 0) {
    text += "\n" +
            printedText("Wiersze zapisu, ktorych nie dalo sie odczytac, pominiete: %d.",
                        {static_cast<long>(record.skipped)}) +
            "\n";
  }
  return text;
}

std::string noScoresText(std::string_view path) {
  if (path.empty()) {
    return printedText("Brak zapisu dyzurow: ani XDG_STATE_HOME, ani HOME nie wskazuje katalogu.") +
           "\n";
  }
  return printedText("Brak zapisanych dyzurow w %s.", {path}) + "\n";
}

std::string scoresCsv(const RecordReading& record) {
  std::string text = "time,seed,version,minutes,points,rating,resumed,taken\r\n";
  for (const ShiftRecord& s : record.shifts) {
    // The order must match the header line above. Rating and time go out raw, not as the
    // translated word and the game's clock, so the CSV is the same in every language.
    const std::array<std::string, 8> fields = {s.time,
                                               std::to_string(s.seed),
                                               s.version,
                                               std::to_string(s.minutes),
                                               std::to_string(s.points),
                                               std::to_string(s.rating),
                                               std::to_string(s.resumes),
                                               s.takenAt};
    for (std::size_t i = 0; i < fields.size(); ++i) {
      if (i > 0) text += ',';
      text += csvField(fields[i]);
    }
    text += "\r\n";
  }
  return text;
}

std::string scoresOutput(const std::string& path, std::string_view shownPath, bool csv,
                         std::string& error) {
  error.clear();
  std::string text;
  // An empty path means there is nowhere to look: the file is not read and the text stays empty,
  // which then reads as a record without shifts.
  bool missing = path.empty();
  if (!missing) error = readRecordFile(path, text, missing);
  if (!error.empty()) return {};
  const RecordReading record = readRecord(text);
  // Comes before the test for an empty record, so that a missing file still gives a CSV with its
  // header line.
  if (csv) return scoresCsv(record);
  // A file holding nothing but unreadable lines goes on to the table, where their number is told;
  // it is not passed off as no record.
  if (record.shifts.empty() && record.skipped == 0)
    return noScoresText(path.empty() ? "" : shownPath);
  return scoresText(record, shownPath);
}

}  // namespace tramdesk

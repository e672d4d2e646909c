/*
 * Checks the record's way from text to what the player sees. Most tests build shifts with shift(),
 * turn them into lines with recordLine and read them back through readRecord, so the writing and
 * the parsing have to agree before a table or CSV is compared. The rules for the best shift and
 * for the days of --daily are tried on values directly, without that round trip. The last test
 * goes through scoresOutput and rewrites one file on disk from state to state, so its steps depend
 * on their order.
 */
#include "logbook/scores.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "temp_directory.h"

namespace tramdesk {
namespace {

// Minutes come before points here, and both are plain numbers, so swapping them compiles. The
// defaults make a shift of the player's own, played without a break.
ShiftRecord shift(const char* time, std::uint32_t seed, unsigned minutes, unsigned points,
                  int rating, int resumes = 0, const char* takenAt = "") {
  return {time, seed, "1.0.0", minutes, points, rating, resumes, takenAt};
}

// Adds no separator, as recordLine ends its line itself.
std::string recordOf(const std::vector<ShiftRecord>& shifts) {
  std::string text;
  for (const ShiftRecord& s : shifts) text += recordLine(s);
  return text;
}

// Every line of `text` fits 80 columns.
void expectFitsEightyColumns(const std::string& text) {
  // Measures from one newline to the next, without the newline; text after the last one is not
  // measured.
  for (std::size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos; at = end + 1) {
    EXPECT_LE(end - at, 80u) << text.substr(at, end - at);
  }
}

TEST(Scores, ReadsTheRecordAndCountsWhatDoesNotRead) {
  // The added newline makes an empty line, which is not counted. The remark and the last line, cut
  // off in the middle and without a newline, are the two skipped.
  const std::string text = recordLine(shift("2026-12-24T13:07:23+0100", 7, 1179, 19, 6)) + "\n" +
                           "# my best day\n" +
                           recordLine(shift("2026-12-25T10:00:00+0100", 8, 300, 4, 5, 2)) +
                           "format=1 time=2026-12-26T10:00:00+0100 seed=9 vers";
  const RecordReading record = readRecord(text);
  ASSERT_EQ(record.shifts.size(), 2u);
  EXPECT_EQ(record.shifts[1].seed, 8u);
  EXPECT_EQ(record.shifts[1].resumes, 2);
  EXPECT_EQ(record.skipped, 2);
}

// The day's seed is the date it was played on, or the day before for a
// shift that ended after midnight.
TEST(Scores, TheDaysOfDaily) {
  // The refusals have different grounds: 28 December is two days late and 25 December a day early;
  // 2023 has no 29 February, though the shift is dated the day after; 20261300 has month 13 even
  // though the time's text matches; 4807696 is too small to be a date.
  const struct {
    std::uint32_t seed;
    const char* time;
    const char* day;  // nullptr: not a day of --daily
  } cases[] = {
      {20261226, "2026-12-26T10:00:00+0100", "2026-12-26"},
      {20261231, "2027-01-01T00:20:00+0100", "2026-12-31"},
      {20261226, "2026-12-28T10:00:00+0100", nullptr},
      {20261226, "2026-12-25T10:00:00+0100", nullptr},
      {20240229, "2024-02-29T10:00:00+0100", "2024-02-29"},
      {20230229, "2023-03-01T10:00:00+0100", nullptr},
      {20261300, "2026-13-00T10:00:00+0100", nullptr},
      {4807696, "2026-12-26T10:00:00+0100", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.seed) + " " + c.time);
    const auto day = dailyDay(shift(c.time, c.seed, 1179, 0, 6));
    if (c.day == nullptr) {
      EXPECT_FALSE(day);
    } else {
      // An empty optional is unequal to any text, so this also fails when no day was found.
      EXPECT_EQ(day, c.day);
    }
  }
}

// The longer shift is the better; of equal ones that with fewer points, then
// the first played. Shifts taken over are none of the player's own; resumed
// ones are.
TEST(Scores, BestOfEachSeed) {
  RecordReading record;
  // On seed 5 the taken shift with 2 points is left out, 60 minutes lose to 1179, and 30 points
  // beat 40. Seed 7 is a full tie that the earlier date wins, and seed 9 has no shift of the
  // player's own, so no row.
  record.shifts = {
      shift("2026-12-01T10:00:00+0100", 5, 60, 0, 6),
      shift("2026-12-02T10:00:00+0100", 5, 1179, 40, 5),
      shift("2026-12-03T10:00:00+0100", 5, 1179, 30, 5, 1),
      shift("2026-12-04T10:00:00+0100", 5, 1179, 2, 6, 0, "9.47"),
      shift("2026-12-05T10:00:00+0100", 6, 1179, 30, 5),
      shift("2026-12-06T10:00:00+0100", 7, 1179, 10, 6),
      shift("2026-12-07T10:00:00+0100", 7, 1179, 10, 6),
      shift("2026-12-08T10:00:00+0100", 8, 500, 1, 6),
      shift("2026-12-09T10:00:00+0100", 9, 1179, 1, 6, 0, "5.00"),
  };
  const std::vector<ShiftRecord> best = bestOfEachSeed(record);
  std::vector<std::string> times;
  for (const ShiftRecord& s : best) times.push_back(s.time.substr(0, 10));
  // The dates all differ and so name the shifts. Seeds 5 and 6 tie at 1179 minutes and 30 points,
  // so the date puts 3 December first; seed 8 comes last with 500 minutes despite its single
  // point.
  EXPECT_EQ(times,
            (std::vector<std::string>{"2026-12-06", "2026-12-03", "2026-12-05", "2026-12-08"}));
}

// Shared by several tests and picked from by index: 3 is the shift taken over and 4 the resumed
// one, so a shift put in between would change what they check.
const std::vector<ShiftRecord> kRecord = {
    shift("2026-12-20T09:05:00+0100", 4807696, 1179, 19, 6),
    shift("2026-12-21T18:30:00+0100", 4807696, 1179, 25, 5),
    shift("2026-12-26T10:00:00+0100", 20261226, 1179, 12, 6),
    shift("2026-12-26T11:00:00+0100", 20261226, 300, 40, 2, 0, "6.05"),
    shift("2026-12-26T23:50:00+0100", 20261226, 1179, 9, 6, 1),
    shift("2026-12-27T08:00:00+0100", 123, 61, 70, 1),
};

TEST(Scores, TheTable) {
  const RecordReading record = readRecord(recordOf(kRecord) + "torn line\n");
  // The same column differs in width between tables, as each measures its own rows: "bardzo
  // dobrze" makes the rating 13 wide in the second table, while 10 do in the first. Rows without a
  // mark end at the word, their padding cut off.
  EXPECT_EQ(scoresText(record, "/home/a/.local/state/tramdesk/shifts"),
            "Zapis dyzurow: /home/a/.local/state/tramdesk/shifts\n"
            "Dyzurow: 6, w tym przejetych z pokazu lub powtorki: 1.\n"
            "\n"
            "Najlepszy dyzur na kazdym ziarnie (najdluzszy, z nich najmniej punktow):\n"
            "  Lp.    Ziarno  Pkt  Min.  Ocena       Data\n"
            "    1  20261226    9  1179  znakomicie  2026-12-26\n"
            "    2   4807696   19  1179  znakomicie  2026-12-20\n"
            "    3       123   70    61  zwolnienie  2026-12-27\n"
            "\n"
            "Ostatnie dyzury, najnowszy pierwszy:\n"
            "  Kiedy               Ziarno  Pkt  Min.  Ocena\n"
            "  2026-12-27 8.00        123   70    61  zwolnienie\n"
            "  2026-12-26 23.50  20261226    9  1179  znakomicie     wznowiony, razy: 1\n"
            "  2026-12-26 11.00  20261226   40   300  warunkowo      przejety o 6.05\n"
            "  2026-12-26 10.00  20261226   12  1179  znakomicie\n"
            "  2026-12-21 18.30   4807696   25  1179  bardzo dobrze\n"
            "  2026-12-20 9.05    4807696   19  1179  znakomicie\n"
            "\n"
            "Dyzury dnia z --daily, najlepszy z kazdego dnia:\n"
            "  Dzien       Pkt  Min.  Ocena       Dyzurow\n"
            "  2026-12-26    9  1179  znakomicie        2\n"
            "\n"
            "Przejete z pokazu lub powtorki, poza porownaniem z innymi dyzurami:\n"
            "  Kiedy               Ziarno  Pkt  Min.  Ocena      Przejety o\n"
            "  2026-12-26 11.00  20261226   40   300  warunkowo        6.05\n"
            "\n"
            "Wiersze zapisu, ktorych nie dalo sie odczytac, pominiete: 1.\n");
}

// Years of play, a line in twenty damaged: the widest figures still fit, the
// last ten are ten, and every damaged line is counted.
TEST(Scores, HundredsOfShiftsWithDamagedLines) {
  std::string text;
  int damaged = 0;
  for (int i = 0; i < 400; ++i) {
    // Damaged lines are added beside the good ones and do not replace them: 20 of them, with all
    // 400 shifts still to be read.
    if (i % 20 == 7) {
      text += "format=1 time=2026-12-24T13:07:23+0100 seed=x\n";
      ++damaged;
    }
    // The figures are pushed to their widest: 4294967295 is the largest seed 32 bits hold, and
    // 65535 points fall on seed 5, which occurs once and so is sure of its row among the best.
    text += recordLine(shift("2026-12-24T13:07:23+0100", i % 3 == 0 ? 4294967295u : i, 1179,
                             i == 5 ? 65535 : static_cast<unsigned>(i % 600), 1 + i % 6,
                             i % 50 == 1 ? 1000000 : 0, i % 70 == 3 ? "23.58" : ""));
  }
  const RecordReading record = readRecord(text);
  EXPECT_EQ(record.shifts.size(), 400u);
  EXPECT_EQ(record.skipped, damaged);
  const std::string table = scoresText(record, "/s");
  expectFitsEightyColumns(table);
  const std::size_t last = table.find("Ostatnie dyzury");
  // A blank line divides the sections, so the first one after the title ends the table.
  const std::size_t end = table.find("\n\n", last);
  ASSERT_NE(end, std::string::npos);
  // The range takes in the newline of the last row but not the blank line: a title, a header and
  // ten rows make 12.
  EXPECT_EQ(std::count(table.begin() + static_cast<long>(last),
                       table.begin() + static_cast<long>(end + 1), '\n'),
            1 + 1 + 10);
  EXPECT_NE(table.find("pominiete: " + std::to_string(damaged) + "."), std::string::npos);
}

TEST(Scores, Csv) {
  // One plain shift, one taken over and one resumed. The two of the player's own end in a comma,
  // since their last field is empty.
  const RecordReading record = readRecord(recordOf({kRecord[0], kRecord[3], kRecord[4]}));
  EXPECT_EQ(scoresCsv(record),
            "time,seed,version,minutes,points,rating,resumed,taken\r\n"
            "2026-12-20T09:05:00+0100,4807696,1.0.0,1179,19,6,0,\r\n"
            "2026-12-26T11:00:00+0100,20261226,1.0.0,300,40,2,0,6.05\r\n"
            "2026-12-26T23:50:00+0100,20261226,1.0.0,1179,9,6,1,\r\n");
}

// What --scores prints for each state of the record's file.
TEST(Scores, TheFileAsFound) {
  const TempDirectory dir;
  const std::string path = (dir.path() / "shifts").string();
  const std::string directory = dir.path().string();
  std::string error;
  // No file has been made yet, and that is an answer for the player, not an error.
  EXPECT_EQ(scoresOutput(path, path, false, error), "Brak zapisanych dyzurow w " + path + ".\n");
  EXPECT_EQ(error, "");
  EXPECT_EQ(scoresOutput("", "", false, error),
            "Brak zapisu dyzurow: ani XDG_STATE_HOME, ani HOME nie wskazuje katalogu.\n");
  EXPECT_EQ(scoresOutput(path, path, true, error),
            "time,seed,version,minutes,points,rating,resumed,taken\r\n");
  // The unnamed stream closes at the end of the statement, so the file is complete on disk before
  // the next line reads it; opening it again below empties it first.
  std::ofstream(path) << "";
  EXPECT_EQ(scoresOutput(path, path, false, error), "Brak zapisanych dyzurow w " + path + ".\n");
  std::ofstream(path) << "only a damaged line\n";
  EXPECT_NE(scoresOutput(path, path, false, error).find("pominiete: 1."), std::string::npos);
  std::ofstream(path) << recordLine(kRecord[0]);
  // With a single row the seed's column is 7 wide, so two blanks stand before the seed where the
  // larger table has four.
  EXPECT_NE(scoresOutput(path, path, false, error).find("  2026-12-20 9.05  4807696   19  1179"),
            std::string::npos);
  // A directory where the record should be cannot be read: an error, no table.
  EXPECT_EQ(scoresOutput(directory, directory, false, error), "");
  // The message must name the path, so that the player can tell which file is meant.
  EXPECT_NE(error.find(directory), std::string::npos) << error;
}

}  // namespace
}  // namespace tramdesk

// Whole headless shifts kept by the logbook as the real program keeps them:
// the report's rows follow the rules that charged them and add up to the
// status line, the summary agrees with the report, and the record gets the
// shift's line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "bot/dispatcher_bot.h"
#include "headless_shift.h"
#include "line/board.h"
#include "line/seeded_random.h"
#include "logbook/logbook.h"
#include "logbook/shift_report.h"
#include "quitting_bot.h"
#include "temp_directory.h"
#include "timetable/timetables.h"

namespace tramdesk {
namespace {

// Minutes from a tram's entry time to its scheduled departure from the loop and to its scheduled
// exit: an entry at 4.30 is due out of the loop at 4.51 and at the exit at 5.08. The scheduled
// column of the report is checked against these.
constexpr std::uint16_t kLoopAfterEntry = 21;
constexpr std::uint16_t kExitAfterEntry = 38;

// Types a command of a tram's road now and then, whatever the line holds.
class CarelessPlayer final : public Player {
 public:
  explicit CarelessPlayer(unsigned seed) : pick_(seed) {}
  // Types at about one poll in three. The leading space opens the prompt, and each of the two
  // codes ends with its own Enter. The line is never consulted, so many commands can be refused.
  std::string onPoll(const TextScreen&) override {
    static constexpr const char* kRoad[] = {"wp\rwz\r", "wz\rlm\r", "lm\rrm\r", "rm\rhz\r",
                                            "hz\rhp\r", "hp\rhz\r", "hz\rrm\r", "rm\rlm\r",
                                            "lm\rwz\r", "wz\rwt\r", "wp\rlm\r", "hz\rlm\r"};
    return pick_() % 3 == 0 ? std::string(" ") + kRoad[pick_() % std::size(kRoad)] : "";
  }
  // Answers every wait with Enter, so that no pause for a key can stall the shift.
  std::string onWait(const TextScreen&) override { return "\r"; }

 private:
  // Separate from the shift's SeededRandom, so the player's draws do not disturb that sequence; a
  // fixed seed repeats the same typing.
  std::mt19937 pick_;
};

// One line of the report, with the fields in column order: readReport fills them by position, so a
// reordering here must be matched there.
struct Row {
  std::string clock, cause, run;
  int entry;
  std::string scheduled, actual;
  unsigned long points;
  unsigned total;
};

// Turns a clock text into minutes since midnight: "9.00" gives 540 and "4.30" gives 270. The text
// must contain the dot.
std::uint16_t minuteOf(const std::string& text) {
  const std::size_t dot = text.find('.');
  return static_cast<std::uint16_t>(std::stoi(text.substr(0, dot)) * 60 +
                                    std::stoi(text.substr(dot + 1)));
}

std::vector<Row> readReport(const std::string& text) {
  std::vector<Row> rows;
  std::istringstream in(text);
  std::string line;
  std::getline(in, line);
  EXPECT_EQ(line, std::string(kReportHeader) + "\r");
  while (std::getline(in, line)) {
    // getline splits at the line feed only, so the carriage return is still on the line and must
    // come off before the fields are cut, or it would stay in the last one.
    EXPECT_EQ(line.back(), '\r') << "not a CRLF line end";
    line.pop_back();
    std::vector<std::string> f;
    std::istringstream fields(line);
    for (std::string field; std::getline(fields, field, ',');) f.push_back(field);
    EXPECT_EQ(f.size(), 8u) << line;
    // EXPECT_EQ records the failure but carries on, so a short line has to be skipped before f[7]
    // is read.
    if (f.size() != 8) continue;
    rows.push_back({f[0], f[1], f[2], std::stoi(f[3]), f[4], f[5], std::stoul(f[6]),
                    static_cast<unsigned>(std::stoul(f[7]))});
  }
  return rows;
}

// The number in front of `label` on its own line of the summary.
unsigned long summaryFigure(const std::string& summary, const std::string& label) {
  const std::size_t at = summary.find(" pkt: " + label + ", tramwaje: ");
  // A figure no shift here should reach, so a missing line cannot pass for a cause that cost 0
  // points.
  if (at == std::string::npos) return 999999;
  // When the label is on the first line, rfind returns npos and adding 1 wraps to 0, the start of
  // the text.
  const std::size_t start = summary.rfind('\n', at) + 1;
  return std::stoul(summary.substr(start, at - start));
}

struct Day {
  const char* name;
  unsigned seed;
  // Left null for a day driven by `keys` alone.
  std::function<std::unique_ptr<Player>()> player;
  std::vector<std::pair<std::uint64_t, std::string>> keys;
  std::vector<std::string> causesSeen;  // causes that must be in the report
};

TEST(ShiftLogbook, ReportAddsUpAndFollowsTheRules) {
  // In the scripted days the "x" at poll 0 leaves the title, and in "qx" the q quits and the x
  // answers the rating. A day with no causes listed still has every row it produces checked.
  const Day days[] = {
      {"bot, seed 1", 1, [] { return std::make_unique<DispatcherBot>(); }, {}, {}},
      {"bot, seed 6", 6, [] { return std::make_unique<DispatcherBot>(); }, {}, {}},
      {"bot quitting at 9.00", 3, [] { return std::make_unique<QuittingBot>(" 9.00"); }, {}, {}},
      {"careless player",
       5,
       [] { return std::make_unique<CarelessPlayer>(5); },
       {},
       {"late admission", "late departure", "late exit"}},
      {"one tram, then nothing",
       2,
       nullptr,
       {{0, "x"}, {pollAtMinute(4, 30), " wp\rwz\r"}, {pollAtMinute(7, 0), "qx"}},
       {"late admission", "left waiting"}},
      // Nothing to rate: a report with only its header, and no line in the record.
      {"no tram admitted", 4, nullptr, {{0, "x"}, {pollAtMinute(5, 0), "qx"}}, {}},
  };
  for (const Day& day : days) {
    SCOPED_TRACE(day.name);
    TempDirectory dir;
    SeededRandom random(day.seed);
    // Owned here and lent to the shift as a raw pointer, so it is declared first and destroyed
    // after the shift.
    const std::unique_ptr<Player> player = day.player ? day.player() : nullptr;
    HeadlessShift shift(random, player.get());
    for (const auto& [poll, keys] : day.keys) shift.keysAt(poll, keys);
    ShiftLogbook logbook({dir / "report.csv",
                          recordPath((dir / "state").c_str(), dir.path().c_str()), true, day.seed,
                          "test"});
    ASSERT_EQ(logbook.checkReport(), "");
    // The logbook is filled from inside run, through this callback, so the report, summary and
    // record can be read only afterwards.
    ASSERT_EQ(shift.run([&](const ShiftResult& r) { logbook.keep(r); }), 0);
    const LineState& state = shift.state();
    EXPECT_EQ(logbook.warnings(), std::vector<std::string>{});

    const std::vector<Row> rows = readReport(slurpFile(dir / "report.csv"));
    unsigned long sum = 0;
    std::map<std::string, unsigned long> byCause;
    // A missing key starts at 0, below the first valid entry, so the first row of each timetable
    // passes the order check.
    std::map<std::string, int> lastEntry;
    for (const Row& r : rows) {
      SCOPED_TRACE(r.clock + " " + r.cause + " " + r.run);
      sum += r.points;
      byCause[r.cause] += r.points;
      EXPECT_GT(r.points, 0u);
      // The running total stops at 65535 while `sum` goes on: a sum of 65540 must still show
      // 65535.
      EXPECT_EQ(r.total, std::min(sum, 65535ul)) << "the status line's total after it";
      EXPECT_NE(runNumber(RunText(r.run)), 0) << "not a run of the line";
      // Entries count from 1. This must hold before entry - 1 is used as an index below.
      ASSERT_TRUE(1 <= r.entry && r.entry <= kTramsPerDay);
      // Each timetable is judged entry after entry, in the order trams pass.
      const std::string timetable = r.cause.substr(r.cause.find(' ') + 1);
      // Strictly greater, so a second charge for the same entry fails too. Early and late
      // departures share one sequence, while "left waiting" yields the key "waiting" and is not
      // ordered against admissions.
      EXPECT_GT(r.entry, lastEntry[timetable == "departure" ? "loop" : timetable]);
      lastEntry[timetable == "departure" ? "loop" : timetable] = r.entry;
      const std::uint16_t entryTime = state.entryTimetable[r.entry - 1].time;
      const std::uint16_t clock = minuteOf(r.clock);
      const std::uint16_t scheduled = minuteOf(r.scheduled);
      const std::uint16_t actual = minuteOf(r.actual);
      if (r.cause == "late admission" || r.cause == "left waiting") {
        EXPECT_EQ(scheduled, entryTime);
        EXPECT_EQ(actual, clock);
        EXPECT_EQ(r.run, state.entryTimetable[r.entry - 1].run.str())
            << "a tram at WP is its entry";
      } else if (r.cause == "late exit") {
        EXPECT_EQ(scheduled, entryTime + kExitAfterEntry);
        EXPECT_EQ(actual, clock) << "judged on arrival";
        EXPECT_GT(actual, scheduled);
      } else {
        ASSERT_TRUE(r.cause == "early departure" || r.cause == "late departure") << r.cause;
        EXPECT_EQ(scheduled, entryTime + kLoopAfterEntry);
        // A tram due at 4.51 that is sent at 4.55 gets its row at 4.56.
        EXPECT_EQ(actual + 1, clock) << "judged in the minute step after the command";
        if (r.cause == "late departure") {
          EXPECT_GT(actual, scheduled);
        }
        // Checked in one direction only: leaving before the scheduled minute must be called early,
        // but an early departure is not itself required to precede it.
        if (actual < scheduled) {
          EXPECT_EQ(r.cause, "early departure");
        }
      }
      if (r.cause == "left waiting") {
        // Compares addresses, so the loop must take rows by reference; a copy would never match.
        EXPECT_EQ(&r, &rows.back()) << "charged at the very end";
        EXPECT_EQ(clock, state.clock);
      }
    }
    // No cap is applied here, unlike in the row totals, so the days in the table must stay within
    // 65535 points.
    EXPECT_EQ(sum, state.penaltyPoints) << "the report does not add up to the status line";
    for (const std::string& cause : day.causesSeen) {
      EXPECT_GT(byCause[cause], 0u) << cause << " never charged";
    }

    const std::string summary = logbook.summary();
    EXPECT_NE(summary.find(": tramdesk --seed " + std::to_string(day.seed) + "\n"),
              std::string::npos);
    EXPECT_NE(summary.find("Rozegrane minuty: " + std::to_string(state.clock - kPlayStartClock)),
              std::string::npos);
    if (state.shiftStarted == 0) {
      EXPECT_EQ(rows.size(), 0u);
      EXPECT_NE(summary.find("Nie wpuszczono zadnego tramwaju"), std::string::npos) << summary;
      EXPECT_FALSE(std::filesystem::exists(dir / "state")) << "an unrated shift was recorded";
      // An unrated shift has no breakdown by cause and no record to compare.
      continue;
    }
    EXPECT_NE(summary.find("Punkty karne: " + std::to_string(state.penaltyPoints) + ","),
              std::string::npos)
        << summary;
    const std::pair<const char*, const char*> causes[] = {
        {"late admission", "spoznione wpuszczenia"},
        {"early departure", "wczesne odjazdy z petli"},
        {"late departure", "spoznione odjazdy z petli"},
        {"late exit", "spoznione przyjazdy do WT"},
        {"left waiting", "tramwaj czekajacy na koniec dyzuru"},
    };
    for (const auto& [cause, label] : causes) {
      // A cause that never occurred reads as 0 from the map, so the summary must print its line
      // even then.
      EXPECT_EQ(summaryFigure(summary, label), byCause[cause]) << label << "\n" << summary;
    }

    const std::string record = slurpFile(dir / "state/tramdesk/shifts");
    // The directory is new for each day, so the file should hold just this shift's line; its final
    // newline is cut off before parsing.
    const auto line = parseRecordLine(record.substr(0, record.size() - 1));
    ASSERT_TRUE(line) << record;
    EXPECT_EQ(line->seed, day.seed);
    EXPECT_EQ(line->minutes, state.clock - kPlayStartClock);
    EXPECT_EQ(line->points, state.penaltyPoints);
  }
}

// A demo nobody took over is read against the record but never written to it;
// with --no-record the player's own shift is not either.
TEST(ShiftLogbook, DemoAndNoRecordLeaveTheRecordAlone) {
  const struct {
    const char* name;
    bool atDesk;
    bool record;
    bool demoLine;
  } cases[] = {
      {"the player's shift", true, true, false},
      {"a demo nobody took over", false, true, true},
      {"--no-record", true, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDirectory dir;
    const std::string path = dir / "state/tramdesk/shifts";
    std::filesystem::create_directories(dir / "state/tramdesk");
    const std::string earlier =
        recordLine({"2026-12-24T13:07:23+0100", 2, "1.0.0", 161, 9, 6, 0, ""});
    // Written before the shift so that there is an earlier result to find. It has the same seed,
    // 2, with 161 minutes and 9 points, the figures the summary must quote at the end.
    writeFile(path, earlier);
    SeededRandom random(2);
    HeadlessShift shift(random);
    shift.keysAt(0, "x");
    shift.keysAt(pollAtMinute(4, 30), " wp\rwz\r");
    shift.keysAt(pollAtMinute(7, 0), "qx");
    ShiftLogbook logbook({"", path, c.record, 2, "test"});
    // Set before run, because keep is called during it and the origin decides whether the shift is
    // recorded.
    logbook.setOrigin(c.atDesk ? ShiftOrigin::own : ShiftOrigin::demo, 0);
    ASSERT_EQ(shift.run([&](const ShiftResult& r) { logbook.keep(r); }), 0);
    const std::string record = slurpFile(path);
    // The file may grow only when the player was at the desk and recording is on; either one
    // missing leaves its size unchanged.
    EXPECT_EQ(record.size() > earlier.size(), c.atDesk && c.record) << record;
    EXPECT_EQ(logbook.summary().find("Ten dyzur rozegral pokaz") != std::string::npos, c.demoLine);
    // Expected in all three cases: turning recording off stops the writing, not the comparison
    // with the earlier shift.
    EXPECT_NE(logbook.summary().find("Poprzedni dyzur na ziarnie 2, 161 min.: 9 pkt."),
              std::string::npos)
        << logbook.summary();
  }
}

}  // namespace
}  // namespace tramdesk

/*
 * Checks what surrounds a shift: the seed it starts from, whether the lessons are offered, and
 * what is printed with which exit status. Most cases are tables of plain values passed to one
 * function, so no terminal or real clock is needed. A run's results travel in a chain: runDesk
 * fills the logbook and the journal error, shiftEnd gathers them into a ShiftEnd, and afterShift
 * turns that into a Printout of output, errors and status. The last two tests play runDesk itself
 * over scripted keys. Tests that touch files make their own temporary directory, so none depends
 * on another.
 */
#include "desk/desk_run.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "console/real_time.h"
#include "logbook/shift_record.h"
#include "scripted_device.h"
#include "temp_directory.h"

namespace tramdesk {
namespace {

TEST(DeskRun, SeedsFromTheClock) {
  const struct {
    LocalTime now;
    // The date read as decimal digits: 2027 * 10000 + 1 * 100 + 4 = 20270104, so the seed is the
    // same all day and dayText can turn it back into a date.
    std::uint32_t day;
    // Hundredths of a second since midnight: 5:22:50.07 is (5 * 3600 + 22 * 60 + 50) * 100 + 7 =
    // 1937007.
    std::uint32_t timeOfDay;
    const char* dayText;
  } cases[] = {
      {{2026, 12, 26, 23, 59, 59, 99}, 20261226, 8639999, "2026-12-26"},
      {{2027, 1, 4, 0, 0, 0, 0}, 20270104, 0, "2027-01-04"},
      {{2027, 1, 4, 5, 22, 50, 7}, 20270104, 1937007, "2027-01-04"},
      // A leap second still gives a seed below a day's hundredths and one more second.
      {{2016, 12, 31, 23, 59, 60, 99}, 20161231, 8640099, "2016-12-31"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(seedOfDay(c.now), c.day) << c.dayText;
    EXPECT_EQ(seedOfTimeOfDay(c.now), c.timeOfDay) << c.dayText;
    EXPECT_EQ(dayText(c.day), c.dayText);
  }
}

TEST(DeskRun, TheSeedAskedForWinsOverTheDayAndTheClock) {
  const LocalTime now{2027, 1, 4, 5, 22, 50, 7};
  const struct {
    // Optional because 0 is a seed like any other: a given 0 must come back as 0 and not fall
    // through to the clock. The last row holds the largest 32-bit value, which must pass
    // unchanged.
    std::optional<std::uint32_t> given;
    bool daily;
    std::uint32_t fresh;
    // Set when the player named a seed or the day, empty when the seed merely came from the clock,
    // although fresh holds a usable seed in each case.
    std::optional<std::uint32_t> asked;
  } cases[] = {
      {std::nullopt, false, 1937007, std::nullopt},
      {std::nullopt, true, 20270104, 20270104},
      {0u, false, 0, 0u},
      {4294967295u, false, 4294967295u, 4294967295u},
  };
  for (const auto& c : cases) {
    const SeedChoice seeds = chooseSeed(c.given, c.daily, now);
    EXPECT_EQ(seeds.fresh, c.fresh);
    EXPECT_EQ(seeds.asked, c.asked);
  }
}

TEST(DeskRun, OnlyAPlayerWithNoShiftInTheRecordIsOfferedTheLessons) {
  const TempDirectory directory;
  // A well-formed line, so that the files "one" and "damaged" differ in whether a shift can be
  // parsed from them, not in whether they have content.
  const std::string shift = recordLine({"2026-12-24T13:07:23+0100", 7, "1.0.0", 300, 4, 5, 0, ""});
  writeFile(directory / "empty", "");
  writeFile(directory / "one", shift);
  writeFile(directory / "damaged", "not a shift\n");
  std::filesystem::create_directory(directory / "a-directory");
  const struct {
    std::string path;
    bool noRecord;
  } cases[] = {
      {"", false},  // no home to keep a record in
      {directory / "missing", true},
      {directory / "empty", true},
      {directory / "damaged", true},
      {directory / "one", false},
      // A record that cannot be read may hold shifts.
      {directory / "a-directory", false},
  };
  for (const auto& c : cases) EXPECT_EQ(hasNoRecord(c.path), c.noRecord) << c.path;
}

TEST(DeskRun, ARefusedJournalIsNamedWithItsLineAndHowToGoOn) {
  const struct {
    // The path, then the fault with its line, then advice. An empty path or a line of 0 is left
    // out of the message together with its colon, and advice that is not empty gets a prefixed
    // line of its own.
    DeskChoice::Refusal refusal;
    const char* err;
  } cases[] = {
      {{"", {0, "no interrupted shift"}, ""}, "tramdesk: no interrupted shift\n"},
      {{"/s/a.journal", {0, "cannot read"}, ""}, "tramdesk: /s/a.journal: cannot read\n"},
      {{"/s/a.journal", {868, "a line after the rating"}, "the journal is left as it is"},
       "tramdesk: /s/a.journal:868: a line after the rating\n"
       "tramdesk: the journal is left as it is\n"},
      // A name or a fault read from outside cannot move the terminal's cursor.
      {{"/s/\x1b[2J.journal", {3, "bad key \x07"}, ""},
       "tramdesk: /s/\\e[2J.journal:3: bad key \\x07\n"},
  };
  for (const auto& c : cases) {
    const Printout printout = refusalPrintout(c.refusal);
    EXPECT_EQ(printout.out, "");
    EXPECT_EQ(printout.err, c.err);
    EXPECT_EQ(printout.status, 2);
  }
}

TEST(DeskRun, ScoresAreOutputThatMustArriveOrAnError) {
  const TempDirectory directory;
  std::filesystem::create_directory(directory / "a-directory");
  // A missing record is an ordinary answer, not a failure: the message goes to the output and the
  // status stays 0.
  const Printout none = scoresPrintout(directory / "missing", false);
  EXPECT_EQ(none.out, "Brak zapisanych dyzurow w " + (directory / "missing") + ".\n");
  EXPECT_EQ(none.err, "");
  EXPECT_EQ(none.status, 0);
  EXPECT_TRUE(none.outMustArrive);

  // The path exists but cannot be read as a file, so the output stays empty and the error sets
  // status 1.
  const Printout unreadable = scoresPrintout(directory / "a-directory", false);
  EXPECT_EQ(unreadable.out, "");
  EXPECT_TRUE(unreadable.err.starts_with("tramdesk: --scores: ")) << unreadable.err;
  EXPECT_EQ(unreadable.status, 1);
}

TEST(DeskRun, WhatIsPrintedAfterTheShiftAndTheStatus) {
  const struct {
    const char* name;
    // In order: whether the game could use the terminal, the status, the error, the summary, the
    // logbook's warnings, the journal's error and whether the report failed. With the first one
    // false, just the error is printed and a status of 0 becomes 1.
    ShiftEnd end;
    // Drops the summary alone; warnings are still printed.
    bool quiet;
    const char* out;
    const char* err;
    int status;
  } cases[] = {
      {"rated", {true, 0, "", "summary\n", {}, "", false}, false, "summary\n", "", 0},
      {"rated, quiet", {true, 0, "", "summary\n", {}, "", false}, true, "", "", 0},
      // The lessons ended without a shift: nothing was kept.
      {"nothing kept", {true, 0, "", std::nullopt, {}, "", false}, false, "", "", 0},
      {"a signal", {true, 130, "", "summary\n", {}, "", false}, false, "", "", 130},
      {"the logbook's warnings, escaped",
       {true, 0, "", "summary\n", {"record: cannot write", "bad \x1b name"}, "", false},
       false,
       "summary\n",
       "tramdesk: record: cannot write\ntramdesk: bad \\e name\n",
       0},
      {"the journal's warning",
       {true, 0, "", "summary\n", {}, "cannot write 'x'", false},
       true,
       "",
       "tramdesk: przebieg dyzuru nie zapisany: cannot write 'x'\n",
       0},
      {"a report not written fails a rated shift",
       {true, 0, "", "summary\n", {"--report: cannot write"}, "", true},
       false,
       "summary\n",
       "tramdesk: --report: cannot write\n",
       1},
      {"and leaves a signal's status",
       {true, 131, "", std::nullopt, {}, "", true},
       false,
       "",
       "",
       131},
      {"an error first, then the warnings",
       {true, 1, "out of memory", std::nullopt, {"w"}, "j", false},
       false,
       "",
       "tramdesk: out of memory\ntramdesk: w\ntramdesk: przebieg dyzuru nie zapisany: j\n",
       1},
      {"a terminal the game cannot use",
       {false, 0, "not a terminal", std::nullopt, {"w"}, "j", false},
       false,
       "",
       "tramdesk: not a terminal\n",
       1},
  };
  for (const auto& c : cases) {
    const Printout printout = afterShift(c.end, c.quiet);
    EXPECT_EQ(printout.out, c.out) << c.name;
    EXPECT_EQ(printout.err, c.err) << c.name;
    EXPECT_EQ(printout.status, c.status) << c.name;
    // Unlike the scores, the summary is not marked as output that must arrive.
    EXPECT_FALSE(printout.outMustArrive) << c.name;
  }
}

TEST(DeskRun, AShiftNotKeptHasNoSummary) {
  // Nothing has been kept in this logbook, so shiftEnd must leave the summary empty rather than
  // ask for one, yet still pass the journal's error on.
  const ShiftLogbook logbook({});
  const ShiftEnd end = shiftEnd(true, 0, "", logbook, "j");
  EXPECT_FALSE(end.summary);
  EXPECT_EQ(end.journalError, "j");
  EXPECT_FALSE(end.reportFailed);
}

// Lessons left with Q keep nothing and leave the screen blank for the
// terminal to be given back.
TEST(DeskRun, LessonsLeftKeepNothing) {
  ScriptedDevice device;
  device.keys("Q");
  TextScreen screen;
  ShiftLogbook logbook({});
  std::string journalError;
  DeskChoice choice;
  choice.seed = 7;
  const DeskRun run{0, false, "", false, true, false, "9.9.9"};
  EXPECT_EQ(runDesk(choice, run, device, screen, logbook, journalError), 0);
  // The Q was really read, so the run ended because of it and not before it.
  EXPECT_TRUE(device.scriptDone());
  EXPECT_FALSE(logbook.kept());
  EXPECT_EQ(journalError, "");
  for (int row = 1; row <= kScreenRows; ++row) {
    EXPECT_EQ(screen.textAt(1, row, kScreenColumns), std::string(kScreenColumns, ' ')) << row;
  }
}

// The journal's failure is taken however the run ends, here by a throw.
TEST(DeskRun, AJournalNotWrittenIsToldAfterAThrow) {
  const TempDirectory directory;
  // An ordinary file stands where the journal's directory is expected, so no journal can be
  // created under it.
  writeFile(directory / "file", "");
  ScriptedDevice device;
  // The script's only key; once it is used up the device throws ScriptExhausted, which ends the
  // run in the middle.
  device.keysAt(30, "x");
  TextScreen screen;
  ShiftLogbook logbook({});
  std::string journalError;
  DeskChoice choice;
  choice.seed = 7;
  const DeskRun run{0, false, directory / "file", true, false, false, "9.9.9"};
  EXPECT_THROW(runDesk(choice, run, device, screen, logbook, journalError), ScriptExhausted);
  // The error comes back through the reference argument, since a run that throws returns no value.
  EXPECT_NE(journalError, "");
}

}  // namespace
}  // namespace tramdesk

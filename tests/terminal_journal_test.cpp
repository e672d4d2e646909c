// The journal of the real program: a shift ended from outside at any moment
// and taken up again with R ends as the shift that was never interrupted, a
// replay writes the report of the shift it replays and is taken with one
// Space, and a damaged journal found is named on the title.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

#include "game_pane.h"
#include "headless_shift.h"
#include "line/seeded_random.h"
#include "logbook/journal.h"
#include "logbook/shift_report.h"
#include "temp_directory.h"
#include "tmux_session.h"

namespace tramdesk {
namespace {

const char* const kOffer = " R - dokonczenie zmiany przerwanej o godzinie ";
constexpr std::uint32_t kSeed = 7;

// The journals in a state home's journal directory, oldest first.
std::vector<std::string> journalsIn(const std::string& stateHome) {
  std::vector<std::string> paths;
  std::error_code ignored;
  for (const auto& entry :
       std::filesystem::directory_iterator(stateHome + "/tramdesk/journal", ignored)) {
    paths.push_back(entry.path().string());
  }
  std::sort(paths.begin(), paths.end());
  return paths;
}

// The report of the shift that reads the journal's keys at their polls from
// the start, uninterrupted: the keys a resume dropped are not among them.
std::string reportOfUninterrupted(const Journal& journal) {
  SeededRandom random(journal.seed);
  HeadlessShift shift(random);
  for (const JournalKey& key : journal.keys) {
    shift.keysAt(key.poll, std::string(1, static_cast<char>(key.byte)));
  }
  // The rating's key, past the last poll of a whole day.
  shift.keysAt(journal.rating ? journal.rating->poll + 1 : 0, "x");
  std::string report;
  shift.run([&](const ShiftResult& r) { report = shiftReport(r.state.chargeLog.charges); });
  return report;
}

void admitTheFirstTram(TmuxSession& pane) {
  pane.literal(" wp");
  pane.keys("Enter");
  pane.literal("wz");
  pane.keys("Enter");
  ASSERT_TRUE(pane.waitForText("27/3")) << pane.capture();
}

// A shift killed, hung up on or interrupted with Ctrl-C in each state the game
// can be in, taken up with R at the next start, played on and rated: its
// report is the one the same keys at the same polls give without the break.
TEST(TerminalJournal, AShiftTakenUpWithREndsAsIfNeverInterrupted) {
  SKIP_WITHOUT_TMUX();
  const struct {
    const char* name;
    std::function<void(TmuxSession&)> reach;
  } moments[] = {
      {"main loop", [](TmuxSession&) {}},
      {"prompt half typed",
       [](TmuxSession& pane) {
         pane.literal(" wz");
         pane.keys("Enter");
         pane.literal("l");
         ASSERT_TRUE(pane.waitForText("Ruch : l")) << pane.capture();
       }},
      {"help open",
       [](TmuxSession& pane) {
         pane.keys("F1");
         ASSERT_TRUE(pane.waitForText("Pomoc 1/3")) << pane.capture();
       }},
      {"size message",
       [](TmuxSession& pane) {
         pane.resize(60, 20);
         ASSERT_TRUE(pane.waitForText("Za male okno")) << pane.capture();
       }},
      {"just after a minute end",
       [](TmuxSession& pane) {
         const int clock = clockMinutes(pane);
         ASSERT_TRUE(pane.waitFor([&](const std::string&) { return clockMinutes(pane) > clock; }));
       }},
  };
  const struct {
    const char* name;
    int status;
    std::function<void(TmuxSession&)> end;
  } endings[] = {
      {"SIGKILL", 128 + SIGKILL, [](TmuxSession& pane) { kill(pane.programPid(), SIGKILL); }},
      {"SIGHUP", 128 + SIGHUP, [](TmuxSession& pane) { kill(pane.programPid(), SIGHUP); }},
      {"Ctrl-C", 128 + SIGINT, [](TmuxSession& pane) { pane.keys("C-c"); }},
  };
  for (const auto& moment : moments) {
    for (const auto& ending : endings) {
      SCOPED_TRACE(std::string(moment.name) + ", " + ending.name);
      TempDirectory dir;
      const std::string state = dir / "state";
      const PaneSetup setup{.env = "XDG_STATE_HOME=" + state};
      {
        TmuxSession pane(kGame + " --seed 7 --minute 0.2", setup);
        ASSERT_NO_FATAL_FAILURE(openShift(pane));
        admitTheFirstTram(pane);
        moment.reach(pane);
        ending.end(pane);
        ASSERT_EQ(pane.exitStatus(), ending.status);
      }
      ASSERT_EQ(journalsIn(state).size(), 1u);
      const std::string report = dir / "day.csv";
      {
        // The minute's length is no part of the shift: the polls are.
        TmuxSession pane(kGame + " --minute 0.05 --report " + report, setup);
        ASSERT_TRUE(pane.waitForText(kOffer)) << pane.capture();
        pane.keys("R");
        ASSERT_TRUE(pane.waitForText(kHints)) << pane.capture();
        // The admission before the break is kept: 27/3 is the next to come.
        EXPECT_NE(pane.row(19).find("27/3"), std::string::npos) << pane.capture();
        pane.literal(" wz");
        pane.keys("Enter");
        pane.literal("lm");
        pane.keys("Enter");
        // Trams left waiting cost points at the end.
        ASSERT_TRUE(
            pane.waitFor([&](const std::string&) { return clockMinutes(pane) >= 5 * 60; }, 20));
        pane.keys("q");
        ASSERT_TRUE(pane.waitForText(kRatingKey)) << pane.capture();
        pane.keys("x");
        ASSERT_EQ(pane.exitStatus(), 0);
      }
      const std::vector<std::string> journals = journalsIn(state);
      ASSERT_EQ(journals.size(), 1u) << "the resume went on in the same journal";
      Journal journal;
      ASSERT_FALSE(readJournal(journals[0], journal));
      EXPECT_EQ(journal.resumes, 1);
      ASSERT_TRUE(journal.rating);
      EXPECT_EQ(journal.seed, kSeed);
      const std::string uninterrupted = reportOfUninterrupted(journal);
      EXPECT_EQ(slurpFile(report), uninterrupted);
      EXPECT_GT(std::count(uninterrupted.begin(), uninterrupted.end(), '\n'), 1) << "no charge";
    }
  }
}

// Plays a shift of seed 7 to 5.00 with one admission and rates it.
void playToFive(TmuxSession& pane) {
  ASSERT_NO_FATAL_FAILURE(openShift(pane));
  admitTheFirstTram(pane);
  ASSERT_TRUE(pane.waitFor([&](const std::string&) { return clockMinutes(pane) >= 5 * 60; }, 20));
  pane.keys("q");
  ASSERT_TRUE(pane.waitForText(kRatingKey)) << pane.capture();
  pane.keys("x");
  ASSERT_EQ(pane.exitStatus(), 0);
}

// A replay nobody takes over writes the shift's own report and nothing else:
// no record line, no journal.
TEST(TerminalJournal, AReplayWritesTheReportOfTheShiftItReplays) {
  SKIP_WITHOUT_TMUX();
  TempDirectory dir;
  const std::string state = dir / "state";
  const PaneSetup setup{.env = "XDG_STATE_HOME=" + state};
  {
    TmuxSession pane(kGame + " --seed 7 --minute 0.05 --report " + (dir / "shift.csv"), setup);
    playToFive(pane);
  }
  const std::vector<std::string> journals = journalsIn(state);
  ASSERT_EQ(journals.size(), 1u);
  const std::string record = slurpFile(state + "/tramdesk/shifts");
  {
    TmuxSession pane(
        kGame + " --minute 0.01 --replay " + journals[0] + " --report " + (dir / "replay.csv"),
        setup);
    ASSERT_TRUE(pane.waitForText(kWish)) << pane.capture();
    pane.keys("x");
    ASSERT_TRUE(pane.waitForText(kRatingKey, 30)) << pane.capture();
    pane.keys("x");
    ASSERT_EQ(pane.exitStatus(), 0);
    EXPECT_TRUE(pane.waitForText("To byla powtorka: nie jest zapisana.")) << pane.capture();
  }
  const std::string report = slurpFile(dir / "shift.csv");
  EXPECT_GT(std::count(report.begin(), report.end(), '\n'), 1) << "no charge";
  EXPECT_EQ(slurpFile(dir / "replay.csv"), report);
  EXPECT_EQ(slurpFile(state + "/tramdesk/shifts"), record);
  EXPECT_EQ(journalsIn(state), journals);
}

// A replay leaves its title by itself and shows its own mark; one Space,
// the one that ends a pause, takes the desk: the command it is typing is
// finished, the prompt opens for the player, and the shift goes on in a
// journal of its own that begins with the replayed keys.
TEST(TerminalJournal, SpaceTakesTheDeskFromAReplay) {
  SKIP_WITHOUT_TMUX();
  TempDirectory dir;
  const std::string state = dir / "state";
  const PaneSetup setup{.env = "XDG_STATE_HOME=" + state};
  {
    TmuxSession pane(kGame + " --seed 7 --minute 0.05", setup);
    playToFive(pane);
  }
  const std::vector<std::string> journals = journalsIn(state);
  ASSERT_EQ(journals.size(), 1u);
  Journal original;
  ASSERT_FALSE(readJournal(journals[0], original));
  {
    TmuxSession pane(kGame + " --minute 0.2 --replay " + journals[0], setup);
    ASSERT_TRUE(pane.waitForText(kWish)) << pane.capture();
    // No key: the title goes after its 3 seconds.
    ASSERT_TRUE(pane.waitFor(
        [](const std::string& screen) {
          return screen.substr(0, screen.find('\n')).find(" POWTORKA ") != std::string::npos;
        },
        10))
        << pane.capture();
    // Past the replayed admission.
    ASSERT_TRUE(pane.waitForText("27/3")) << pane.capture();
    pane.keys("P");
    ASSERT_TRUE(pane.waitForText("PAUZA")) << pane.capture();
    pane.keys("Space");
    ASSERT_TRUE(pane.waitForText("Pozycja :")) << pane.capture();
    EXPECT_EQ(pane.row(1).find("POWTORKA"), std::string::npos) << pane.capture();
    pane.keys("Enter");
    pane.keys("Enter");
    ASSERT_TRUE(pane.waitForText(kHints)) << pane.capture();
    pane.keys("q");
    ASSERT_TRUE(pane.waitForText(kRatingKey)) << pane.capture();
    pane.keys("x");
    ASSERT_EQ(pane.exitStatus(), 0);
  }
  const std::vector<std::string> after = journalsIn(state);
  ASSERT_EQ(after.size(), 2u);
  Journal taken;
  ASSERT_FALSE(readJournal(after[0] == journals[0] ? after[1] : after[0], taken));
  EXPECT_EQ(taken.seed, kSeed);
  ASSERT_TRUE(taken.rating);
  // The title's key, the admission, then the player's own.
  ASSERT_GT(taken.keys.size(), 8u);
  for (std::size_t i = 0; i < 8; ++i) {
    EXPECT_EQ(taken.keys[i].poll, original.keys[i].poll) << i;
    EXPECT_EQ(taken.keys[i].byte, original.keys[i].byte) << i;
  }
  const std::string record = slurpFile(state + "/tramdesk/shifts");
  const std::string last = record.substr(record.rfind('\n', record.size() - 2) + 1);
  EXPECT_NE(last.find(" taken=4."), std::string::npos) << record;
}

// A damaged journal the game finds by itself does not stop it: the title
// names it on row 24, R takes nothing up, and the file is left as it was.
TEST(TerminalJournal, ADamagedJournalFoundIsNamedOnTheTitle) {
  SKIP_WITHOUT_TMUX();
  TempDirectory dir;
  const std::string state = dir / "state";
  std::filesystem::create_directories(state + "/tramdesk/journal");
  const std::string name = "20261226-091623-seed7.journal";
  const std::string path = state + "/tramdesk/journal/" + name;
  const std::string text = "tramdesk-journal format=1 version=" TRAMDESK_VERSION
                           " seed=7 start=2026-12-26T09:16:23+0100\nkey 0 120\nrest 0\n"
                           "minute 12000 4.21\nkey 12001 1x\nkey 120";
  writeFile(path, text);
  TmuxSession pane(kGame + " --seed 3", PaneSetup{.env = "XDG_STATE_HOME=" + state});
  ASSERT_TRUE(pane.waitForText(kWish)) << pane.capture();
  std::string notice = pane.row(24);
  notice.erase(notice.find_last_not_of(' ') + 1);
  EXPECT_EQ(notice, " Przebieg " + name + " uszkodzony w wierszu 5: pominiety") << pane.capture();
  pane.keys("r");
  ASSERT_TRUE(pane.waitForText(kHints)) << pane.capture();
  pane.keys("q");
  ASSERT_TRUE(pane.waitForText(kRatingKey)) << pane.capture();
  pane.keys("x");
  EXPECT_EQ(pane.exitStatus(), 0);
  EXPECT_NE(pane.capture().find("Ziarno 3."), std::string::npos) << pane.capture();
  EXPECT_EQ(slurpFile(path), text);
}

}  // namespace
}  // namespace tramdesk

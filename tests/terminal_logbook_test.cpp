// What the real program keeps of a shift, in a private tmux pane: the summary
// on the terminal it gave back, the seed that plays the same day again, the
// report and the record written before the rating's key, and the warnings
// that cost the player nothing else.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "game_pane.h"
#include "temp_directory.h"
#include "tmux_session.h"

namespace tramdesk {
namespace {

const std::string kReplay = "Ten sam dzien jeszcze raz: " + kGame + " --seed ";

// The next-arrival panel, rows 19 and 20.
std::string nextArrival(TmuxSession& pane) {
  return pane.row(19).substr(0, 20) + "|" + pane.row(20).substr(0, 20);
}

// Admits the tram due next and returns the panel that then names the one after it.
std::string admit(TmuxSession& pane) {
  const std::string before = nextArrival(pane);
  typeCommand(pane, "wp", "wz");
  EXPECT_TRUE(pane.waitFor([&](const std::string&) { return nextArrival(pane) != before; }))
      << pane.capture();
  return nextArrival(pane);
}

// Quits, takes the rating's key and returns what the terminal shows after.
std::string quitAndRate(TmuxSession& pane, bool summary = true) {
  pane.keys("q");
  EXPECT_TRUE(pane.waitForText(kRatingKey)) << pane.capture();
  pane.keys("x");
  EXPECT_EQ(pane.exitStatus(), 0);
  if (summary) {
    EXPECT_TRUE(pane.waitForText("Rozegrane minuty:")) << pane.capture();
  }
  return pane.capturePrinted();
}

// 27/2 at 4.20, ahead of time, then 27/3 once it may be admitted and before
// it is due, so that no lateness changes what is drawn after it: the panels
// after each admission show two of the day's drawn delays.
std::string playTwoTrams(TmuxSession& pane) {
  openShift(pane);
  std::string panels = admit(pane);
  // "  4.42        27/3  |  Opozniony 5 min.  ": due at 4.42 plus the delay.
  const std::string row20 = pane.row(20);
  int delay = 0;
  if (std::smatch m; std::regex_search(row20, m, std::regex("Opozniony (\\d+)"))) {
    delay = std::stoi(m[1]);
  } else if (std::regex_search(row20, m, std::regex("(\\d+) min. wczesniej"))) {
    delay = -std::stoi(m[1]);
  }
  const int due = 4 * 60 + 42 + delay;
  EXPECT_TRUE(pane.waitFor(
      [&](const std::string& screen) {
        const std::size_t at = screen.find("Czas:");
        if (at == std::string::npos) return false;
        const std::string clock = screen.substr(at + 5, 6);
        const std::size_t dot = clock.find('.');
        return dot != std::string::npos &&
               std::stoi(clock.substr(0, dot)) * 60 + std::stoi(clock.substr(dot + 1, 2)) >=
                   due - 8;
      },
      30))
      << pane.capture();
  panels += "\n" + admit(pane);
  EXPECT_EQ(pane.row(23).find("Otrzymujesz"), std::string::npos) << "admitted late: " << panels;
  return panels;
}

TEST(AfterShiftTerminal, SummaryWithTheSeedThatPlaysTheSameDayAgain) {
  SKIP_WITHOUT_TMUX();
  std::string hint;
  std::string panels;
  std::string summary;
  {
    // Wide enough that the hint, with the game's whole path, stays on one row.
    TmuxSession pane(kGame + " --minute 0.25", {.columns = 200});
    panels = playTwoTrams(pane);
    const std::string screen = quitAndRate(pane);
    const std::string sttyBefore = pane.sttyBefore();
    EXPECT_EQ(pane.sttyAfter(), sttyBefore) << "the terminal is not back in line mode";
    EXPECT_EQ(pane.paneFormat("#{alternate_on}"), "0");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(screen, m, std::regex("^Ziarno (\\d+)\\. ")) &&
                screen.find(kReplay + m[1].str() + "\n") != std::string::npos)
        << screen;
    hint = kGame + " --seed " + m[1].str();
    summary = screen.substr(0, screen.find("\n\n"));
    EXPECT_NE(summary.find("ocena: znakomicie"), std::string::npos) << summary;
    // Past the hint, which holds the path the player gave.
    for (std::size_t at = summary.find('\n') + 1, end;
         (end = summary.find('\n', at)) != std::string::npos; at = end + 1) {
      EXPECT_LE(end - at, 80u);
    }
  }
  // The hint's command as printed, run as typed.
  TmuxSession again(hint + " --minute 0.25", {.columns = 200});
  EXPECT_EQ(playTwoTrams(again), panels) << "another day: " << hint;
  const std::string screen = quitAndRate(again);
  // The day is the same up to the minute the shift was quit.
  EXPECT_EQ(screen.substr(0, screen.find("Rozegrane minuty:")),
            summary.substr(0, summary.find("Rozegrane minuty:")));
}

TEST(AfterShiftTerminal, ReportAndRecordAreWrittenBeforeTheRatingsKey) {
  SKIP_WITHOUT_TMUX();
  TempDirectory dir;
  TmuxSession pane("env XDG_STATE_HOME=" + (dir / "state") + " " + kGame +
                   " --minute 60 --report " + (dir / "day.csv"));
  ASSERT_NO_FATAL_FAILURE(openShift(pane));
  admit(pane);
  pane.keys("q");
  ASSERT_TRUE(pane.waitForText(kRatingKey)) << pane.capture();
  // Written by now: a Ctrl-C at the rating loses neither.
  EXPECT_EQ(slurpFile(dir / "day.csv"), "clock,cause,run,entry,scheduled,actual,points,total\r\n");
  const std::string record = slurpFile(dir / "state/tramdesk/shifts");
  EXPECT_NE(record.find(" minutes=1 points=0 rating=6\n"), std::string::npos) << record;
  pane.keys("C-c");
  EXPECT_EQ(pane.exitStatus(), 130);
  EXPECT_EQ(pane.capture().find("Rozegrane minuty:"), std::string::npos)
      << "a summary after Ctrl-C";
  EXPECT_EQ(slurpFile(dir / "state/tramdesk/shifts"), record);
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    names.push_back(entry.path().filename());
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"day.csv", "state"})) << "a temporary file was left";
}

TEST(AfterShiftTerminal, RecordFailuresCostOneLineAndNothingElse) {
  SKIP_WITHOUT_TMUX();
  TempDirectory dir;
  writeFile(dir / "a-file", "");
  std::filesystem::create_directories(dir / "full/tramdesk");
  std::filesystem::create_symlink("/dev/full", dir / "full/tramdesk/shifts");
  // No directory is read-only to root: as root the game runs as nobody there.
  std::filesystem::permissions(dir.path(), std::filesystem::perms::all);
  std::filesystem::create_directory(dir / "read-only");
  std::filesystem::permissions(dir / "read-only", std::filesystem::perms::owner_read |
                                                      std::filesystem::perms::owner_exec |
                                                      std::filesystem::perms::others_read |
                                                      std::filesystem::perms::others_exec);
  // Nobody may not reach the build tree (a checkout in /root is 0700), so nobody runs a
  // copy of the game in the test's own directory.
  const std::string nobodysGame = dir / "tramdesk";
  std::filesystem::copy_file(kGame, nobodysGame);
  std::filesystem::permissions(nobodysGame, std::filesystem::perms::owner_all |
                                                std::filesystem::perms::others_read |
                                                std::filesystem::perms::others_exec);
  const std::string nobodysRun =
      geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " + nobodysGame : kGame;
  const struct {
    const char* name;
    std::string game;  // the command that runs the game
    std::string options;
    std::string state;                  // XDG_STATE_HOME
    std::vector<std::string> warnings;  // a line each, in this order
    bool summary;
  } cases[] = {
      // The journal beside the record fails with it.
      {"a read-only directory",
       nobodysRun,
       "",
       dir / "read-only",
       {"Permission denied", "przebieg dyzuru nie zapisany: nie mozna utworzyc '"},
       true},
      {"no place for the record",
       kGame,
       "",
       dir / "a-file",
       {"dyzur nie zapisany: nie mozna utworzyc '",
        "przebieg dyzuru nie zapisany: nie mozna utworzyc '"},
       true},
      {"a full disk", kGame, "", dir / "full", {"No space left on device"}, true},
      {"quiet", kGame, " --quiet", dir / "quiet", {}, false},
      {"not recorded", kGame, " --no-record", dir / "not-recorded", {}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Wide enough that the warning, with its long path, stays on one row.
    TmuxSession pane("env XDG_STATE_HOME=" + c.state + " " + c.game + " --minute 60" + c.options,
                     {.columns = 200});
    ASSERT_NO_FATAL_FAILURE(openShift(pane));
    admit(pane);
    const std::string screen = quitAndRate(pane, c.summary);
    EXPECT_EQ(screen.find("Ziarno ") == 0, c.summary) << screen;
    std::size_t warning = screen.find("tramdesk: ");
    for (const std::string& expected : c.warnings) {
      ASSERT_NE(warning, std::string::npos) << screen;
      const std::string line = screen.substr(warning, screen.find('\n', warning) - warning);
      EXPECT_NE(line.find(expected), std::string::npos) << screen;
      warning = screen.find("tramdesk: ", warning + 1);
    }
    EXPECT_EQ(warning, std::string::npos) << "a line more than the failures\n" << screen;
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "not-recorded")) << "--no-record made the record";
  EXPECT_TRUE(std::filesystem::exists(dir / "quiet/tramdesk/shifts"));
}

// Every warning after the game wholly in its language: the journal's beside the record's.
TEST(AfterShiftTerminal, WarningsAreWhollyInTheGamesLanguage) {
  SKIP_WITHOUT_TMUX();
  const struct {
    const char* language;
    const char* wish;
    const char* hints;
    const char* ratingKey;
    std::vector<std::string> warnings;
  } cases[] = {
      {"",
       kWish,
       kHints,
       kRatingKey,
       {"tramdesk: przebieg dyzuru nie zapisany: ani XDG_STATE_HOME, ani HOME nie wskazuje "
        "katalogu"}},
      {"en",
       "ENJOY THE GAME!",
       " SPACE - enter a command",
       "Press any key",
       {"tramdesk: journal not written: neither XDG_STATE_HOME nor HOME names a directory"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    TmuxSession pane("env -u HOME -u XDG_STATE_HOME " + kGame + " --minute 60",
                     {.columns = 200, .language = c.language});
    ASSERT_TRUE(pane.waitForText(c.wish)) << pane.capture();
    pane.keys("x");
    ASSERT_TRUE(pane.waitForText(c.hints)) << pane.capture();
    pane.keys("q");
    ASSERT_TRUE(pane.waitForText(c.ratingKey)) << pane.capture();
    pane.keys("x");
    EXPECT_EQ(pane.exitStatus(), 0);
    // Printed lines, without the blanks some tmux versions keep after them.
    const std::string screen = pane.capturePrinted();
    std::vector<std::string> warnings;
    for (std::size_t at = screen.find("tramdesk: "); at != std::string::npos;
         at = screen.find("tramdesk: ", at + 1)) {
      warnings.push_back(screen.substr(at, screen.find('\n', at) - at));
    }
    EXPECT_EQ(warnings, c.warnings) << screen;
  }
}

TEST(AfterShiftTerminal, UnwritableReportStopsTheGameBeforeTheTitle) {
  SKIP_WITHOUT_TMUX();
  TempDirectory dir;
  std::filesystem::create_directory(dir / "a-directory");
  const struct {
    std::string report;
    const char* message;
  } cases[] = {
      {dir / "missing/day.csv", "cannot create a file in '"},
      {dir / "a-directory", "is a directory"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.report);
    const std::string err = dir / "stderr";
    TmuxSession pane(kGame + " --report " + c.report + " 2>" + err, {.record = true});
    EXPECT_EQ(pane.exitStatus(), 2);
    const std::string message = slurpFile(err);
    EXPECT_EQ(message.rfind("tramdesk: --report: ", 0), 0u) << message;
    EXPECT_NE(message.find(c.message), std::string::npos) << message;
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
    EXPECT_EQ(pane.output(), "") << "the title was shown";
  }
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    names.push_back(entry.path().filename());
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"a-directory", "stderr"}));
}

// --daily plays the local date as its seed and says so; the summary also
// gives what the desk's own dispatcher scores on the same day and minutes.
TEST(AfterShiftTerminal, TheDaysShiftAndThePar) {
  SKIP_WITHOUT_TMUX();
  const std::time_t now = std::time(nullptr);
  std::tm local = {};
  localtime_r(&now, &local);
  char seed[16];
  char day[16];
  std::strftime(seed, sizeof seed, "%Y%m%d", &local);
  std::strftime(day, sizeof day, "%Y-%m-%d", &local);
  TmuxSession pane(kGame + " --daily --minute 0.05");
  ASSERT_NO_FATAL_FAILURE(openShift(pane));
  admit(pane);
  const std::string screen = quitAndRate(pane);
  EXPECT_EQ(screen.find("Ziarno " + std::string(seed) + ". "), 0u) << screen;
  EXPECT_NE(screen.find("Dyzur dnia " + std::string(day) + ":"), std::string::npos) << screen;
  EXPECT_TRUE(std::regex_search(
      screen, std::regex("Dyspozytor programu, ten sam dzien i te minuty: \\d+ pkt\\.")))
      << screen;
}

}  // namespace
}  // namespace tramdesk

// The real program in a real terminal (a private tmux pane): what the player
// sees at each size, how it ends, and that the terminal comes back as it was.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "game_pane.h"
#include "platform/options.h"
#include "sgr_screen.h"
#include "tmux_session.h"

namespace tramdesk {
namespace {

using Clock = std::chrono::steady_clock;

const char* const kTitleRow5 =
    "  Program symuluje linie tramwajowa nr 27 ZTR Jastovel,na jej koncowym";
const char* const kPressAKey = " Wcisnij dowolny klawisz...";
const char* const kStatusTitle = " tramdesk ";

bool showsShift(const std::string& screen) {
  return screen.find(kStatusTitle) == 0 && screen.find(kHints) != std::string::npos;
}

// Leaves the title with a key and waits for the shift's screen.
void startShift(TmuxSession& pane) {
  ASSERT_TRUE(pane.waitForText(kWish)) << pane.capture();
  pane.keys("x");
  ASSERT_TRUE(pane.waitFor(showsShift)) << pane.capture();
}

// Holds `seconds` of real time while checking that the screen stays as
// `shown` says, and returns the real time that passed.
double holdWhile(TmuxSession& pane, double seconds, bool (*shown)(const std::string&)) {
  const auto start = Clock::now();
  while (Clock::now() - start < std::chrono::duration<double>(seconds)) {
    EXPECT_TRUE(shown(pane.capture()));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return std::chrono::duration<double>(Clock::now() - start).count();
}

double since(Clock::time_point t) {
  return std::chrono::duration<double>(Clock::now() - t).count();
}

class GameTerminal : public ::testing::TestWithParam<const char*> {};

// Eight-colour terminals show bright colours as bold; the PC colours come out
// the same either way.
TEST_P(GameTerminal, TitleStatusLineAndRating) {
  SKIP_WITHOUT_TMUX();
  TmuxSession pane(kGame + " --minute 60 --seed 1", {.term = GetParam()});
  ASSERT_TRUE(pane.waitForText(kPressAKey)) << pane.capture();
  const SgrScreen title(pane.capture(true));
  EXPECT_EQ(title.text(1, 5, static_cast<int>(std::strlen(kTitleRow5))), kTitleRow5);
  EXPECT_EQ(title.text(1, 20, 22), kWish);
  EXPECT_EQ(title.text(1, 22, 27), kPressAKey);
  EXPECT_EQ(title.at(3, 5).pcForeground(), 7);
  EXPECT_EQ(title.at(3, 5).pcBackground(), 0);
  EXPECT_EQ(title.at(3, 20).pcForeground(), 9);
  EXPECT_EQ(title.at(2, 22).pcForeground(), 7);
  EXPECT_TRUE(title.at(2, 22).blink);
  EXPECT_FALSE(title.at(1, 22).blink) << "a blank cell blinks";
  EXPECT_EQ(title.at(40, 12).pcBackground(), 0) << "an empty cell in the theme's colours";

  pane.keys("x");
  ASSERT_TRUE(pane.waitFor(showsShift)) << pane.capture();
  const SgrScreen shift(pane.capture(true));
  EXPECT_EQ(shift.text(1, 1, 10), kStatusTitle);
  for (int column : {1, 2, 10}) {
    SCOPED_TRACE(column);
    EXPECT_EQ(shift.at(column, 1).pcForeground(), 14);
    EXPECT_EQ(shift.at(column, 1).pcBackground(), 4);
  }
  EXPECT_EQ(shift.text(70, 1, 5), "Czas:");
  EXPECT_EQ(shift.text(75, 1, 5), " 4.20");
  EXPECT_EQ(shift.text(43, 1, 13), "Punkty karne:");
  EXPECT_EQ(shift.text(56, 1, 3), "  0");
  for (int column : {76, 79, 58}) {
    SCOPED_TRACE(column);
    EXPECT_EQ(shift.at(column, 1).pcForeground(), 15);
    EXPECT_EQ(shift.at(column, 1).pcBackground(), 0);
  }
  EXPECT_EQ(shift.text(1, 24, 58), kHints);
  EXPECT_EQ(shift.at(2, 24).pcForeground(), 15);

  pane.keys("Q");
  ASSERT_TRUE(pane.waitForText(kRatingKey)) << pane.capture();
  const SgrScreen rating(pane.capture(true));
  EXPECT_EQ(rating.text(1, 24, 24), kRatingKey);
  EXPECT_EQ(rating.at(1, 24).pcForeground(), 15);
  EXPECT_TRUE(rating.at(1, 24).blink);
  pane.keys("x");
  EXPECT_EQ(pane.exitStatus(), 0);
  expectTerminalRestored(pane);
}

INSTANTIATE_TEST_SUITE_P(Terms, GameTerminal, ::testing::Values("tmux-256color", "screen"));

// The board's arrows and bar as code page 437 glyphs where the locale can show
// them, as ASCII where it cannot; and in ASCII, no byte outside it is sent.
TEST(GameTerminalGlyphs, BoardSymbolsInEachLocale) {
  SKIP_WITHOUT_TMUX();
  const struct {
    const char* locale;
    const char* left;
    const char* right;
    const char* bar;
  } cases[] = {
      {"C.UTF-8", "\u2190", "\u2192", "\u2502"},
      {"C", "<", ">", "|"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.locale);
    TmuxSession pane(kGame + " --minute 60", {.locale = c.locale, .record = true});
    startShift(pane);
    const std::string screen = pane.capture();
    EXPECT_NE(screen.find(std::string("\nWT") + c.left + "_"), std::string::npos) << screen;
    EXPECT_NE(screen.find(std::string("\nWP") + c.right + "_"), std::string::npos) << screen;
    EXPECT_NE(screen.find(std::string("GT     ") + c.bar), std::string::npos) << screen;
    if (std::string(c.locale) == "C") {
      const std::string out = pane.output();
      EXPECT_EQ(std::count_if(out.begin(), out.end(), [](char b) { return (b & 0x80) != 0; }), 0);
    }
    pane.keys("C-c");
    EXPECT_EQ(pane.exitStatus(), 130);
  }
}

// The first tram waits in front of WZ from a few minutes into the shift, and
// the notice comes with the bell.
TEST(GameTerminalGlyphs, BellReachesTheTerminal) {
  SKIP_WITHOUT_TMUX();
  TmuxSession pane(kGame + " --minute 0.02 --seed 1", {.record = true});
  startShift(pane);
  ASSERT_TRUE(pane.waitForText("Stoi przed WZ")) << pane.capture();
  EXPECT_TRUE(pane.waitFor(
      [&](const std::string&) { return pane.output().find('\a') != std::string::npos; }));
  pane.keys("C-c");
  EXPECT_EQ(pane.exitStatus(), 130);
}

TEST(GameTerminalSize, LargerTerminalShowsTheScreenTopLeftOnBlack) {
  SKIP_WITHOUT_TMUX();
  TmuxSession pane(kGame + " --minute 60", {.columns = 100, .lines = 30});
  ASSERT_TRUE(pane.waitForText(kPressAKey)) << pane.capture();
  const SgrScreen title(pane.capture(true));
  EXPECT_EQ(title.text(1, 5, static_cast<int>(std::strlen(kTitleRow5))), kTitleRow5);
  EXPECT_EQ(title.text(1, 22, 27), kPressAKey);
  for (auto [column, row] : {std::pair{90, 5}, std::pair{81, 1}, std::pair{10, 28}}) {
    SCOPED_TRACE(column * 100 + row);
    EXPECT_EQ(title.at(column, row).pcBackground(), 0);
  }
  pane.keys("C-c");
  EXPECT_EQ(pane.exitStatus(), 130);
}

// One row short, the blank row 3 is left out: the title, the board with its
// status and hint lines, and the rating with the points all stay in view.
TEST(GameTerminalSize, OneRowShortLeavesOutOnlyTheBlankRowThree) {
  SKIP_WITHOUT_TMUX();
  TmuxSession pane(kGame + " --minute 0.05 --seed 1", {.lines = 24});
  ASSERT_TRUE(pane.waitForText(kWish)) << pane.capture();
  EXPECT_EQ(pane.row(4).substr(0, std::strlen(kTitleRow5)), kTitleRow5) << pane.capture();
  pane.keys("x");
  ASSERT_TRUE(pane.waitFor(showsShift)) << pane.capture();
  EXPECT_EQ(pane.row(1).substr(0, 10), kStatusTitle);
  EXPECT_EQ(pane.row(23).substr(0, 58), kHints);
  // Admit the first tram, so that the rating has something to rate.
  ASSERT_TRUE(pane.waitFor([&](const std::string&) { return clockMinutes(pane) >= 4 * 60 + 21; }));
  pane.literal(" wp");
  pane.keys("Enter");
  pane.literal("wz");
  pane.keys("Enter");
  pane.keys("q");
  ASSERT_TRUE(pane.waitForText(kRatingKey)) << pane.capture();
  EXPECT_EQ(pane.row(1).substr(0, 10), kStatusTitle) << pane.capture();
  EXPECT_EQ(pane.row(1).substr(42, 13), "Punkty karne:");
  EXPECT_EQ(pane.row(23).substr(0, 24), kRatingKey);
  EXPECT_NE(pane.row(22).find("Gratuluje"), std::string::npos) << pane.capture();
  pane.keys("x");
  EXPECT_EQ(pane.exitStatus(), 0);
}

bool onlySizeMessage(const std::string& screen) {
  return screen.rfind("Za male okno: potrzeba 80x24, jest ", 0) == 0 &&
         screen.find_first_not_of(" \n", screen.find('\n')) == std::string::npos;
}

TEST(GameTerminalSize, SmallWindowShowsOnlyTheSizeMessageAndStopsTheClock) {
  SKIP_WITHOUT_TMUX();
  const double minute = 0.02;
  TmuxSession pane(kGame + " --minute 0.02 --seed 1", {.columns = 60, .lines = 20});
  ASSERT_TRUE(pane.waitForText("Za male okno: potrzeba 80x24, jest 60x20")) << pane.capture();
  EXPECT_TRUE(onlySizeMessage(pane.capture())) << pane.capture();
  // Keys typed blind are dropped: the title is still there to be seen.
  pane.keys("x");
  pane.literal(" wp");
  pane.keys("Enter");
  EXPECT_TRUE(pane.waitForText("Za male okno")) << pane.capture();
  pane.resize(80, 25);
  ASSERT_TRUE(pane.waitForText(kWish)) << pane.capture();
  pane.keys("x");
  ASSERT_TRUE(pane.waitFor(showsShift)) << pane.capture();

  const auto beforeShrink = Clock::now();
  const int before = clockMinutes(pane);
  ASSERT_GE(before, 0);
  pane.resize(70, 30);
  ASSERT_TRUE(pane.waitForText("jest 70x30")) << pane.capture();
  const double running = since(beforeShrink);
  const double held = holdWhile(pane, 0.6, onlySizeMessage);
  const auto beforeGrow = Clock::now();
  pane.resize(80, 25);
  ASSERT_TRUE(pane.waitFor(showsShift)) << pane.capture();
  const int after = clockMinutes(pane);
  const double runningAgain = since(beforeGrow);
  // Only the time the board could be seen may have moved the clock.
  EXPECT_LE(after - before, (running + runningAgain) / minute + 2)
      << "held " << held << " s, clock " << before << " -> " << after;
  pane.keys("C-c");
  EXPECT_EQ(pane.exitStatus(), 130);
}

TEST(GameTerminalEnd, SignalsAndControlKeysEndAtOnceWithTheTerminalBack) {
  SKIP_WITHOUT_TMUX();
  const struct {
    const char* name;
    bool inShift;  // else while the title waits for its key
    const char* keys;
    int signal;
    int status;
  } cases[] = {
      {"Ctrl-C in the shift", true, "C-c", 0, 130},
      {"Ctrl-C on the title", false, "C-c", 0, 130},
      {"Ctrl-Backslash", true, "C-\\\\", 0, 131},
      {"SIGINT", true, nullptr, SIGINT, 130},
      {"SIGTERM in the shift", true, nullptr, SIGTERM, 143},
      {"SIGTERM on the title", false, nullptr, SIGTERM, 143},
      {"SIGHUP", true, nullptr, SIGHUP, 129},
      {"SIGQUIT", false, nullptr, SIGQUIT, 131},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TmuxSession pane(kGame + " --minute 0.5");
    if (c.inShift) {
      startShift(pane);
    } else {
      ASSERT_TRUE(pane.waitForText(kPressAKey)) << pane.capture();
    }
    if (c.keys != nullptr) {
      pane.keys(c.keys);
    } else {
      const int pid = pane.programPid();
      ASSERT_GT(pid, 0);
      kill(pid, c.signal);
    }
    EXPECT_EQ(pane.exitStatus(), c.status);
    expectTerminalRestored(pane);
    EXPECT_EQ(pane.capture().find(kRatingKey), std::string::npos) << "the rating was shown";
  }
}

// Ctrl-Z, and a stop the program did not ask for (SIGSTOP from outside), both
// hand the terminal to the shell, which puts it back in line mode. After fg
// the game must have its own modes again (keys reach it one by one, unechoed),
// the whole screen back and the clock held meanwhile.
TEST(GameTerminalEnd, StoppedAndBroughtBackWithFg) {
  SKIP_WITHOUT_TMUX();
  const double minute = 0.02;
  const struct {
    const char* name;
    bool fromOutside;
  } cases[] = {{"Ctrl-Z", false}, {"SIGSTOP from outside", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TmuxSession pane("", {.shell = true});
    ASSERT_TRUE(pane.waitForText("$")) << pane.capture();
    pane.literal(kGame + " --minute 0.02 --seed 1");
    pane.keys("Enter");
    startShift(pane);
    // Rows 2 to 20 hold the board and panels, which stay as they are while no
    // tram is on the line.
    std::vector<std::string> board;
    for (int row = 2; row <= 20; ++row) board.push_back(pane.row(row));

    const auto beforeStop = Clock::now();
    const int before = clockMinutes(pane);
    if (c.fromOutside) {
      kill(pane.programPid(), SIGSTOP);
    } else {
      pane.keys("C-z");
    }
    ASSERT_TRUE(pane.waitForText("Stopped")) << pane.capture();
    const double running = since(beforeStop);
    const double held = holdWhile(
        pane, 0.6, [](const std::string& s) { return s.find("Stopped") != std::string::npos; });
    const auto beforeFg = Clock::now();
    pane.literal("fg");
    pane.keys("Enter");
    ASSERT_TRUE(pane.waitFor(showsShift)) << pane.capture();
    const int after = clockMinutes(pane);
    const double runningAgain = since(beforeFg);
    EXPECT_LE(after - before, (running + runningAgain) / minute + 2)
        << "held " << held << " s, clock " << before << " -> " << after;
    // The whole screen is back, not just what changed since.
    for (int row = 2; row <= 20; ++row) {
      SCOPED_TRACE(row);
      EXPECT_EQ(pane.row(row), board[row - 2]);
    }
    // In line mode the space would wait for Enter, and the letters would echo.
    pane.literal(" wz");
    EXPECT_TRUE(pane.waitForText("Pozycja : wz")) << pane.capture();
    EXPECT_EQ(pane.row(22).find("wz"), std::string::npos) << pane.capture();
    pane.keys("Enter");
    pane.keys("Enter");

    // Ctrl-S stops nothing either: the clock keeps going.
    pane.keys("C-s");
    const int frozenAt = clockMinutes(pane);
    EXPECT_TRUE(
        pane.waitFor([&](const std::string&) { return clockMinutes(pane) > frozenAt + 1; }));

    pane.keys("q");
    ASSERT_TRUE(pane.waitForText(kRatingKey)) << pane.capture();
    pane.keys("x");
    pane.literal("echo status=$?");
    pane.keys("Enter");
    EXPECT_TRUE(pane.waitForText("status=0")) << pane.capture();
  }
}

// Runs the program without a terminal; returns its status, and its output.
int runDetached(const std::string& args, std::string& out, std::string& err) {
  // Tests run in parallel processes: each run gets its own file.
  std::string errFile = testing::TempDir() + "tramdesk-stderr-XXXXXX";
  const int fd = mkstemp(errFile.data());
  if (fd < 0) return -1;
  close(fd);
  // An interrupted journal in a real home would be looked at, and might be refused.
  FILE* p = popen(("env XDG_STATE_HOME=" + errFile + ".state " + kGame + " " + args + " 2>" +
                   errFile + " </dev/null")
                      .c_str(),
                  "r");
  if (p == nullptr) {
    unlink(errFile.c_str());
    return -1;
  }
  out.clear();
  char buffer[4096];
  std::size_t n = 0;
  while ((n = fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
  const int status = pclose(p);
  FILE* e = fopen(errFile.c_str(), "r");
  err.clear();
  while (e != nullptr && (n = fread(buffer, 1, sizeof buffer, e)) > 0) err.append(buffer, n);
  if (e != nullptr) fclose(e);
  unlink(errFile.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(GameCommandLine, MistakesHelpAndVersion) {
  const struct {
    const char* args;
    int status;
    const char* out;  // expected at the start of stdout
    const char* err;  // expected in stderr
  } cases[] = {
      {"--minute 99", 2, "", "--minute"},
      {"--minute=0", 2, "", "usage: tramdesk"},
      {"--seed -1", 2, "", "--seed"},
      {"--seed", 2, "", "needs a value"},
      {"--fast", 2, "", "unknown option '--fast'"},
      {"--min 2", 2, "", "unknown option '--min'"},
      {"extra", 2, "", "unexpected argument 'extra'"},
      {"-- --help", 2, "", "unexpected argument '--help'"},
      {"--help=yes", 2, "", "--help takes no value"},
      {"--minute \"$(printf '\\033[2J')\"", 2, "", "not '\\e[2J'"},
      // A mistake anywhere wins over --help.
      {"--help --bogus", 2, "", "unknown option '--bogus'"},
      {"--help", 0, "usage: tramdesk", ""},
      {"-h", 0, "usage: tramdesk", ""},
      // The first of --help and --version wins.
      {"--version --help --seed 3", 0, "tramdesk " TRAMDESK_VERSION "\n", ""},
      {"-Vh", 0, "tramdesk " TRAMDESK_VERSION "\n", ""},
      {"-hV", 0, "usage: tramdesk", ""},
      {"--version", 0, "tramdesk " TRAMDESK_VERSION "\n", ""},
      {"-V", 0, "tramdesk " TRAMDESK_VERSION "\n", ""},
      // Output that cannot be written is a failure, as with any other tool.
      {"--help >/dev/full", 1, "", "cannot write to standard output: No space left on device"},
      {"-V >/dev/full", 1, "", "cannot write to standard output: No space left on device"},
      {"--version >&-", 1, "", "cannot write to standard output: Bad file descriptor"},
      {"-h >&-", 1, "", "cannot write to standard output: Bad file descriptor"},
      // Not refused for its arguments, but for having no terminal.
      {"--minute=2 --seed 7", 1, "", "standard input is not a terminal"},
      {"--seed 7 --", 1, "", "standard input is not a terminal"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    std::string out;
    std::string err;
    EXPECT_EQ(runDetached(c.args, out, err), c.status);
    EXPECT_EQ(out.rfind(c.out, 0), 0u) << out;
    EXPECT_NE(err.find(c.err), std::string::npos) << err;
    for (const char byte : err) {
      EXPECT_TRUE(byte == '\n' || (byte >= 0x20 && byte < 0x7f)) << err;
    }
    if (c.status == 0) {
      EXPECT_EQ(err, "");
      EXPECT_EQ(out, std::string_view(c.out).starts_with("usage") ? helpText()
                                                                  : "tramdesk " TRAMDESK_VERSION
                                                                    "\n");
    } else {
      EXPECT_EQ(out, "");
    }
    if (c.status == 2) {
      // One line saying what is wrong, then the usage.
      EXPECT_EQ(err.substr(err.find('\n') + 1), usage()) << err;
    }
  }
}

TEST(GameCommandLine, RefusesTerminalsItCannotUseWithoutTouchingThem) {
  SKIP_WITHOUT_TMUX();
  const struct {
    const char* term;
    const char* redirect;  // or more arguments
    const char* message;
  } cases[] = {
      {"dumb", "", "terminal type 'dumb' cannot move the cursor"},
      {"vt52", "",
       "terminal type 'vt52' shows neither colour nor reverse video, which the game needs; "
       "TERM=vt100 works, and so does --mono on a better type"},
      {"vt52", " --mono", "terminal type 'vt52' shows neither colour nor reverse video"},
      {"ti928", " --mono",
       "terminal type 'ti928' has no reverse video, which the game needs without colour; it "
       "plays in colour there, without --mono and NO_COLOR"},
      {"no-such-terminal", "",
       "unknown terminal type 'no-such-terminal': try TERM=xterm-256color, or install the "
       "terminal's terminfo package"},
      {"\x1b[2Jbad", "", "unknown terminal type '\\e[2Jbad'"},
      {"tmux-256color", " > /dev/null", "standard output is not a terminal"},
      {"tmux-256color", " < /dev/null", "standard input is not a terminal"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    const std::string err = testing::TempDir() + "tramdesk-refusal-" + std::to_string(getpid());
    std::remove(err.c_str());
    TmuxSession pane(kGame + " 2>" + err + c.redirect, {.term = c.term, .record = true});
    EXPECT_EQ(pane.exitStatus(), 1);
    std::ifstream in(err);
    const std::string message(std::istreambuf_iterator<char>(in), {});
    std::remove(err.c_str());
    EXPECT_EQ(message.rfind(std::string("tramdesk: ") + c.message, 0), 0u) << message;
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1);
    EXPECT_EQ(pane.output(), "") << "something was written to the terminal";
    expectTerminalRestored(pane);
  }
}

}  // namespace
}  // namespace tramdesk

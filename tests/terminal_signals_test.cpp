// The real program against what the outside world does to it: stops and
// continues in every state, signals of every kind, a terminal that stops
// reading, sizes the environment gets wrong, and mouse reports.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "game_pane.h"
#include "temp_directory.h"
#include "tmux_session.h"

namespace tramdesk {
namespace {

using Clock = std::chrono::steady_clock;

bool stillRunning(TmuxSession& pane) {
  return pane.exitStatus(0.3) == -1;
}

std::string withoutRowEndBlanks(const std::string& screen) {
  std::string out;
  std::size_t at = 0;
  while (at < screen.size()) {
    std::size_t end = screen.find('\n', at);
    if (end == std::string::npos) end = screen.size();
    std::size_t last = end;
    while (last > at && screen[last - 1] == ' ') --last;
    out += screen.substr(at, last - at);
    out += '\n';
    at = end + 1;
  }
  return out;
}

// The state letter of a process as the kernel shows it: 'T' while stopped.
char processState(int pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(stat, line);
  const std::size_t close = line.rfind(')');
  return close != std::string::npos && close + 2 < line.size() ? line[close + 2] : '?';
}

// Waits until the process is stopped, or no longer stopped.
bool waitUntilStopped(int pid, bool stopped) {
  const auto end = Clock::now() + std::chrono::seconds(10);
  while ((processState(pid) == 'T') != stopped) {
    if (Clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

enum class Place { title, mainLoop, placePrompt, movePrompt, rating };

// Takes a fresh game to `place`.
void goTo(TmuxSession& pane, Place place) {
  ASSERT_TRUE(pane.waitForText(kWish)) << pane.capture();
  if (place == Place::title) return;
  pane.keys("x");
  ASSERT_TRUE(pane.waitForText(kHints)) << pane.capture();
  switch (place) {
    case Place::placePrompt:
      pane.literal(" w");
      ASSERT_TRUE(pane.waitForText("Pozycja : w")) << pane.capture();
      break;
    case Place::movePrompt:
      pane.literal(" wp");
      pane.keys("Enter");
      pane.literal("w");
      ASSERT_TRUE(pane.waitForText("Ruch : w")) << pane.capture();
      break;
    case Place::rating:
      pane.keys("q");
      ASSERT_TRUE(pane.waitForText(kRatingKey)) << pane.capture();
      break;
    default:
      break;
  }
}

// From `place`, play on to the end: a command and the rating, exit status 0.
void playOn(TmuxSession& pane, Place place) {
  switch (place) {
    case Place::title:
      pane.keys("x");
      ASSERT_TRUE(pane.waitForText(kHints)) << pane.capture();
      [[fallthrough]];
    case Place::mainLoop:
      pane.literal(" w");
      [[fallthrough]];
    case Place::placePrompt:
      pane.literal("p");
      pane.keys("Enter");
      pane.literal("w");
      [[fallthrough]];
    case Place::movePrompt:
      pane.literal("z");
      pane.keys("Enter");
      ASSERT_TRUE(pane.waitForText(kHints)) << pane.capture();
      pane.keys("q");
      ASSERT_TRUE(pane.waitForText(kRatingKey)) << pane.capture();
      [[fallthrough]];
    case Place::rating:
      pane.keys("x");
      break;
  }
  EXPECT_EQ(pane.exitStatus(), 0);
}

// A stop from outside and the continue after it, or a stray continue alone,
// in every state the game waits in: it goes on as it was, the clock held for
// the stop.
TEST(TerminalStops, StopAndContinueInEveryStateLeaveTheGameAsItWas) {
  SKIP_WITHOUT_TMUX();
  const double minute = 0.5;
  const struct {
    const char* name;
    Place place;
  } places[] = {
      {"title", Place::title},
      {"main loop", Place::mainLoop},
      {"prompt, first code", Place::placePrompt},
      {"prompt, second code", Place::movePrompt},
      {"rating", Place::rating},
  };
  for (const auto& p : places) {
    for (const bool stop : {true, false}) {
      SCOPED_TRACE(std::string(p.name) + (stop ? ", SIGSTOP and SIGCONT" : ", SIGCONT alone"));
      TmuxSession pane(kGame + " --minute 0.5 --seed 1");
      goTo(pane, p.place);
      const int pid = pane.programPid();
      ASSERT_GT(pid, 0);
      const std::string before = belowStatusLine(pane.capture());
      const int clockBefore = clockMinutes(pane);
      const auto start = Clock::now();
      if (stop) {
        kill(pid, SIGSTOP);
        ASSERT_TRUE(waitUntilStopped(pid, true));
        // Three minutes of the game's time, which the stop must not count.
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
      }
      kill(pid, SIGCONT);
      ASSERT_TRUE(waitUntilStopped(pid, false));
      // Whatever the continue set off shows once the game waits again for a
      // key: the screen has been drawn, so the game is back in its wait.
      EXPECT_TRUE(pane.waitFor([&](const std::string&) { return processState(pid) == 'S'; }));
      EXPECT_TRUE(stillRunning(pane));
      EXPECT_EQ(belowStatusLine(pane.capture()), before);
      if (p.place == Place::mainLoop) {
        // The stop would be three minutes: none of them may pass.
        const double running =
            std::chrono::duration<double>(Clock::now() - start).count() - (stop ? 1.5 : 0.0);
        EXPECT_LE(clockMinutes(pane) - clockBefore, running / minute + 1);
      } else if (clockBefore >= 0) {
        EXPECT_EQ(clockMinutes(pane), clockBefore) << "the prompt holds the clock";
      }
      playOn(pane, p.place);
    }
  }
}

// Signals that would end the program put the terminal back and end it as the
// signal's default would, so the status names the signal; a crash signal the
// same, given no sanitizer handles it.
TEST(TerminalStops, OtherDeadlySignalsPutTheTerminalBack) {
  SKIP_WITHOUT_TMUX();
  const struct {
    const char* name;
    int signal;
  } cases[] = {
      {"SIGUSR1", SIGUSR1},      {"SIGALRM", SIGALRM},   {"SIGSEGV sent", SIGSEGV},
      {"SIGABRT sent", SIGABRT}, {"SIGRTMIN", SIGRTMIN},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TmuxSession pane("env ASAN_OPTIONS=handle_segv=0:handle_abort=0 " + kGame);
    goTo(pane, Place::mainLoop);
    kill(pane.programPid(), c.signal);
    EXPECT_EQ(pane.exitStatus(), 128 + c.signal);
    expectTerminalRestored(pane);
  }
}

// Ignored by whoever started the game, SIGHUP stays ignored.
TEST(TerminalStops, SignalIgnoredAtStartStaysIgnored) {
  SKIP_WITHOUT_TMUX();
  TmuxSession pane("sh -c \"trap '' HUP; exec " + kGame + "\"");
  goTo(pane, Place::mainLoop);
  kill(pane.programPid(), SIGHUP);
  EXPECT_TRUE(stillRunning(pane));
  pane.keys("C-c");
  EXPECT_EQ(pane.exitStatus(), 130);
  expectTerminalRestored(pane);
}

// The window's real size counts, whatever LINES and COLUMNS say, both ways,
// and a resize is seen.
TEST(TerminalStops, ExportedSizeNeverWinsOverTheWindow) {
  SKIP_WITHOUT_TMUX();
  {
    TmuxSession pane("env COLUMNS=60 LINES=20 " + kGame);
    EXPECT_TRUE(pane.waitForText(kWish)) << pane.capture();
    pane.resize(70, 24);
    EXPECT_TRUE(pane.waitForText("jest 70x24")) << pane.capture();
    pane.keys("C-c");
    EXPECT_EQ(pane.exitStatus(), 130);
  }
  {
    TmuxSession pane("env COLUMNS=80 LINES=25 " + kGame, {.columns = 60, .lines = 20});
    EXPECT_TRUE(pane.waitForText("Za male okno: potrzeba 80x24, jest 60x20")) << pane.capture();
    pane.resize(80, 25);
    EXPECT_TRUE(pane.waitForText(kWish)) << pane.capture();
    pane.keys("C-c");
    EXPECT_EQ(pane.exitStatus(), 130);
  }
}

// A continue takes the window's own size as a resize does, in every state,
// with LINES and COLUMNS exported (saying the size at start) or not: at 60x20
// the size message stays up, and back at 80x25 the screen is as it was.
TEST(TerminalStops, ContinueTakesTheWindowsRealSize) {
  SKIP_WITHOUT_TMUX();
  const struct {
    const char* name;
    const char* options;
    Place place;
    const char* keys;  // after reaching the place
    const char* shown;
  } cases[] = {
      {"title", "", Place::title, "", kWish},
      {"main loop", "", Place::mainLoop, "", kHints},
      {"prompt", "", Place::placePrompt, "", "Pozycja : w"},
      {"help", "", Place::mainLoop, "F1", " Pomoc 1/3"},
      {"rating", "", Place::rating, "", kRatingKey},
      {"demo", " --demo", Place::title, "", kWish},
  };
  for (const auto& c : cases) {
    for (const auto& [env, stop] : {std::pair{"LINES=25 COLUMNS=80", false},
                                    std::pair{"LINES=25 COLUMNS=80", true}, std::pair{"", true}}) {
      SCOPED_TRACE(std::string(c.name) + (stop ? ", SIGSTOP and SIGCONT" : ", SIGCONT alone") +
                   (*env != '\0' ? ", size exported" : ""));
      TmuxSession pane(kGame + " --minute 60 --seed 1" + c.options, {.env = env});
      goTo(pane, c.place);
      if (*c.keys != '\0') pane.keys(c.keys);
      ASSERT_TRUE(pane.waitForText(c.shown)) << pane.capture();
      const std::string before = belowStatusLine(pane.capture());
      const int pid = pane.programPid();
      ASSERT_GT(pid, 0);
      pane.resize(60, 20);
      ASSERT_TRUE(pane.waitForText("jest 60x20")) << pane.capture();
      if (stop) kill(pid, SIGSTOP);
      kill(pid, SIGCONT);
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      EXPECT_NE(pane.capture().find("jest 60x20"), std::string::npos) << pane.capture();
      pane.resize(80, 25);
      ASSERT_TRUE(pane.waitForText(c.shown)) << pane.capture();
      if (stop) kill(pid, SIGSTOP);
      kill(pid, SIGCONT);
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      if (std::string(c.name) != "demo") {
        EXPECT_EQ(belowStatusLine(pane.capture()), before);
      }
      EXPECT_EQ(pane.capture().find("jest 80x"), std::string::npos) << pane.capture();
      pane.keys("C-c");
      EXPECT_EQ(pane.exitStatus(), 130);
    }
  }
}

// Mouse reports, in both forms and whichever of them the terminal type
// names, change nothing on the screen in the main loop or at the prompt.
TEST(TerminalStops, MouseReportsLeaveTheScreenAsItWas) {
  SKIP_WITHOUT_TMUX();
  const char* const reports[] = {
      "1b 5b 3c 30 3b 31 30 3b 31 30 4d",  // SGR press
      "1b 5b 3c 30 3b 31 30 3b 31 30 6d",  // SGR release
      "1b 5b 4d 20 21 21",                 // old form: button 1 at 1,1
      "1b 5b 4d 23 71 51",                 // old form release, bytes q and Q
  };
  for (const char* term : {"tmux-256color", "xterm-256color"}) {
    for (const Place place : {Place::mainLoop, Place::placePrompt}) {
      SCOPED_TRACE(std::string(term) + (place == Place::mainLoop ? " main loop" : " prompt"));
      TmuxSession pane(kGame + " --minute 60 --seed 1", {.term = term});
      goTo(pane, place);
      const std::string before = pane.capture();
      for (const char* report : reports) {
        SCOPED_TRACE(report);
        pane.hex(report);
        // A key after the report, and the one that undoes it: once both
        // show, the game has read the report before them.
        if (place == Place::mainLoop) {
          pane.keys("F1");
          ASSERT_TRUE(pane.waitForText(" Pomoc 1/3")) << pane.capture();
          pane.keys("q");
        } else {
          pane.literal("x");
          ASSERT_TRUE(pane.waitForText("Pozycja : wx")) << pane.capture();
          pane.keys("BSpace");
        }
        // A redraw writes the blanks at row ends that the first drawing
        // skipped, and a capture shows them: only what is seen counts.
        EXPECT_TRUE(pane.waitFor([&](const std::string& s) {
          return withoutRowEndBlanks(s) == withoutRowEndBlanks(before);
        })) << pane.capture();
      }
      playOn(pane, place);
    }
  }
}

// While only the size message shows, keys are dropped: a command typed blind,
// a quit, a mouse report; once the window is large enough the board is as it
// was. Ctrl-C still ends the game there.
TEST(TerminalStops, KeysOnTheSizeMessageLeaveTheGameAsItWas) {
  SKIP_WITHOUT_TMUX();
  const char* const typed[] = {
      "20 77 70 0d 77 7a 0d",              // " wp" Enter "wz" Enter
      "71",                                // q
      "20",                                // the prompt's space alone
      "1b 5b 3c 30 3b 31 30 3b 31 30 4d",  // a mouse report
      "1b 4f 50",                          // F1
  };
  TmuxSession pane(kGame + " --minute 60 --seed 1");
  goTo(pane, Place::mainLoop);
  const std::string before = pane.capture();
  for (const char* bytes : typed) {
    SCOPED_TRACE(bytes);
    pane.resize(60, 20);
    ASSERT_TRUE(pane.waitForText("jest 60x20")) << pane.capture();
    pane.hex(bytes);
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    pane.resize(80, 25);
    ASSERT_TRUE(pane.waitForText(kHints)) << pane.capture();
    EXPECT_EQ(pane.capture(), before);
  }
  pane.resize(60, 20);
  ASSERT_TRUE(pane.waitForText("jest 60x20")) << pane.capture();
  pane.keys("C-c");
  EXPECT_EQ(pane.exitStatus(), 130);
}

// A terminal with no screen of its own for programs keeps what was last
// drawn: the rating's clearing of the screen must reach it before the end.
TEST(TerminalStops, EndLeavesATerminalWithoutAlternateScreenBlank) {
  SKIP_WITHOUT_TMUX();
  TmuxSession pane(kGame + " --minute 60 --quiet", {.term = "linux"});
  goTo(pane, Place::rating);
  pane.keys("x");
  EXPECT_EQ(pane.exitStatus(), 0);
  const std::string screen = pane.capture();
  EXPECT_EQ(screen.find_first_not_of(" \n"), std::string::npos) << screen;
}

// The prompt keeps the cursor shown from its first key to Enter, rather than
// hiding and showing it with every key.
TEST(TerminalStops, PromptKeysDoNotToggleTheCursor) {
  SKIP_WITHOUT_TMUX();
  TmuxSession pane(kGame + " --minute 60", {.record = true});
  goTo(pane, Place::placePrompt);
  const std::size_t opened = pane.output().size();
  pane.literal("p");
  pane.keys("BSpace");
  pane.keys("BSpace");
  pane.keys("BSpace");
  pane.literal("wp");
  ASSERT_TRUE(pane.waitForText("Pozycja : wp")) << pane.capture();
  const std::string typed = pane.output().substr(opened);
  EXPECT_EQ(typed.find("\033[?25l"), std::string::npos);
  EXPECT_EQ(typed.find("\033[?25h"), std::string::npos);
  pane.keys("C-c");
  EXPECT_EQ(pane.exitStatus(), 130);
}

// The game on a pty of its own, for a terminal that stops reading: nothing
// drains the master side unless asked to.
class PtyGame {
 public:
  explicit PtyGame(const std::vector<std::string>& args) {
    winsize size = {25, 80, 0, 0};
    pid_ = forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ == 0) {
      // Its journal goes with the test's files, never into a real home.
      setenv("HOME", home_.path().c_str(), 1);
      setenv("XDG_STATE_HOME", (home_ / "state").c_str(), 1);
      setenv("TERM", "tmux-256color", 1);
      setenv("LC_ALL", "C.UTF-8", 1);
      std::vector<char*> argv;
      for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      execv(argv[0], argv.data());
      _exit(127);
    }
    tcgetattr(master_, &before_);
  }
  ~PtyGame() {
    if (pid_ > 0 && status_ == -1) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) close(master_);
  }
  PtyGame(const PtyGame&) = delete;
  PtyGame& operator=(const PtyGame&) = delete;

  // Reads what the game writes until `text` has come; false after `seconds`.
  bool readUntil(const std::string& text, double seconds = 10) {
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    while (output_.find(text) == std::string::npos) {
      if (Clock::now() > end) return false;
      pollfd p = {master_, POLLIN, 0};
      if (poll(&p, 1, 50) > 0) {
        char buffer[4096];
        const ssize_t n = read(master_, buffer, sizeof buffer);
        if (n <= 0) return false;
        output_.append(buffer, static_cast<std::size_t>(n));
      }
    }
    return true;
  }
  // Writes without waiting; what the pty cannot take now is left out.
  void type(const std::string& bytes) {
    const int flags = fcntl(master_, F_GETFL);
    fcntl(master_, F_SETFL, flags | O_NONBLOCK);
    const ssize_t ignored = write(master_, bytes.data(), bytes.size());
    (void)ignored;
    fcntl(master_, F_SETFL, flags);
  }
  // What is still to be read once the game has ended.
  std::string drain() {
    std::string left;
    for (;;) {
      pollfd p = {master_, POLLIN, 0};
      if (poll(&p, 1, 200) <= 0) break;
      char buffer[4096];
      const ssize_t n = read(master_, buffer, sizeof buffer);
      if (n <= 0) break;
      left.append(buffer, static_cast<std::size_t>(n));
    }
    return left;
  }
  int pid() const { return pid_; }
  // The exit status as a shell reports it, or -1 if still running after `seconds`.
  int waitForExit(double seconds) {
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return status_;
      }
      if (Clock::now() > end) return -1;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  bool modesAsAtStart() const {
    termios now = {};
    tcgetattr(master_, &now);
    return now.c_lflag == before_.c_lflag && now.c_iflag == before_.c_iflag &&
           now.c_oflag == before_.c_oflag && std::memcmp(now.c_cc, before_.c_cc, NCCS) == 0;
  }

 private:
  TempDirectory home_;
  pid_t pid_ = -1;
  int master_ = -1;
  int status_ = -1;
  termios before_ = {};
  std::string output_;
};

// A terminal that has stopped reading (a stuck connection, a paused pane)
// holds the game inside its output; the deadly signals still end it at once,
// and the terminal gets the closing sequences rather than the screens behind them.
TEST(TerminalStops, DeadlySignalsEndTheGameWhileTheTerminalDoesNotRead) {
  for (const int signal : {SIGTERM, SIGINT, SIGHUP, SIGQUIT}) {
    SCOPED_TRACE(strsignal(signal));
    PtyGame game({kGame, "--minute", "60"});
    ASSERT_TRUE(game.readUntil("ZYCZE")) << "no title";
    game.type("x");
    ASSERT_TRUE(game.readUntil("Czas:"));
    // Each Ctrl-L repaints the whole screen: far more than the pty holds.
    game.type(std::string(400, '\x0c'));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    kill(game.pid(), signal);
    EXPECT_EQ(game.waitForExit(1.0), 128 + signal);
    EXPECT_TRUE(game.modesAsAtStart());
    // The unsent screens were dropped: what is left ends with the closing
    // sequences, the main screen and the cursor back.
    const std::string left = game.drain();
    EXPECT_LT(left.size(), 8192u);
    EXPECT_NE(left.find("\033[?1049l"), std::string::npos);
    EXPECT_NE(left.find("\033[?25h"), std::string::npos);
  }
}

}  // namespace
}  // namespace tramdesk

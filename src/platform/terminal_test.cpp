// The signal set-up of the real terminal, on a pty of the test's own and
// without the game: which signals the terminal catches, which it leaves
// ignored, and which put the terminal back as they end the program.
#include "platform/terminal.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utmp.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

namespace tramdesk {
namespace {

// How a signal is handled now.
char disposition(int signal) {
  struct sigaction now = {};
  sigaction(signal, nullptr, &now);
  if ((now.sa_flags & SA_SIGINFO) == 0 && now.sa_handler == SIG_IGN) return 'I';
  if ((now.sa_flags & SA_SIGINFO) == 0 && now.sa_handler == SIG_DFL) return 'D';
  return 'C';
}

struct PtyRun {
  int status = -1;     // from waitpid
  std::string report;  // what the child wrote to its pipe
  std::string screen;  // what it wrote to the terminal
};

// Runs `child` on a fresh pty with SIGHUP ignored, as nohup starts a program;
// it reports through the pipe it is given, then ends with _exit(0) unless a
// signal ends it first.
PtyRun onPty(const std::function<void(int report)>& child) {
  int pipeEnds[2];
  EXPECT_EQ(pipe(pipeEnds), 0);
  winsize size = {25, 80, 0, 0};
  int master = -1;
  int slave = -1;
  EXPECT_EQ(openpty(&master, &slave, nullptr, nullptr, &size), 0);
  const pid_t pid = fork();
  if (pid == 0) {
    close(pipeEnds[0]);
    close(master);
    if (login_tty(slave) != 0) _exit(127);
    setenv("TERM", "xterm-256color", 1);
    signal(SIGHUP, SIG_IGN);
    child(pipeEnds[1]);
    _exit(0);
  }
  close(pipeEnds[1]);
  PtyRun run;
  // The test keeps the terminal's side of the pty open too: the child's end
  // then hangs nothing up, and what it wrote stays to be read, up to a mark
  // the test writes there once the child has gone.
  const std::string mark = "end of the child's output";
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  bool pipeOpen = true;
  while (run.screen.find(mark) == std::string::npos && std::chrono::steady_clock::now() < end) {
    pollfd fds[] = {{pipeEnds[0], static_cast<short>(pipeOpen ? POLLIN : 0), 0},
                    {master, POLLIN, 0}};
    if (poll(fds, 2, 100) <= 0) continue;
    char buffer[4096];
    if (pipeOpen && fds[0].revents != 0) {
      const ssize_t n = read(pipeEnds[0], buffer, sizeof buffer);
      if (n > 0) run.report.append(buffer, static_cast<std::size_t>(n));
      if (n <= 0) {
        pipeOpen = false;
        waitpid(pid, &run.status, 0);
        const ssize_t written = write(slave, mark.data(), mark.size());
        EXPECT_EQ(written, static_cast<ssize_t>(mark.size()));
      }
    }
    if (fds[1].revents != 0) {
      const ssize_t n = read(master, buffer, sizeof buffer);
      if (n > 0) run.screen.append(buffer, static_cast<std::size_t>(n));
    }
  }
  EXPECT_NE(run.screen.find(mark), std::string::npos) << "the pty was not read to its end";
  close(pipeEnds[0]);
  close(master);
  close(slave);
  return run;
}

// A build machine may give no pty at all.
bool havePty() {
  int master = -1;
  int slave = -1;
  if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) return false;
  close(master);
  close(slave);
  return true;
}

void say(int report, const std::string& text) {
  const ssize_t written = write(report, text.data(), text.size());
  (void)written;
}

// Ignored at start: left ignored. The deadly ones and the stop caught, and
// so is every signal that would end the program unseen; a real-time one too.
// Once the terminal is restored, everything is as it was.
TEST(TerminalSignals, CaughtIgnoredAndGivenBack) {
  if (!havePty()) GTEST_SKIP() << "no pty to start the terminal on";
  const struct {
    const char* name;
    int signal;
    char before;
    char during;
  } cases[] = {
      {"SIGHUP, ignored at start", SIGHUP, 'I', 'I'},
      {"SIGINT", SIGINT, 'D', 'C'},
      {"SIGTERM", SIGTERM, 'D', 'C'},
      {"SIGQUIT", SIGQUIT, 'D', 'C'},
      {"SIGTSTP", SIGTSTP, 'D', 'C'},
      {"SIGCONT", SIGCONT, 'D', 'C'},
      {"SIGWINCH", SIGWINCH, 'D', 'C'},
      {"SIGUSR1", SIGUSR1, 'D', 'C'},
      {"SIGALRM", SIGALRM, 'D', 'C'},
      {"SIGPIPE", SIGPIPE, 'D', 'C'},
      {"SIGXCPU", SIGXCPU, 'D', 'C'},
      {"SIGRTMIN", SIGRTMIN, 'D', 'C'},
      {"SIGRTMAX", SIGRTMAX, 'D', 'C'},
  };
  const PtyRun run = onPty([&](int report) {
    std::string before, during, after;
    for (const auto& c : cases) before += disposition(c.signal);
    {
      Terminal terminal;
      for (const auto& c : cases) during += disposition(c.signal);
      // Ignored stays ignored: a hang-up now changes nothing.
      raise(SIGHUP);
      if (terminal.deadlySignal() != 0) during += " deadly after SIGHUP";
    }
    for (const auto& c : cases) after += disposition(c.signal);
    say(report, before + "\n" + during + "\n" + after + "\n");
  });
  ASSERT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0) << run.status;
  std::string before, during;
  for (const auto& c : cases) {
    before += c.before;
    during += c.during;
  }
  EXPECT_EQ(run.report, before + "\n" + during + "\n" + before + "\n")
      << "each place is one of, in order:\n"
      << [&] {
           std::string names;
           for (const auto& c : cases) names += std::string(c.name) + "\n";
           return names;
         }();
}

// A deadly signal only marks the program to end, which the game's input
// wait then does; any other signal that ends the program puts the terminal
// back first, and the program ends of the signal itself.
TEST(TerminalSignals, DeadlyOnesAreMarkedOthersPutTheTerminalBackAndEnd) {
  if (!havePty()) GTEST_SKIP() << "no pty to start the terminal on";
  const struct {
    const char* name;
    int signal;
    bool endsAtOnce;
  } cases[] = {
      {"SIGTERM", SIGTERM, false}, {"SIGINT", SIGINT, false},    {"SIGQUIT", SIGQUIT, false},
      {"SIGUSR1", SIGUSR1, true},  {"SIGALRM", SIGALRM, true},   {"SIGPIPE", SIGPIPE, true},
      {"SIGXFSZ", SIGXFSZ, true},  {"SIGRTMIN", SIGRTMIN, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const PtyRun run = onPty([&](int report) {
      Terminal terminal;
      say(report, "started\n");
      raise(c.signal);
      say(report, "marked " + std::to_string(terminal.deadlySignal()) + "\n");
    });
    if (c.endsAtOnce) {
      EXPECT_TRUE(WIFSIGNALED(run.status) && WTERMSIG(run.status) == c.signal) << run.status;
      EXPECT_EQ(run.report, "started\n");
    } else {
      EXPECT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0) << run.status;
      EXPECT_EQ(run.report, "started\nmarked " + std::to_string(c.signal) + "\n");
    }
    // Either way the main screen is back and the cursor shown, whatever of
    // the start curses had still to send.
    const std::size_t entered = run.screen.rfind("\033[?1049h");
    const std::size_t left = run.screen.rfind("\033[?1049l");
    EXPECT_TRUE(left != std::string::npos && (entered == std::string::npos || left > entered))
        << "the screen was not given back";
    const std::size_t hidden = run.screen.rfind("\033[?25l");
    const std::size_t shown = run.screen.rfind("\033[?25h");
    EXPECT_TRUE(shown != std::string::npos && (hidden == std::string::npos || shown > hidden))
        << "the cursor was not shown";
  }
}

}  // namespace
}  // namespace tramdesk

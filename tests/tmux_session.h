// A program run in its own detached tmux server, for end-to-end tests of the
// real terminal: keys go in with send-keys, the screen comes back with
// capture-pane. Each session has its own socket and no configuration, so a
// developer's tmux is never touched, and the server dies with the object.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ios>
#include <iterator>
#include <string>
#include <system_error>
#include <thread>

namespace tramdesk {

struct PaneSetup {
  int columns = 80;
  int lines = 25;
  std::string term = "tmux-256color";
  std::string locale = "C.UTF-8";
  // LANGUAGE for the game's texts; empty gives the locale's, whatever the
  // environment of the tests says.
  std::string language = "";
  // More of the environment, as NAME=value words.
  std::string env = "";
  // Record every byte the pane's program writes; read them with output().
  bool record = false;
  // Run an interactive shell with job control instead; type the command.
  bool shell = false;
};

class TmuxSession {
 public:
  // Runs `command` in the pane, with TERM and the locale of `setup`. The
  // pane's shell records `stty -g` before and after and the exit status, then
  // keeps the pane open, so the terminal's state can still be looked at.
  explicit TmuxSession(const std::string& command, const PaneSetup& setup = {}) {
    static int count = 0;
    socket_ = "tramdesk-test-" + std::to_string(getpid()) + "-" + std::to_string(++count);
    dir_ = std::filesystem::temp_directory_path() / socket_;
    std::filesystem::create_directories(dir_);
    const std::string d = dir_.string();
    // A shift that reaches its rating is recorded: never in a real home.
    // HISTFILE empty: a shell's history would land in the directory as it
    // goes, and keep it. Leaks are checked as in every test: the one curses
    // leaves with some terminal types is passed over by name (tools/lsan.supp).
    const std::string env = "env HISTFILE= TERM=" + setup.term + " LC_ALL=" + setup.locale +
                            " LANGUAGE=" + setup.language + " HOME=" + d + " XDG_STATE_HOME=" + d +
                            "/state " + (setup.env.empty() ? "" : setup.env + " ");
    std::string script;
    if (setup.shell) {
      // exec: the pane's process is this shell, whichever shell the user's
      // own is (dash would keep itself between tmux and bash).
      script = "exec " + env + "PS1='$ ' bash --norc --noprofile -i";
    } else {
      // With recording on, the command waits until the pipe is in place.
      if (setup.record) script = "tmux -L " + socket_ + " wait-for go; ";
      script += "stty -g > " + d + "/stty-before; " + env + command + "; echo $? > " + d +
                "/status.tmp; stty -g > " + d + "/stty-after; mv " + d + "/status.tmp " + d +
                "/status; read _";
    }
    tmux("new-session -d -s g -x " + std::to_string(setup.columns) + " -y " +
         std::to_string(setup.lines) + " " + quote(script));
    if (setup.record) {
      tmux("pipe-pane -o -t g " + quote("cat > " + d + "/output"));
      tmux("wait-for -S go");
    }
  }
  ~TmuxSession() {
    tmux("kill-server");
    // The socket too: a killed server leaves it behind.
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  // The visible screen; with colours, as SGR sequences.
  std::string capture(bool colours = false) {
    return tmux(std::string("capture-pane -p -N") + (colours ? " -e" : "") + " -t g");
  }
  // The visible screen with the lines the pane wrapped joined again, for text
  // whose length depends on where the checkout is.
  std::string captureJoined() { return tmux("capture-pane -p -J -t g"); }
  // The visible screen as the lines printed after the program, each without
  // the blanks past its end, which some tmux versions keep and others drop.
  std::string capturePrinted() {
    std::string lines;
    const std::string screen = capture();
    for (std::size_t at = 0; at < screen.size();) {
      const std::size_t end = std::min(screen.find('\n', at), screen.size());
      const std::string line = screen.substr(at, end - at);
      lines += line.substr(0, line.find_last_not_of(' ') + 1);
      if (end < screen.size()) lines += '\n';
      at = end + 1;
    }
    return lines;
  }
  bool waitForPrinted(const std::string& text, double seconds = 10) {
    return poll([&] { return capturePrinted().find(text) != std::string::npos; }, seconds);
  }
  // Polls the screen until `ready` holds; false after `seconds`.
  bool waitFor(const std::function<bool(const std::string&)>& ready, double seconds = 10) {
    return poll([&] { return ready(capture()); }, seconds);
  }
  // The same, polling the screen with its colours.
  bool waitForColours(const std::function<bool(const std::string&)>& ready, double seconds = 10) {
    return poll([&] { return ready(capture(true)); }, seconds);
  }
  bool waitForText(const std::string& text, double seconds = 10) {
    return waitFor(
        [&](const std::string& screen) { return screen.find(text) != std::string::npos; }, seconds);
  }
  // Row `row` (1-based) of the visible screen.
  std::string row(int row) {
    const std::string screen = capture();
    std::size_t at = 0;
    for (int i = 1; i < row && at != std::string::npos; ++i) {
      at = screen.find('\n', at);
      if (at != std::string::npos) ++at;
    }
    if (at == std::string::npos) return "";
    return screen.substr(at, screen.find('\n', at) - at);
  }

  void keys(const std::string& names) { tmux("send-keys -t g " + names); }
  void literal(const std::string& text) { tmux("send-keys -t g -l " + quote(text)); }
  void hex(const std::string& bytes) { tmux("send-keys -t g -H " + bytes); }
  void resize(int columns, int lines) {
    tmux("resize-window -t g -x " + std::to_string(columns) + " -y " + std::to_string(lines));
  }
  // The process the pane runs first: the shell that runs the command.
  int shellPid() { return std::atoi(tmux("display -p -t g '#{pane_pid}'").c_str()); }
  // The program's own pid: the shell's child.
  int programPid() {
    int pid = 0;
    poll(
        [&] {
          pid = std::atoi(run("pgrep -P " + std::to_string(shellPid()) + " 2>/dev/null").c_str());
          return pid > 0;
        },
        10);
    return pid;
  }

  // The command's exit status, or -1 if it has not ended within `seconds`.
  int exitStatus(double seconds = 10) {
    int status = -1;
    poll(
        [&] {
          std::ifstream in(dir_ / "status");
          return static_cast<bool>(in >> status);
        },
        seconds);
    return status;
  }
  // A file in the session's own directory, for a command to write to.
  std::string path(const std::string& name) const { return (dir_ / name).string(); }
  std::string slurp(const std::string& name) {
    std::ifstream in(dir_ / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::string sttyBefore() { return slurp("stty-before"); }
  // All the pane's program has written so far (with recording on).
  std::string output() { return slurp("output"); }
  // A tmux format for the pane, such as #{alternate_on}.
  std::string paneFormat(const std::string& format) {
    std::string v = tmux("display -p -t g " + quote(format));
    while (!v.empty() && v.back() == '\n') v.pop_back();
    return v;
  }
  std::string sttyAfter() { return slurp("stty-after"); }

  static bool available() { return std::system("tmux -V >/dev/null 2>&1") == 0; }

 private:
  static std::string quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
  }
  static std::string run(const std::string& command) {
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
      std::array<char, 4096> buffer;
      std::size_t n = 0;
      while ((n = fread(buffer.data(), 1, buffer.size(), p)) > 0) out.append(buffer.data(), n);
      pclose(p);
    }
    return out;
  }
  // The server's socket in the session's directory, not in the shared /tmp/tmux-UID.
  std::string tmux(const std::string& args) {
    return run("TMUX_TMPDIR=" + quote(dir_.string()) + " tmux -L " + socket_ + " -f /dev/null " +
               args + " 2>/dev/null");
  }
  static bool poll(const std::function<bool()>& done, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
  }

  std::string socket_;
  std::filesystem::path dir_;
};

}  // namespace tramdesk

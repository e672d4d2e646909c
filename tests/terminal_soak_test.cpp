// The real program, built with the sanitizers, in a real terminal (a private
// tmux pane) taking random bytes, pauses, resizes, stops and continues. At the
// end the board on the screen must still follow the rules of the line, the
// game must end normally and the sanitizers must have found nothing.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <thread>
#include <utility>

#include "game_pane.h"
#include "line/line_state.h"
#include "line_invariants.h"
#include "tmux_session.h"

namespace tramdesk {
namespace {

// Bytes that would end the shift or the game, or stop it, are sent on purpose
// elsewhere, never at random.
bool sentAtRandom(unsigned char b) {
  return b != 3 && b != 28 && b != 26 && b != 'q' && b != 'Q';
}

std::string hexOf(const std::string& bytes) {
  std::string hex;
  char buffer[4];
  for (unsigned char b : bytes) {
    std::snprintf(buffer, sizeof buffer, "%02x ", b);
    hex += buffer;
  }
  return hex;
}

// What the screen shows at a cell's place, as the board draws it.
std::string cellText(TmuxSession& pane, Position at) {
  const std::string row = pane.row(at.row);
  if (row.size() < static_cast<std::size_t>(at.column + 4)) return "";
  std::string text = row.substr(at.column - 1, 5);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

TEST(TerminalSoak, RandomBytesResizesAndStopsLeaveTheGameSound) {
  if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
  const std::string err = testing::TempDir() + "tramdesk-soak-" + std::to_string(getpid());
  std::remove(err.c_str());
  // In ASCII, each glyph one byte: the columns of the capture are the screen's.
  TmuxSession pane(kGame + " --minute 0.05 --seed 7 2>" + err, {.locale = "C"});
  ASSERT_TRUE(pane.waitForText("ZYCZE MILEJ ZABAWY")) << pane.capture();
  pane.keys("x");
  ASSERT_TRUE(pane.waitForText("Czas:")) << pane.capture();
  const int pid = pane.programPid();
  ASSERT_GT(pid, 0);

  std::mt19937 pick(7);
  const auto below = [&](unsigned n) { return pick() % n; };
  const std::pair<int, int> sizes[] = {{80, 25}, {80, 24}, {70, 20}, {100, 30}, {80, 23}};
  const char* const sequences[] = {"\033[A",    "\033OP", "\033[1;5C", "\033[<0;3;4M",
                                   "\033[M !!", "\033",   "\033[15~",  "\r"};
  for (int step = 0; step < 300; ++step) {
    switch (below(12)) {
      case 0:
        kill(pid, SIGSTOP);
        std::this_thread::sleep_for(std::chrono::milliseconds(below(200)));
        kill(pid, SIGCONT);
        break;
      case 1:
        kill(pid, below(2) ? SIGCONT : SIGWINCH);
        break;
      case 2: {
        const auto [columns, lines] = sizes[below(std::size(sizes))];
        pane.resize(columns, lines);
        break;
      }
      case 3:
        std::this_thread::sleep_for(std::chrono::milliseconds(below(300)));
        break;
      case 4:
        pane.hex(hexOf(sequences[below(std::size(sequences))]));
        break;
      default: {
        std::string bytes;
        const unsigned n = 1 + below(12);
        while (bytes.size() < n) {
          const auto b = static_cast<unsigned char>(below(256));
          if (sentAtRandom(b)) bytes += static_cast<char>(b);
        }
        pane.hex(hexOf(bytes));
        break;
      }
    }
  }
  // Close any prompt the bytes left open and look at the whole board.
  pane.resize(80, 25);
  pane.keys("Enter");
  pane.keys("Enter");
  ASSERT_TRUE(pane.waitForText(" SPACE - wprowadzenie polecenia")) << pane.capture();
  ASSERT_EQ(pane.exitStatus(0.2), -1) << "the game ended";
  EXPECT_EQ(pane.row(1).substr(0, 10), " tramdesk ");

  int seen[kTheCar + 1] = {};
  for (int i = 0; i < kCellCount; ++i) {
    SCOPED_TRACE("cell " + std::to_string(i));
    const std::string text = cellText(pane, kCellPositions[i]);
    if (text.empty()) continue;
    const int v = vehicleOf(RunText(text));
    EXPECT_NE(v, 0) << "\"" << text << "\" names no vehicle";
    ++seen[v];
  }
  EXPECT_LE(seen[kTheCar], 1) << pane.capture();
  for (const Track& t :
       {kWzTrackP, kWzTrackT, kLmTrackP, kLmTrackT, kRmTrackP, kRmTrackT, kHzTrackP, kHzTrackT}) {
    EXPECT_FALSE(!cellText(pane, kCellPositions[static_cast<int>(t.back)]).empty() &&
                 cellText(pane, kCellPositions[static_cast<int>(t.front)]).empty())
        << "a back cell filled before its front\n"
        << pane.capture();
  }

  pane.keys("q");
  ASSERT_TRUE(pane.waitForText("Nacisnij dowolny klawisz")) << pane.capture();
  pane.keys("x");
  EXPECT_EQ(pane.exitStatus(), 0);
  EXPECT_EQ(pane.sttyAfter(), pane.sttyBefore());
  std::ifstream in(err);
  const std::string report(std::istreambuf_iterator<char>(in), {});
  std::remove(err.c_str());
  EXPECT_EQ(report, "") << "the sanitizers or the game said something";
}

}  // namespace
}  // namespace tramdesk

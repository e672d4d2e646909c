// The bytes real terminals send, through a tmux pane into the platform, and
// the key codes the game gets from them. The probe program shows each key
// code readKey returns on its first row.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tmux_session.h"

namespace tramdesk {
namespace {

constexpr const char* kMarker = "2e";  // '.', key code 46, sent between cases

struct KeyCase {
  const char* name;
  const char* bytes;  // as send-keys -H takes them, sent in one go
  const char* codes;  // the key codes expected, space-separated; "" for none
};

bool endsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

std::string keysRow(TmuxSession& pane) {
  std::string row = pane.row(1);
  while (!row.empty() && row.back() == ' ') row.pop_back();
  return row;
}

void checkKeys(const PaneSetup& setup, const std::vector<KeyCase>& cases) {
  if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
  TmuxSession pane(TRAMDESK_PROBE, setup);
  ASSERT_TRUE(pane.waitForText("keys:")) << pane.capture();
  pane.hex(kMarker);
  ASSERT_TRUE(pane.waitFor([&](const std::string&) { return endsWith(keysRow(pane), " 46"); }));
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string expected = std::string(c.codes).empty() ? "46" : std::string("46 ") + c.codes;
    pane.hex(c.bytes);
    // Wait for the keys themselves before the marker goes out, so a lone
    // Escape is not taken for the start of a sequence.
    if (*c.codes != '\0') {
      EXPECT_TRUE(
          pane.waitFor([&](const std::string&) { return endsWith(keysRow(pane), expected); }, 3))
          << keysRow(pane);
    }
    pane.hex(kMarker);
    EXPECT_TRUE(pane.waitFor(
        [&](const std::string&) { return endsWith(keysRow(pane), expected + " 46"); }, 3))
        << keysRow(pane);
  }
  pane.hex("71");  // q
  EXPECT_EQ(pane.exitStatus(), 0);
}

// Common to every terminal: plain bytes and what is not a key.
const std::vector<KeyCase> kCommon = {
    {"Enter as CR", "0d", "13"},
    {"Enter as LF", "0a", "13"},
    {"Backspace as DEL", "7f", "8"},
    {"Backspace as BS", "08", "8"},
    {"a letter", "57", "87"},
    {"Escape alone", "1b", "27"},
    {"Alt-x", "1b 78", ""},
    {"Ctrl-Up", "1b 5b 31 3b 35 41", ""},
    {"Shift-F3 the old way", "1b 4f 32 52", ""},
    {"Ctrl-S", "13", ""},
};

std::vector<KeyCase> withCommon(std::vector<KeyCase> cases) {
  cases.insert(cases.end(), kCommon.begin(), kCommon.end());
  return cases;
}

TEST(TerminalKeys, TmuxPane) {
  checkKeys({}, withCommon({
                    {"Home", "1b 5b 31 7e", "371"},
                    {"End", "1b 5b 34 7e", "379"},
                    {"Up, cursor keys in application mode", "1b 4f 41", "372"},
                    {"Left", "1b 4f 44", "375"},
                    {"PgUp", "1b 5b 35 7e", "373"},
                    {"PgDn", "1b 5b 36 7e", "381"},
                    {"Ins", "1b 5b 32 7e", "382"},
                    {"Del", "1b 5b 33 7e", "383"},
                    {"F1", "1b 4f 50", "359"},
                    {"F10", "1b 5b 32 31 7e", "368"},
                    {"F11", "1b 5b 32 33 7e", "433"},
                    {"F12", "1b 5b 32 34 7e", "434"},
                    {"keypad Enter in application mode", "1b 4f 4d", "13"},
                    {"keypad 8 in application mode", "1b 4f 78", "56"},
                    {"Shift-Tab", "1b 5b 5a", "315"},
                    {"two keys at once", "61 62", "97 98"},
                }));
}

TEST(TerminalKeys, Xterm) {
  checkKeys({.term = "xterm-256color"},
            withCommon({
                {"Home", "1b 4f 48", "371"},
                {"End", "1b 4f 46", "379"},
                {"Home as tmux sends it", "1b 5b 31 7e", "371"},
                {"End as tmux sends it", "1b 5b 34 7e", "379"},
                {"Up in application mode", "1b 4f 41", "372"},
                {"Up in normal mode", "1b 5b 41", "372"},
                {"keypad 5", "1b 4f 45", "376"},
                {"F1", "1b 4f 50", "359"},
                {"F5", "1b 5b 31 35 7e", "363"},
                {"Shift-Up, a key curses knows but the PC has not", "1b 5b 31 3b 32 41", ""},
            }));
}

TEST(TerminalKeys, LinuxConsole) {
  checkKeys({.term = "linux"}, withCommon({
                                   {"F1", "1b 5b 5b 41", "359"},
                                   {"F5", "1b 5b 5b 45", "363"},
                                   {"F1 as xterm sends it", "1b 4f 50", "359"},
                                   {"Home", "1b 5b 31 7e", "371"},
                                   {"End", "1b 5b 34 7e", "379"},
                                   {"keypad 5", "1b 5b 47", "376"},
                               }));
}

TEST(TerminalKeys, Screen) {
  checkKeys({.term = "screen"}, withCommon({
                                    {"Home", "1b 5b 31 7e", "371"},
                                    {"End", "1b 5b 34 7e", "379"},
                                    {"Up", "1b 4f 41", "372"},
                                    {"F1", "1b 4f 50", "359"},
                                    {"F12", "1b 5b 32 34 7e", "434"},
                                }));
}

}  // namespace
}  // namespace tramdesk

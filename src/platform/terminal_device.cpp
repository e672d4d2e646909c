// Rendering, keys and time over curses. Only the cells that changed since the
// last present go into stdscr, and curses sends only what differs from the
// terminal, so an idle minute costs the few bytes of the clock. Time passes
// only while the game polls: blocking reads, a stop (Ctrl-Z) and a terminal
// too small to play in all hold it.
#include "platform/terminal_device.h"

#include <curses.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <string>

#include "console/real_time.h"
#include "platform/glyphs.h"
#include "platform/mono_looks.h"

namespace tramdesk {
namespace {

constexpr int kLongestWait = 600'000;  // ms; a longer wait is made in several
// Inputs taken in one go, so that a flood of them still lets the game run.
constexpr int kLongestCollection = 4096;
constexpr std::uint8_t kMessageAttribute = kLightGrey;

std::int64_t now() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace

TerminalDevice::TerminalDevice(Terminal& terminal, std::int64_t minuteNanoseconds)
    : terminal_(terminal), clock_(minuteNanoseconds, now()), escapeWait_(get_escdelay()) {
  takeNewSize();
}

void TerminalDevice::present(const TextScreen& screen) {
  const auto& store = screen.store();
  cursorColumn_ = screen.cursorColumn();
  cursorRow_ = screen.cursorRow();
  std::array<bool, kCells> changed{};
  for (int i = 0; i < kCells; ++i) {
    if (store[2 * i] == frame_[2 * i] && store[2 * i + 1] == frame_[2 * i + 1]) continue;
    frame_[2 * i] = store[2 * i];
    frame_[2 * i + 1] = store[2 * i + 1];
    changed[i] = true;
  }
  if (terminal_.mono()) joinBlanks(changed);
  // While the size message is up the store is only kept, to be drawn later.
  if (!view_.fits) return;
  for (int i = 0; i < kCells; ++i) {
    if (changed[i]) drawCell(i);
  }
  refreshScreen();
}

// A change anywhere in a row can join or part the blanks of its messages.
void TerminalDevice::joinBlanks(std::array<bool, kCells>& changed) {
  std::array<bool, kScreenColumns> row{};
  for (int start = 0; start < kCells; start += kScreenColumns) {
    markJoinedBlanks(std::span(frame_).subspan(2 * start, 2 * kScreenColumns), row);
    for (int column = 0; column < kScreenColumns; ++column) {
      if (joined_[start + column] == row[column]) continue;
      joined_[start + column] = row[column];
      changed[start + column] = true;
    }
  }
}

void TerminalDevice::ringBell() {
  OutputScope output;
  beep();
}

bool TerminalDevice::isKeyWaiting() {
  if (!decoder_.hasBytes()) readInput(0);
  return decoder_.hasBytes();
}

std::uint32_t TerminalDevice::pollKeyboard(std::uint32_t polls) {
  if (polls == 0) return 0;
  // The prompt has closed: the cursor goes until the next one.
  if (cursorShown_) {
    cursorShown_ = false;
    refreshScreen();
  }
  for (;;) {
    waitWhileTooSmall();
    if (decoder_.hasBytes()) {
      clock_.advance(1);  // the first poll finds it
      return 1;
    }
    const std::int64_t time = now();
    const std::int64_t end = clock_.deadline(polls);
    if (time >= end) {
      clock_.advance(polls);
      clock_.forgetStall(time);
      return polls;
    }
    const std::int64_t wait =
        (end - time + kNanosecondsPerMillisecond - 1) / kNanosecondsPerMillisecond;
    readInput(static_cast<int>(std::min<std::int64_t>(wait, kLongestWait)));
    if (decoder_.hasBytes() && view_.fits) {
      const std::uint32_t made = clock_.pollsUntil(inputTime_, polls);
      clock_.advance(made);
      return made;
    }
  }
}

std::uint8_t TerminalDevice::readByte() {
  if (!decoder_.hasBytes()) {
    // Shown until the main loop polls again, not hidden and shown per key.
    if (!cursorShown_) {
      cursorShown_ = true;
      refreshScreen();
    }
    while (!decoder_.hasBytes() || !view_.fits) {
      if (view_.fits) {
        readInput(-1);
      } else {
        waitWhileTooSmall();
      }
    }
    // The read counted no polls: the next one starts now.
    clock_.restart(now());
  }
  return decoder_.takeByte();
}

void TerminalDevice::pause(int milliseconds) {
  const std::int64_t end = now() + milliseconds * kNanosecondsPerMillisecond;
  for (std::int64_t left = end - now(); left > 0; left = end - now()) {
    waitWhileTooSmall();
    // Input is taken in, so Ctrl-C and signals act at once, but keys wait.
    readInput(
        static_cast<int>((left + kNanosecondsPerMillisecond - 1) / kNanosecondsPerMillisecond));
  }
  // Like a blocking read, the pause counted no polls.
  clock_.restart(now());
}

bool TerminalDevice::waitForKey(int milliseconds) {
  const std::int64_t end = now() + milliseconds * kNanosecondsPerMillisecond;
  for (std::int64_t left = end - now(); left > 0 && !decoder_.hasBytes(); left = end - now()) {
    waitWhileTooSmall();
    readInput(
        static_cast<int>((left + kNanosecondsPerMillisecond - 1) / kNanosecondsPerMillisecond));
  }
  clock_.restart(now());
  return decoder_.hasBytes();
}

void TerminalDevice::readInput(int milliseconds) {
  checkSignals();
  // Curses may hold bytes it has read already: never wait while it does.
  if (collectInput()) {
    finishSequence();
    return;
  }
  switch (terminal_.waitForInput(milliseconds)) {
    case InputWait::timedOut:
      return;
    case InputWait::signal:
      checkSignals();
      return;
    case InputWait::hungUp:
      throw ProgramExit{128 + SIGHUP};
    case InputWait::ready:
      break;
  }
  if (collectInput()) {
    finishSequence();
  } else if (terminal_.inputEnded()) {
    throw ProgramExit{128 + SIGHUP};
  }
}

bool TerminalDevice::collectInput() {
  for (int taken = 0; taken < kLongestCollection; ++taken) {
    int input = ERR;
    {
      OutputScope output;  // getch refreshes first
      timeout(0);
      input = getch();
    }
    if (input == ERR) return taken > 0;
    if (taken == 0) inputTime_ = now();
    feed(input);
  }
  return true;
}

// The rest of an escape sequence comes at once, or not at all.
void TerminalDevice::finishSequence() {
  while (decoder_.midSequence()) {
    const int wait = decoder_.holdsOnlyEscape() ? 0 : escapeWait_;
    if (terminal_.waitForInput(wait) != InputWait::ready || !collectInput()) {
      const bool fits = view_.fits;
      decoder_.pause();
      if (!fits) decoder_.dropBytes();
      break;
    }
  }
  checkSignals();
}

void TerminalDevice::feed(int input) {
  const bool typedBlind = !view_.fits;
  const KeyAction action = decoder_.feed(input);
  // Keys pressed while only the size message shows are dropped; the control
  // keys still act.
  if (typedBlind) decoder_.dropBytes();
  act(action);
}

void TerminalDevice::act(KeyAction action) {
  switch (action) {
    case KeyAction::none:
      return;
    case KeyAction::interrupt:
      throw ProgramExit{128 + SIGINT};
    case KeyAction::quit:
      throw ProgramExit{128 + SIGQUIT};
    case KeyAction::suspend:
      suspend();
      return;
    case KeyAction::repaint:
      clearok(curscr, TRUE);
      if (view_.fits) refreshScreen();
      return;
    case KeyAction::resize:
      takeNewSize();
      return;
  }
}

bool TerminalDevice::checkSignals() {
  if (const int signal = terminal_.deadlySignal(); signal != 0) throw ProgramExit{128 + signal};
  if (terminal_.takeResize()) {
    takeNewSize();
    return true;
  }
  if (terminal_.takeStopRequest()) {
    suspend();
    return true;
  }
  if (terminal_.takeContinued()) {
    // Stopped from outside: a shell that took the terminal back has put it in
    // its own modes, and may have written over the screen.
    terminal_.reenter();
    redrawAfterStop();
    return true;
  }
  return false;
}

void TerminalDevice::suspend() {
  const bool wasFrozen = clock_.frozen();
  clock_.freeze(now());
  terminal_.suspend();
  redrawAfterStop();
  if (!wasFrozen) clock_.thaw(now());
}

void TerminalDevice::redrawAfterStop() {
  cursorVisible_ = -1;  // whatever curses put back, set it again
  clearok(curscr, TRUE);
  takeNewSize();
}

void TerminalDevice::takeNewSize() {
  view_ = chooseView(LINES, COLS);
  clearok(curscr, TRUE);
  drawAll();
  refreshScreen();
}

void TerminalDevice::waitWhileTooSmall() {
  if (view_.fits) return;
  const bool wasFrozen = clock_.frozen();
  clock_.freeze(now());
  // Keys typed meanwhile are dropped; Ctrl-C still ends the game.
  while (!view_.fits) readInput(-1);
  if (!wasFrozen) clock_.thaw(now());
}

void TerminalDevice::refreshScreen() {
  OutputScope output;
  const int y = view_.lineOf(cursorRow_);
  const int x = cursorColumn_ - 1;
  const bool visible = cursorShown_ && view_.fits && y >= 0 && y < LINES && x >= 0 && x < COLS;
  if (visible) move(y, x);
  // Without a visible cursor curses need not send its position at all.
  leaveok(stdscr, visible ? FALSE : TRUE);
  if (cursorVisible_ != static_cast<int>(visible)) {
    cursorVisible_ = visible ? 1 : 0;
    curs_set(cursorVisible_);
  }
  refresh();
}

void TerminalDevice::drawCell(int index) {
  const int column = index % kScreenColumns;
  const int y = view_.lineOf(index / kScreenColumns + 1);
  if (y < 0 || y >= LINES) return;
  const std::uint8_t c = frame_[2 * index];
  drawGlyph(y, column, c, frame_[2 * index + 1], isBlankGlyph(c) && !joined_[index]);
}

void TerminalDevice::drawGlyph(int y, int x, std::uint8_t c, std::uint8_t attribute, bool blank) {
  const CellStyle style = terminal_.style(attribute, blank);
  const wchar_t glyph[2] = {
      static_cast<wchar_t>(terminal_.utf8() ? cp437Glyph(c) : static_cast<char32_t>(asciiGlyph(c))),
      L'\0'};
  cchar_t cell;
  setcchar(&cell, glyph, static_cast<attr_t>(style.attributes), style.pair, nullptr);
  // The bottom right cell reports an error, as the cursor cannot pass it, but is drawn.
  mvadd_wch(y, x, &cell);
}

void TerminalDevice::drawAll() {
  erase();
  if (!view_.fits) {
    // The message is CP437 like the store, and wraps on a narrow terminal.
    const std::string message = sizeMessage(COLS, LINES);
    for (int i = 0; i < static_cast<int>(message.size()) && COLS > 0; ++i) {
      const auto c = static_cast<std::uint8_t>(message[i]);
      drawGlyph(i / COLS, i % COLS, c, kMessageAttribute, isBlankGlyph(c));
    }
    return;
  }
  for (int i = 0; i < kCells; ++i) drawCell(i);
}

}  // namespace tramdesk

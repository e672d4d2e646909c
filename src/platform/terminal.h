// The real terminal's life: the checks before it is touched, curses modes,
// colour pairs, key sequences and signals, and putting everything back on
// every way out. Nothing outside src/platform/ includes curses.
#pragma once

#include <signal.h>

#include <cstdint>
#include <stdexcept>

namespace tramdesk {

// The terminal cannot be used; nothing has been written to it.
struct TerminalUnusable : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Unwinds to main, which ends the program with this status: a deadly signal,
// Ctrl-C or Ctrl-Backslash.
struct ProgramExit {
  int status;
};

// Marks a stretch of curses output, which blocks while the terminal does not
// read: a deadly signal that comes meanwhile ends the program from its handler,
// and one caught before ends it here instead of starting to write. Nests.
class OutputScope {
 public:
  OutputScope();
  ~OutputScope();
  OutputScope(const OutputScope&) = delete;
  OutputScope& operator=(const OutputScope&) = delete;

 private:
  int outer_;
};

// How a wait for input ended.
enum class InputWait : std::uint8_t { ready, timedOut, signal, hungUp };

// The curses attributes and colour pair one store attribute is drawn with.
struct CellStyle {
  unsigned long attributes;  // curses attr_t bits
  short pair;
};

class Terminal {
 public:
  // Throws TerminalUnusable before any output if stdin or stdout is not a
  // terminal or the terminal type lacks cursor addressing. Without colour
  // when asked, when NO_COLOR is set and not empty, or when the terminal
  // cannot show the colours the game needs.
  explicit Terminal(bool mono = false);
  ~Terminal();
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  // Line mode, echo, cursor, colours and the main screen back as they were.
  // Safe to call more than once.
  void restore();

  bool utf8() const { return utf8_; }
  bool mono() const { return mono_; }
  // Blink is left out for blank cells, where it would only flicker the background.
  CellStyle style(std::uint8_t attribute, bool blank) const;

  // Waits up to `milliseconds` (-1: for ever) until standard input can be
  // read. A caught signal ends the wait; none can slip in between the check of
  // the signal flags and the wait.
  InputWait waitForInput(int milliseconds);
  // After a wait said input was ready and curses read nothing: whether that was
  // the end of the input (the terminal hung up) rather than an interrupted read.
  bool inputEnded();

  // The deadly signal caught since start (0 if none) and whether a stop was asked for.
  int deadlySignal() const;
  bool takeStopRequest();
  // Whether the window changed size; curses then has the new size, as it
  // has after suspend() and reenter().
  bool takeResize();
  // Stops the program the way Ctrl-Z at a shell would; returns after `fg`
  // with curses modes back, the screen still to be redrawn.
  void suspend();
  // Whether the program was continued after a stop it did not ask for
  // (SIGSTOP from outside); the shell may have reset the terminal meanwhile.
  bool takeContinued();
  // Curses modes set again from scratch, the screen still to be redrawn.
  void reenter();

 private:
  void installSignals();
  void restoreSignals();
  void prepareExitBytes();
  void takeWindowSize();
  void buildColours();
  void defineKeySequences();

  void* screen_ = nullptr;  // curses SCREEN
  bool active_ = false;
  bool utf8_ = false;
  bool mono_ = false;
  bool sixteenColours_ = false;
  bool blink_ = false;
};

}  // namespace tramdesk

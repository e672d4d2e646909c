// Start and stop of curses. The checks run on the terminfo entry alone, so a
// terminal that cannot be used is refused before a byte is sent to it.
//
// Signals: the deadly ones (INT, TERM, HUP, QUIT) only set a flag, which the
// input wait looks at with them blocked, so the program unwinds to main and
// restores the terminal there; but while curses writes, which blocks for as
// long as the terminal does not read, their handler ends the program itself.
// Every other signal that would end the program puts the terminal back from
// its handler with what was prepared at start-up, then takes its default
// action (or the handler found at start, such as a sanitizer's), so the exit
// status still names it. Signals ignored at start stay ignored.
#include "platform/terminal.h"

#include <curses.h>
#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <term.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <string>
#include <string_view>

#include "console/text_screen.h"
#include "platform/catalogue.h"
#include "platform/mono_looks.h"
#include "platform/options.h"

namespace tramdesk {
namespace {

volatile std::sig_atomic_t deadly = 0;
volatile std::sig_atomic_t stopRequested = 0;
volatile std::sig_atomic_t continued = 0;
volatile std::sig_atomic_t resized = 0;
volatile std::sig_atomic_t insideOutput = 0;
volatile std::sig_atomic_t terminalPutBack = 0;

// What the handlers need, set up before any handler is installed.
struct termios shellModes = {};
bool haveShellModes = false;
int exitDescriptor = -1;  // the terminal, opened non-blocking
std::array<char, 256> exitBytes = {};
std::size_t exitByteCount = 0;
struct sigaction previousAction[NSIG] = {};
bool installed[NSIG] = {};

// Async-signal-safe: modes back at once (TCSADRAIN would wait on output the
// terminal is not reading), then the main screen, cursor and colours.
// Output the terminal has not read yet is dropped first, or the closing
// sequences would wait behind it.
void putTerminalBack() {
  if (terminalPutBack != 0) return;
  terminalPutBack = 1;
  if (haveShellModes) tcsetattr(STDIN_FILENO, TCSANOW, &shellModes);
  if (exitDescriptor >= 0 && exitByteCount > 0) {
    tcflush(exitDescriptor, TCOFLUSH);
    const ssize_t ignored = write(exitDescriptor, exitBytes.data(), exitByteCount);
    (void)ignored;
  }
}

[[noreturn]] void endAtOnce(int signal) {
  putTerminalBack();
  _exit(128 + signal);
}

extern "C" void onDeadlySignal(int signal) {
  if (insideOutput != 0) endAtOnce(signal);
  if (deadly == 0) deadly = signal;
}
extern "C" void onStopSignal(int) {
  stopRequested = 1;
}
extern "C" void onContinueSignal(int) {
  continued = 1;
}
extern "C" void onResizeSignal(int) {
  resized = 1;
}

void takeDefaultAction(int signal) {
  struct sigaction byDefault = {};
  byDefault.sa_handler = SIG_DFL;
  sigemptyset(&byDefault.sa_mask);
  sigaction(signal, &byDefault, nullptr);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal);
  sigprocmask(SIG_UNBLOCK, &only, nullptr);
  // A signal sent ends the program here; a fault ends it when the handler
  // returns and the instruction runs again.
  raise(signal);
}

extern "C" void onFatalSignal(int signal, siginfo_t* info, void* context) {
  putTerminalBack();
  const struct sigaction& before = previousAction[signal];
  if ((before.sa_flags & SA_SIGINFO) != 0) {
    if (before.sa_sigaction != nullptr) before.sa_sigaction(signal, info, context);
  } else if (before.sa_handler != SIG_DFL && before.sa_handler != SIG_IGN) {
    before.sa_handler(signal);
  }
  takeDefaultAction(signal);
}

enum class SignalUse : std::uint8_t { deadly, stop, resume, resize, fatal };

struct CaughtSignal {
  int signal;
  SignalUse use;
};

// Every signal whose default action would end the program or leave it
// unaware, and what it does here. Real-time signals are added at start-up.
constexpr CaughtSignal kCaughtSignals[] = {
    {SIGINT, SignalUse::deadly},   {SIGTERM, SignalUse::deadly},  {SIGHUP, SignalUse::deadly},
    {SIGQUIT, SignalUse::deadly},  {SIGTSTP, SignalUse::stop},    {SIGCONT, SignalUse::resume},
    {SIGWINCH, SignalUse::resize}, {SIGUSR1, SignalUse::fatal},   {SIGUSR2, SignalUse::fatal},
    {SIGALRM, SignalUse::fatal},   {SIGVTALRM, SignalUse::fatal}, {SIGPROF, SignalUse::fatal},
    {SIGPIPE, SignalUse::fatal},   {SIGXCPU, SignalUse::fatal},   {SIGXFSZ, SignalUse::fatal},
    {SIGIO, SignalUse::fatal},     {SIGPWR, SignalUse::fatal},    {SIGSTKFLT, SignalUse::fatal},
    {SIGSEGV, SignalUse::fatal},   {SIGBUS, SignalUse::fatal},    {SIGFPE, SignalUse::fatal},
    {SIGILL, SignalUse::fatal},    {SIGABRT, SignalUse::fatal},   {SIGTRAP, SignalUse::fatal},
    {SIGSYS, SignalUse::fatal},
};

void installHandler(int signal, SignalUse use) {
  struct sigaction current = {};
  sigaction(signal, nullptr, &current);
  // Ignored by whoever started us (nohup): left so. Resizes and continuing
  // only tell us something, whatever was set.
  const bool onlyTells = use == SignalUse::resume || use == SignalUse::resize;
  if (current.sa_handler == SIG_IGN && (current.sa_flags & SA_SIGINFO) == 0 && !onlyTells) return;
  struct sigaction action = {};
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a waiting call must return
  switch (use) {
    case SignalUse::deadly:
      action.sa_handler = onDeadlySignal;
      break;
    case SignalUse::stop:
      action.sa_handler = onStopSignal;
      break;
    case SignalUse::resume:
      action.sa_handler = onContinueSignal;
      break;
    case SignalUse::resize:
      action.sa_handler = onResizeSignal;
      break;
    case SignalUse::fatal:
      // The alternate stack, where a sanitizer has set one, for a stack overflow.
      action.sa_sigaction = onFatalSignal;
      action.sa_flags = SA_SIGINFO | SA_ONSTACK;
      break;
  }
  sigaction(signal, &action, &previousAction[signal]);
  installed[signal] = true;
}

// The signals whose handlers are ours, for the input wait to hold back.
sigset_t caughtSet() {
  sigset_t set;
  sigemptyset(&set);
  for (int signal = 1; signal < NSIG; ++signal) {
    if (installed[signal]) sigaddset(&set, signal);
  }
  return set;
}

bool signalPending() {
  return deadly != 0 || stopRequested != 0 || continued != 0 || resized != 0;
}

std::size_t collectedCount = 0;
extern "C" int collectByte(int c) {
  if (collectedCount < exitBytes.size()) exitBytes[collectedCount++] = static_cast<char>(c);
  return c;
}

// The terminal to put back if the program dies of an exception nobody catches.
Terminal* activeTerminal = nullptr;
std::terminate_handler previousTerminate = nullptr;

[[noreturn]] void restoreAndTerminate() {
  if (activeTerminal != nullptr) activeTerminal->restore();
  if (previousTerminate != nullptr) previousTerminate();
  std::abort();
}

// PC colours count blue, green, red; curses counts red, green, blue.
constexpr std::array<short, 8> kCursesColour = {COLOR_BLACK,  COLOR_BLUE, COLOR_GREEN,
                                                COLOR_CYAN,   COLOR_RED,  COLOR_MAGENTA,
                                                COLOR_YELLOW, COLOR_WHITE};
constexpr int kBright = 8;
constexpr int kPcGrey = 7;

// The PC palette as red, green and blue, for a terminal that takes colours as
// such values (the RGB flag); PC order.
constexpr std::array<int, 16> kPcRgb = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

// The pair of PC foreground `fg` (0-15, or 0-7 with eight colours) on `bg`.
// With eight colours the pairs must stay below 64: grey on black is pair 0,
// which curses draws as white on black as long as default colours are never
// asked for, and grey on grey takes the number that frees.
short pairNumber(int fg, int bg, bool sixteen) {
  if (sixteen) return static_cast<short>(1 + fg + 16 * bg);
  if (fg == kPcGrey && bg == 0) return 0;
  if (fg == kPcGrey && bg == kPcGrey) return 1 + kPcGrey;
  return static_cast<short>(1 + fg + 8 * bg);
}

// Sequences that terminals send for keys their terminfo entry may spell
// otherwise (a tmux pane under TERM=xterm, a linux console under TERM=xterm),
// and the numeric keypad in application mode, which keypad() switches on.
struct KeySequence {
  const char* bytes;
  int key;
};
constexpr KeySequence kKeySequences[] = {
    {"\033[1~", KEY_HOME},   {"\033[7~", KEY_HOME},   {"\033OH", KEY_HOME},
    {"\033[H", KEY_HOME},    {"\033[4~", KEY_END},    {"\033[8~", KEY_END},
    {"\033OF", KEY_END},     {"\033[F", KEY_END},     {"\033[A", KEY_UP},
    {"\033OA", KEY_UP},      {"\033[B", KEY_DOWN},    {"\033OB", KEY_DOWN},
    {"\033[C", KEY_RIGHT},   {"\033OC", KEY_RIGHT},   {"\033[D", KEY_LEFT},
    {"\033OD", KEY_LEFT},    {"\033[E", KEY_B2},      {"\033OE", KEY_B2},
    {"\033[G", KEY_B2},      {"\033[2~", KEY_IC},     {"\033[3~", KEY_DC},
    {"\033[5~", KEY_PPAGE},  {"\033[6~", KEY_NPAGE},  {"\033[Z", KEY_BTAB},
    {"\033OP", KEY_F(1)},    {"\033OQ", KEY_F(2)},    {"\033OR", KEY_F(3)},
    {"\033OS", KEY_F(4)},    {"\033[11~", KEY_F(1)},  {"\033[12~", KEY_F(2)},
    {"\033[13~", KEY_F(3)},  {"\033[14~", KEY_F(4)},  {"\033[[A", KEY_F(1)},
    {"\033[[B", KEY_F(2)},   {"\033[[C", KEY_F(3)},   {"\033[[D", KEY_F(4)},
    {"\033[[E", KEY_F(5)},   {"\033[15~", KEY_F(5)},  {"\033[17~", KEY_F(6)},
    {"\033[18~", KEY_F(7)},  {"\033[19~", KEY_F(8)},  {"\033[20~", KEY_F(9)},
    {"\033[21~", KEY_F(10)}, {"\033[23~", KEY_F(11)}, {"\033[24~", KEY_F(12)},
    {"\033OM", 13},  // keypad Enter
    {"\033Op", '0'},         {"\033Oq", '1'},         {"\033Or", '2'},
    {"\033Os", '3'},         {"\033Ot", '4'},         {"\033Ou", '5'},
    {"\033Ov", '6'},         {"\033Ow", '7'},         {"\033Ox", '8'},
    {"\033Oy", '9'},         {"\033Ok", '+'},         {"\033Om", '-'},
    {"\033Oj", '*'},         {"\033Oo", '/'},         {"\033On", '.'},
    {"\033Ol", ','},
};

bool hasCapability(const char* name) {
  const char* value = tigetstr(name);
  return value != nullptr && value != reinterpret_cast<const char*>(-1);
}

// Whether a colour number goes out as one of the terminal's indexed colours
// rather than as a red, green and blue value: entries with the RGB flag index
// only the first eight (or sixteen) and read every other number as a value.
bool isIndexedColour(const char* capability, int colour) {
  if (!hasCapability(capability)) return false;
  const char* sent = tiparm(tigetstr(capability), colour);
  if (sent == nullptr) return false;
  const std::string_view sequence(sent);
  return sequence.find("38:2") == std::string_view::npos &&
         sequence.find("38;2") == std::string_view::npos &&
         sequence.find("48:2") == std::string_view::npos &&
         sequence.find("48;2") == std::string_view::npos;
}

// The curses colour of PC colour `pc` (0-15, or 0-7 with eight colours).
int cursesColour(int pc, bool directColour, const char* capability) {
  const int indexed = kCursesColour[pc & 7] + (pc & kBright);
  if (!directColour || isIndexedColour(capability, indexed)) return indexed;
  return kPcRgb[pc];
}

// Whether the player asked for no colour through the environment.
bool noColourAsked() {
  const char* value = std::getenv("NO_COLOR");
  return value != nullptr && *value != '\0';
}

// Refuses a terminal type curses cannot draw this game on; writes nothing.
// Returns whether the game draws in colour on it.
bool checkTerminalType(const char* term, bool monoAsked) {
  // TERM comes from outside: shown escaped, it cannot drive the terminal.
  const std::string name = escaped(term);
  int result = 0;
  if (setupterm(term, STDOUT_FILENO, &result) != OK) {
    if (result == -1) throw TerminalUnusable("no terminal descriptions are installed");
    throw TerminalUnusable("unknown terminal type '" + name +
                           "': try TERM=xterm-256color, or install the terminal's terminfo "
                           "package (often ncurses-term)");
  }
  const bool cursor = hasCapability("cup");
  const int colours = tigetnum("colors");
  const int pairs = tigetnum("pairs");
  const bool setsColours = hasCapability("setaf") || hasCapability("setf");
  const bool reverse = hasCapability("rev");
  del_curterm(cur_term);
  if (!cursor) throw TerminalUnusable("terminal type '" + name + "' cannot move the cursor");
  const bool colour = colours >= 8 && pairs >= 64 && setsColours;
  // Without colour, taken track and the messages are told apart by reverse alone.
  if (!colour && !reverse) {
    throw TerminalUnusable("terminal type '" + name +
                           "' shows neither colour nor reverse video, which the game needs; "
                           "TERM=vt100 works, and so does --mono on a better type");
  }
  if (!reverse && (monoAsked || noColourAsked())) {
    throw TerminalUnusable("terminal type '" + name +
                           "' has no reverse video, which the game needs without colour; "
                           "it plays in colour there, without --mono and NO_COLOR");
  }
  return colour && !monoAsked && !noColourAsked();
}

attr_t cursesLook(std::uint8_t look) {
  attr_t attributes = A_NORMAL;
  if ((look & kBoldLook) != 0) attributes |= A_BOLD;
  if ((look & kReverseLook) != 0) attributes |= A_REVERSE;
  if ((look & kUnderlineLook) != 0) attributes |= A_UNDERLINE;
  if ((look & kBlinkLook) != 0) attributes |= A_BLINK;
  return attributes;
}

}  // namespace

Terminal::Terminal(bool mono) {
  if (isatty(STDIN_FILENO) == 0) throw TerminalUnusable("standard input is not a terminal");
  if (isatty(STDOUT_FILENO) == 0) throw TerminalUnusable("standard output is not a terminal");
  const char* term = std::getenv("TERM");
  if (term == nullptr || *term == '\0') throw TerminalUnusable("TERM is not set");
  mono_ = !checkTerminalType(term, mono);

  adoptLocale();
  utf8_ = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;

  haveShellModes = tcgetattr(STDIN_FILENO, &shellModes) == 0;
  // Its own open file, so being non-blocking never touches the shell's.
  if (const char* name = ttyname(STDOUT_FILENO); name != nullptr) {
    exitDescriptor = open(name, O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  }
  // Before curses starts, so that it leaves these signals to us.
  installSignals();
  // The window's real size, whatever LINES and COLUMNS say.
  use_tioctl(TRUE);
  SCREEN* screen = newterm(term, stdout, stdin);
  if (screen == nullptr) {
    restoreSignals();
    throw TerminalUnusable("cannot start the terminal of type '" + std::string(term) + "'");
  }
  screen_ = screen;
  set_term(screen);
  active_ = true;
  activeTerminal = this;
  previousTerminate = std::set_terminate(restoreAndTerminate);
  prepareExitBytes();

  // raw: Ctrl-C, Ctrl-Z and Ctrl-\ arrive as bytes, and Ctrl-S freezes nothing.
  raw();
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  leaveok(stdscr, TRUE);
  curs_set(0);
  if (std::getenv("ESCDELAY") == nullptr) set_escdelay(25);
  if (mono_) {
    blink_ = (termattrs() & A_BLINK) != 0;
    bkgd(' ');
  } else {
    buildColours();
  }
  defineKeySequences();
}

Terminal::~Terminal() {
  restore();
}

void Terminal::restore() {
  if (!active_) return;
  active_ = false;
  {
    const int outer = insideOutput;
    insideOutput = 1;
    // After a deadly signal the terminal may not be reading: endwin would
    // wait on it for ever.
    if (deadly != 0) {
      putTerminalBack();
    } else {
      endwin();
    }
    delscreen(static_cast<SCREEN*>(screen_));
    insideOutput = outer;
  }
  screen_ = nullptr;
  restoreSignals();
  if (exitDescriptor >= 0) close(exitDescriptor);
  exitDescriptor = -1;
  if (activeTerminal == this) {
    activeTerminal = nullptr;
    std::set_terminate(previousTerminate);
  }
}

void Terminal::installSignals() {
  for (const CaughtSignal& c : kCaughtSignals) installHandler(c.signal, c.use);
  for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal)
    installHandler(signal, SignalUse::fatal);
  // Blocked by whoever started us, ours would only ever arrive in the input wait.
  const sigset_t caught = caughtSet();
  sigprocmask(SIG_UNBLOCK, &caught, nullptr);
}

void Terminal::restoreSignals() {
  for (int signal = 1; signal < NSIG; ++signal) {
    if (!installed[signal]) continue;
    sigaction(signal, &previousAction[signal], nullptr);
    installed[signal] = false;
  }
}

// What endwin would send, without its waiting: cancel any sequence cut off
// half-way, attributes off, keypad mode off, the cursor shown, the main screen.
void Terminal::prepareExitBytes() {
  collectedCount = 0;
  collectByte('\030');
  for (const char* name : {"sgr0", "rmkx", "cnorm", "rmcup"}) {
    if (hasCapability(name)) tputs(tigetstr(name), 1, collectByte);
  }
  exitByteCount = collectedCount;
  terminalPutBack = 0;
}

InputWait Terminal::waitForInput(int milliseconds) {
  const sigset_t caught = caughtSet();
  sigset_t during;
  sigprocmask(SIG_BLOCK, &caught, &during);
  for (int signal = 1; signal < NSIG; ++signal) {
    if (installed[signal]) sigdelset(&during, signal);
  }
  if (signalPending()) {
    sigprocmask(SIG_SETMASK, &during, nullptr);
    return InputWait::signal;
  }
  pollfd input = {STDIN_FILENO, POLLIN, 0};
  timespec limit = {milliseconds / 1000, static_cast<long>(milliseconds % 1000) * 1'000'000};
  const int result = ppoll(&input, 1, milliseconds < 0 ? nullptr : &limit, &during);
  const int error = errno;
  sigprocmask(SIG_SETMASK, &during, nullptr);
  if (result < 0) return error == EINTR ? InputWait::signal : InputWait::hungUp;
  if (result == 0) return InputWait::timedOut;
  if ((input.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) return InputWait::hungUp;
  return InputWait::ready;
}

bool Terminal::inputEnded() {
  int waiting = 0;
  if (ioctl(STDIN_FILENO, FIONREAD, &waiting) == 0 && waiting > 0) return false;
  // Readable with nothing to read: the read says whether that is the end.
  unsigned char byte = 0;
  const ssize_t n = read(STDIN_FILENO, &byte, 1);
  if (n == 1) {
    ungetch(byte);
    return false;
  }
  return n == 0 || (errno != EINTR && errno != EAGAIN);
}

bool Terminal::takeResize() {
  if (resized == 0) return false;
  resized = 0;
  takeWindowSize();
  return true;
}

// From the window itself: after a stop curses would take LINES and COLUMNS
// from the environment again, which say the size at start.
void Terminal::takeWindowSize() {
  winsize size = {};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    resize_term(size.ws_row, size.ws_col);
  }
}

void Terminal::buildColours() {
  start_color();
  sixteenColours_ = COLORS >= 16 && COLOR_PAIRS > 128;
  const bool directColour = tigetflag("RGB") > 0;
  const int foregrounds = sixteenColours_ ? 16 : 8;
  for (int bg = 0; bg < 8; ++bg) {
    for (int fg = 0; fg < foregrounds; ++fg) {
      const short pair = pairNumber(fg, bg, sixteenColours_);
      if (pair == 0) continue;
      init_extended_pair(pair, cursesColour(fg, directColour, "setaf"),
                         cursesColour(bg, directColour, "setab"));
    }
  }
  blink_ = (termattrs() & A_BLINK) != 0;
  // Cells curses clears itself are black too, whatever the terminal's theme.
  bkgd(' ' | COLOR_PAIR(pairNumber(kPcGrey, 0, sixteenColours_)));
}

void Terminal::defineKeySequences() {
  for (const KeySequence& k : kKeySequences) define_key(k.bytes, k.key);
  // A mouse report then reaches the key decoder whole, which drops it, rather
  // than as a mouse key followed by its bytes as keys.
  if (hasCapability("kmous")) define_key(tigetstr("kmous"), 0);
}

CellStyle Terminal::style(std::uint8_t attribute, bool blank) const {
  if (mono_) {
    attr_t look = cursesLook(monoLook(attribute, blank));
    if (!blink_) look &= ~A_BLINK;
    return {static_cast<unsigned long>(look), 0};
  }
  const int fg = attribute & 0x0F;
  const int bg = (attribute >> 4) & 0x07;
  const bool blink = (attribute & kBlinkBit) != 0;
  attr_t attributes = A_NORMAL;
  if (!sixteenColours_ && (fg & kBright) != 0) attributes |= A_BOLD;
  if (blink && blink_ && !blank) attributes |= A_BLINK;
  return {static_cast<unsigned long>(attributes),
          pairNumber(sixteenColours_ ? fg : fg & 7, bg, sixteenColours_)};
}

int Terminal::deadlySignal() const {
  return deadly;
}

bool Terminal::takeStopRequest() {
  if (stopRequested == 0) return false;
  stopRequested = 0;
  return true;
}

bool Terminal::takeContinued() {
  if (continued == 0) return false;
  continued = 0;
  return true;
}

void Terminal::reenter() {
  OutputScope output;
  endwin();
  doupdate();
  takeWindowSize();
  resized = 0;  // the size is taken already
}

void Terminal::suspend() {
  OutputScope output;
  endwin();
  // Stop the whole process group, as the terminal would have for Ctrl-Z, so a
  // parent such as make stops too and the shell gets the terminal back.
  struct sigaction ours = {};
  struct sigaction byDefault = {};
  byDefault.sa_handler = SIG_DFL;
  sigemptyset(&byDefault.sa_mask);
  sigaction(SIGTSTP, &byDefault, &ours);
  kill(0, SIGTSTP);
  sigaction(SIGTSTP, &ours, nullptr);
  stopRequested = 0;
  continued = 0;  // this continuation is the one expected
  doupdate();     // back into curses modes
  takeWindowSize();
  resized = 0;
}

OutputScope::OutputScope() : outer_(insideOutput) {
  insideOutput = 1;
  if (deadly != 0) {
    insideOutput = outer_;
    throw ProgramExit{128 + deadly};
  }
}

OutputScope::~OutputScope() {
  insideOutput = outer_;
}

}  // namespace tramdesk

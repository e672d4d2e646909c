// Start and stop of curses. The checks run on the terminfo entry alone, so a
// terminal that cannot be used is refused before a byte is sent to it. The
// deadly signals get flag-only handlers without SA_RESTART: a blocking read
// then returns, and the program unwinds to main and restores the terminal
// there, where it is safe to.
#include "platform/terminal.h"

#include <curses.h>
#include <langinfo.h>
#include <term.h>
#include <unistd.h>

#include <array>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <exception>

#include "console/text_screen.h"
#include "platform/options.h"

namespace tramdesk {
namespace {

volatile std::sig_atomic_t deadly = 0;
volatile std::sig_atomic_t stopRequested = 0;
volatile std::sig_atomic_t continued = 0;

extern "C" void onDeadlySignal(int signal) {
  if (deadly == 0) deadly = signal;
}
extern "C" void onStopSignal(int) {
  stopRequested = 1;
}
extern "C" void onContinueSignal(int) {
  continued = 1;
}

constexpr std::array<int, 6> kCaughtSignals = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP, SIGCONT};

using SignalHandler = void (*)(int);

SignalHandler handlerFor(int signal) {
  switch (signal) {
    case SIGTSTP:
      return onStopSignal;
    case SIGCONT:
      return onContinueSignal;
    default:
      return onDeadlySignal;
  }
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

// Refuses a terminal type curses cannot draw this game on; writes nothing.
void checkTerminalType(const char* term) {
  // TERM comes from outside: shown escaped, it cannot drive the terminal.
  const std::string name = escaped(term);
  int result = 0;
  if (setupterm(term, STDOUT_FILENO, &result) != OK) {
    if (result == -1) throw TerminalUnusable("no terminal descriptions are installed");
    throw TerminalUnusable("unknown terminal type '" + name + "' (check TERM)");
  }
  const bool cursor = hasCapability("cup");
  const int colours = tigetnum("colors");
  const int pairs = tigetnum("pairs");
  const bool setsColours = hasCapability("setaf") || hasCapability("setf");
  del_curterm(cur_term);
  if (!cursor) throw TerminalUnusable("terminal type '" + name + "' cannot move the cursor");
  if (colours < 8 || pairs < 64 || !setsColours) {
    throw TerminalUnusable("terminal type '" + name + "' cannot show the 8 colours the game needs");
  }
}

}  // namespace

Terminal::Terminal() {
  if (isatty(STDIN_FILENO) == 0) throw TerminalUnusable("standard input is not a terminal");
  if (isatty(STDOUT_FILENO) == 0) throw TerminalUnusable("standard output is not a terminal");
  const char* term = std::getenv("TERM");
  if (term == nullptr || *term == '\0') throw TerminalUnusable("TERM is not set");
  checkTerminalType(term);

  std::setlocale(LC_ALL, "");
  utf8_ = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;

  // Before curses starts, so that it leaves these signals to us.
  installSignals();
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

  // raw: Ctrl-C, Ctrl-Z and Ctrl-\ arrive as bytes, and Ctrl-S freezes nothing.
  raw();
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  leaveok(stdscr, TRUE);
  curs_set(0);
  if (std::getenv("ESCDELAY") == nullptr) set_escdelay(25);
  buildColours();
  defineKeySequences();
}

Terminal::~Terminal() {
  restore();
}

void Terminal::restore() {
  if (!active_) return;
  active_ = false;
  endwin();
  delscreen(static_cast<SCREEN*>(screen_));
  screen_ = nullptr;
  restoreSignals();
  if (activeTerminal == this) {
    activeTerminal = nullptr;
    std::set_terminate(previousTerminate);
  }
}

void Terminal::installSignals() {
  for (std::size_t i = 0; i < kCaughtSignals.size(); ++i) {
    struct sigaction action = {};
    action.sa_handler = handlerFor(kCaughtSignals[i]);
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no SA_RESTART: a waiting read must return
    sigaction(kCaughtSignals[i], &action, &previous_[i]);
  }
}

void Terminal::restoreSignals() {
  for (std::size_t i = 0; i < kCaughtSignals.size(); ++i) {
    sigaction(kCaughtSignals[i], &previous_[i], nullptr);
  }
}

void Terminal::buildColours() {
  start_color();
  sixteenColours_ = COLORS >= 16 && COLOR_PAIRS > 128;
  const int foregrounds = sixteenColours_ ? 16 : 8;
  for (int bg = 0; bg < 8; ++bg) {
    for (int fg = 0; fg < foregrounds; ++fg) {
      const short pair = pairNumber(fg, bg, sixteenColours_);
      if (pair == 0) continue;
      const short colour = static_cast<short>(kCursesColour[fg & 7] + (fg & kBright));
      init_pair(pair, colour, kCursesColour[bg]);
    }
  }
  blink_ = (termattrs() & A_BLINK) != 0;
  // Cells curses clears itself are black too, whatever the terminal's theme.
  bkgd(' ' | COLOR_PAIR(pairNumber(kPcGrey, 0, sixteenColours_)));
}

void Terminal::defineKeySequences() {
  for (const KeySequence& k : kKeySequences) define_key(k.bytes, k.key);
}

CellStyle Terminal::style(std::uint8_t attribute, bool blank) const {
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
  endwin();
  doupdate();
}

void Terminal::suspend() {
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
}

}  // namespace tramdesk

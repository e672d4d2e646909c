// A small program over the terminal platform for the end-to-end tests: it
// shows what the game would get from the keyboard (each key code as readKey
// returns it) and how many simulated minutes have passed, so key sequences of
// real terminals and the time base can be checked without the game.
//
// Row 1: "keys:" and the last key codes. Row 2: "minutes:" and the count.
// Row 3: glyphs of bytes 1 to 31 and a few others. Row 4: the 16 colours.
// Keys: "q" ends with status 0, "p" reads the next key blocking, as the
// game's prompt does, "l" toggles text on row 25.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <iostream>
#include <string>

#include "console/keyboard.h"
#include "console/text_screen.h"
#include "platform/terminal.h"
#include "platform/terminal_device.h"
#include "shift/shift.h"

namespace {

using namespace tramdesk;

void showKeys(TextScreen& s, const std::deque<unsigned>& keys) {
  std::string text = "keys:";
  for (unsigned k : keys) text += " " + std::to_string(k);
  text.resize(kScreenColumns, ' ');
  s.moveCursor(1, 1);
  s.setAttribute(kWhite);
  s.write(text.substr(0, kScreenColumns - 1));
}

void showMinutes(TextScreen& s, unsigned minutes) {
  s.moveCursor(1, 2);
  s.setAttribute(kYellow);
  s.write("minutes: " + std::to_string(minutes));
}

void drawSamples(TextScreen& s) {
  s.moveCursor(1, 3);
  s.setAttribute(kLightGrey);
  for (int c = 1; c < 32; ++c) s.writeGlyph(static_cast<std::uint8_t>(c));
  for (int c : {127, 179, 196, 219, 255}) s.writeGlyph(static_cast<std::uint8_t>(c));
  s.moveCursor(1, 4);
  for (int fg = 0; fg < 16; ++fg) {
    s.setAttribute(static_cast<std::uint8_t>(fg + 16 * (fg == 0 ? kLightGrey : kBlack)));
    s.write("C");
  }
  s.setAttribute(kYellow + 16 * kRed);
  s.write(" yr ");
  s.setAttribute(kLightGrey + kBlinkBit);
  s.write(" blink ");
}

}  // namespace

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : 1.0;
  try {
    Terminal terminal;
    TextScreen screen;
    TerminalDevice device(terminal, static_cast<std::int64_t>(std::llround(seconds * 1e9)));
    Keyboard keyboard(screen, device);
    drawSamples(screen);
    std::deque<unsigned> keys;
    unsigned minutes = 0;
    std::uint32_t polls = 0;
    bool lastRow = false;
    bool blocking = false;
    showKeys(screen, keys);
    showMinutes(screen, minutes);
    for (;;) {
      if (!blocking) {
        polls += keyboard.pollKeyboard(kPollsPerMinute - polls);
        if (polls == kPollsPerMinute) {
          polls = 0;
          showMinutes(screen, ++minutes);
        }
        if (!keyboard.isKeyWaiting()) continue;
      }
      const unsigned key = keyboard.readKey();
      blocking = false;
      keys.push_back(key);
      if (keys.size() > 14) keys.pop_front();
      showKeys(screen, keys);
      if (key == 'q') return 0;
      if (key == 'p') blocking = true;
      if (key == 'l') {
        lastRow = !lastRow;
        screen.moveCursor(1, kScreenRows);
        screen.setAttribute(kWhite);
        screen.write(lastRow ? "row 25" : "      ");
      }
    }
  } catch (const TerminalUnusable& e) {
    std::cerr << "terminal_probe: " << e.what() << '\n';
    return 1;
  } catch (const ProgramExit& e) {
    return e.status;
  }
}

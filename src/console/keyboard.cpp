// readKey and readCode over a ConsoleDevice.
#include "console/keyboard.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

namespace tramdesk {

// The first wait presents even an untouched store, since storeShown_ starts false; later waits do
// so only after a change or after another screen was shown.
void Keyboard::present() {
  if (!storeShown_ || screen_.changeCount() != presentedChanges_) {
    device_.present(screen_);
    storeShown_ = true;
    presentedChanges_ = screen_.changeCount();
  }
  for (; rungBells_ != screen_.bellCount(); ++rungBells_) device_.ringBell();
}

bool Keyboard::isKeyWaiting() {
  present();
  return device_.isKeyWaiting();
}

std::uint32_t Keyboard::pollKeyboard(std::uint32_t polls) {
  present();
  return device_.pollKeyboard(polls);
}

std::uint16_t Keyboard::readKey() {
  present();
  return readPresentedKey();
}

// The flag covers this one read: while it is up, a Space read by WatchedKeys::readAtWait takes the
// desk, so it has to be down again before any other wait.
std::uint16_t Keyboard::readPausedKey() {
  device_.setPaused(true);
  const std::uint16_t key = readKey();
  device_.setPaused(false);
  return key;
}

// Goes round present(), so bells still due ring at the next ordinary wait.
std::uint16_t Keyboard::readKeyShowing(const TextScreen& shown) {
  device_.present(shown);
  storeShown_ = false;
  return readPresentedKey();
}

std::uint16_t Keyboard::readPresentedKey() {
  const std::uint8_t byte = device_.readByte();
  // A 0 with a byte behind it is an extended key and that byte its scan code.
  if (byte == 0 && device_.isKeyWaiting()) return kExtendedKeyBase + device_.readByte();
  return byte;
}

void Keyboard::setPromptKey(std::uint16_t key, std::function<void()> show) {
  promptKey_ = key;
  promptKeyAction_ = std::move(show);
}

std::string Keyboard::readCode() {
  // 1 + the characters echoed and not erased since the editor started.
  std::uint8_t position = 1;
  std::string code;
  for (;;) {
    const std::uint16_t key = readKey();
    // Compared before the key is cut to eight bits: F1 is 359 here, but 103, a plain g, after the
    // cast.
    if (promptKeyAction_ && key == promptKey_) {
      promptKeyAction_();
      continue;
    }
    // An extended key acts as the character of its code's low eight bits.
    const auto typed = static_cast<std::uint8_t>(key);
    if (typed != kBackspace && typed != kEnter && screen_.cursorColumn() > kLastEchoColumn)
      continue;
    if (typed != kBackspace && typed != kEnter && code.size() < 2) {
      code += static_cast<char>(typed >= 'a' && typed <= 'z' ? typed - 'a' + 'A' : typed);
    }
    if (typed == kBackspace && position > 1) {
      // position - 2 is the number of characters left echoed after this erase. After wzk position
      // is 4 and both kept letters stay; the next Backspace finds 3 and cuts the code to one.
      if (code.size() > static_cast<std::size_t>(position - 2)) code.resize(position - 2);
      screen_.moveCursor(screen_.cursorColumn() - 1, screen_.cursorRow());
      // The blank moves the cursor on again, hence the second step back.
      screen_.writeChar(' ');
      screen_.moveCursor(screen_.cursorColumn() - 1, screen_.cursorRow());
      --position;
    }
    if (typed != kBackspace) {
      ++position;
      if (typed == kEnter) {
        screen_.writeChar(kEnter);
        return code;
      }
      screen_.writeGlyph(typed);
    }
  }
}

}  // namespace tramdesk

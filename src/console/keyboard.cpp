// readKey and readCode over a ConsoleDevice.
#include "console/keyboard.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

namespace tramdesk {
bool actsOnWatchedGame(std::uint8_t byte, int scan) {
  if (scan >= 0) return byte == 0 && (scan == kF1Scan || scan == kF2Scan || scan == kF3Scan);
  switch (byte) {
    case ' ':
    case kHelpChar:
    case 'P':
    case 'p':
    case '+':
    case '-':
    case 'Q':
    case 'q':
      return true;
    default:
      return false;
  }
}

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

std::uint16_t Keyboard::readKeyShowing(const TextScreen& shown) {
  device_.present(shown);
  storeShown_ = false;
  return readPresentedKey();
}

std::uint16_t Keyboard::readPresentedKey() {
  const std::uint8_t v = device_.readByte();
  if (v == 0 && device_.isKeyWaiting()) return kExtendedKeyBase + device_.readByte();
  return v;
}

void Keyboard::setPromptKey(std::uint16_t key, std::function<void()> show) {
  promptKey_ = key;
  promptKeyAction_ = std::move(show);
}

std::string Keyboard::readCode() {
  std::uint8_t p = 1;
  std::string code;
  for (;;) {
    const std::uint16_t key = readKey();
    if (promptKeyAction_ && key == promptKey_) {
      promptKeyAction_();
      continue;
    }
    // An extended key acts as the character of its code's low eight bits.
    const auto k = static_cast<std::uint8_t>(key);
    if (k != kBackspace && k != kEnter && screen_.cursorColumn() > kLastEchoColumn) continue;
    if (k != kBackspace && k != kEnter && code.size() < 2) {
      code += static_cast<char>(k >= 'a' && k <= 'z' ? k - 'a' + 'A' : k);
    }
    if (k == kBackspace && p > 1) {
      if (code.size() > static_cast<std::size_t>(p - 2)) code.resize(p - 2);
      screen_.moveCursor(screen_.cursorColumn() - 1, screen_.cursorRow());
      screen_.writeChar(' ');
      screen_.moveCursor(screen_.cursorColumn() - 1, screen_.cursorRow());
      --p;
    }
    if (k != kBackspace) {
      ++p;
      if (k == kEnter) {
        screen_.writeChar(kEnter);
        return code;
      }
      screen_.writeGlyph(k);
    }
  }
}

}  // namespace tramdesk

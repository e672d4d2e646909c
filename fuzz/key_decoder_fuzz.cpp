// Arbitrary input from curses into the key decoder: bytes, curses key codes
// and pauses (nothing more arrived at once). Whatever comes in, what comes out
// must be a PC key stream the console can read: 0 only before a scan code the
// game knows, no control key that the terminal acts on, Escape only as a key
// on its own, and nothing of a dropped sequence turning up later.
//
// Input: 0xFF a pause; 0xFE k the curses key code 256 + k; 0xFD b the byte b;
// any other byte itself.
#include <curses.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/key_decoder.h"

namespace {

using tramdesk::KeyAction;
using tramdesk::KeyDecoder;

constexpr std::uint8_t kPauseTag = 0xFF;
constexpr std::uint8_t kKeyCodeTag = 0xFE;
constexpr std::uint8_t kByteTag = 0xFD;
constexpr std::uint8_t kEscape = 27;

// The scan codes of the PC's extended keys that a terminal can send.
constexpr std::uint8_t kScanCodes[] = {59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 133, 134,
                                       71, 72, 73, 75, 76, 77, 79, 80, 81, 82, 83,  15};
// Bytes the terminal turns into something else or acts on: never a key.
constexpr std::uint8_t kNeverKeys[] = {3, 10, 19, 26, 28, 127};

void fail(const char* what, int input) {
  std::fprintf(stderr, "key decoder: %s (input %d)\n", what, input);
  std::abort();
}

bool isScanCode(std::uint8_t b) {
  for (std::uint8_t s : kScanCodes) {
    if (s == b) return true;
  }
  return false;
}

std::vector<std::uint8_t> drain(KeyDecoder& decoder) {
  std::vector<std::uint8_t> bytes;
  while (decoder.hasBytes()) bytes.push_back(decoder.takeByte());
  return bytes;
}

struct Result {
  KeyAction action;
  std::vector<std::uint8_t> bytes;
  bool operator==(const Result&) const = default;
};

// What the input alone makes of a decoder that holds nothing.
Result fresh(int input) {
  KeyDecoder decoder;
  const KeyAction action = decoder.feed(input);
  return {action, drain(decoder)};
}

bool isAction(KeyAction a) {
  return a == KeyAction::interrupt || a == KeyAction::quit || a == KeyAction::suspend ||
         a == KeyAction::resize;
}

// One input's output on its own: a key the game can read, or nothing.
void checkKeyBytes(const std::vector<std::uint8_t>& bytes, int input) {
  if (bytes.empty()) return;
  if (bytes[0] == 0) {
    if (bytes.size() != 2 || !isScanCode(bytes[1])) fail("0 without a known scan code", input);
    return;
  }
  if (bytes.size() != 1) fail("one input gave several keys", input);
  if (bytes[0] == kEscape) fail("Escape from a feed, not from a pause", input);
  if (bytes[0] >= 0x80) fail("a byte of another character set", input);
  for (std::uint8_t b : kNeverKeys) {
    if (bytes[0] == b) fail("a byte that is never a key", input);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  KeyDecoder decoder;
  for (std::size_t i = 0; i < size; ++i) {
    if (decoder.holdsOnlyEscape() && !decoder.midSequence())
      fail("Escape held outside a sequence", -1);
    if (data[i] == kPauseTag) {
      const bool escape = decoder.holdsOnlyEscape();
      decoder.pause();
      const std::vector<std::uint8_t> bytes = drain(decoder);
      if (decoder.midSequence()) fail("still in a sequence after a pause", -1);
      if (escape && bytes != std::vector<std::uint8_t>{kEscape}) fail("a lone Escape was lost", -1);
      if (!escape && !bytes.empty()) fail("a pause made up a key", -1);
      continue;
    }
    int input = data[i];
    if ((data[i] == kKeyCodeTag || data[i] == kByteTag) && i + 1 < size) {
      input = data[i] == kKeyCodeTag ? KEY_CODE_YES + data[i + 1] : data[i + 1];
      ++i;
    }
    const bool inSequence = decoder.midSequence();
    const KeyAction action = decoder.feed(input);
    const Result got{action, drain(decoder)};
    const Result alone = fresh(input);
    checkKeyBytes(got.bytes, input);
    // Outside a sequence every input means what it means alone; inside one it
    // is either swallowed by it or, having ended it, means that too. What the
    // terminal acts on acts everywhere.
    if (got == alone) continue;
    if (!inSequence) fail("an input outside a sequence changed its meaning", input);
    if (isAction(alone.action)) fail("a control key inside a sequence lost its action", input);
    if (got.action != KeyAction::none || !got.bytes.empty()) {
      fail("an input inside a sequence gave something of its own", input);
    }
  }
  // Whatever the decoder holds now it may give only as a lone Escape.
  decoder.pause();
  const std::vector<std::uint8_t> rest = drain(decoder);
  if (!rest.empty() && rest != std::vector<std::uint8_t>{kEscape}) fail("keys held back", -1);
  return 0;
}

// Console operations over the 80x25 store, with the PC console's rules for the
// window: wrapping at its right edge and scrolling inside it.
#include "console/text_screen.h"

#include <cassert>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace tramdesk {

// The store starts as zero bytes, so filling it with light grey blanks counts as changes; the
// counter is reset afterwards so that a new screen reports none.
TextScreen::TextScreen() {
  for (int row = 1; row <= kScreenRows; ++row) blankRow(row);
  changes_ = 0;
}

// Adds the window's origin to the relative position: in a window from (61,19), column 5 row 2
// becomes screen cell (65,20). A position outside the window leaves the cursor where it was.
void TextScreen::moveCursor(int column, int row) {
  const int x = window_.x1 + column - 1;
  const int y = window_.y1 + row - 1;
  if (column < 1 || row < 1 || x > window_.x2 || y > window_.y2) return;
  cursorX_ = x;
  cursorY_ = y;
}

void TextScreen::setWindow(int x1, int y1, int x2, int y2) {
  assert(1 <= x1 && x1 <= x2 && x2 <= kScreenColumns);
  assert(1 <= y1 && y1 <= y2 && y2 <= kScreenRows);
  window_ = {x1, y1, x2, y2};
  cursorX_ = x1;
  cursorY_ = y1;
}

void TextScreen::clearWindow() {
  for (int row = window_.y1; row <= window_.y2; ++row) blankRow(row);
  cursorX_ = window_.x1;
  cursorY_ = window_.y1;
}

// Rows move up from the cursor's row downwards, so each is read before it is overwritten. The
// cursor stays put.
void TextScreen::deleteLine() {
  for (int row = cursorY_; row < window_.y2; ++row) copyRow(row + 1, row);
  blankRow(window_.y2);
}

void TextScreen::insertLine() {
  // Runs from the bottom up, the reverse of deleteLine; top down, the cursor's row would be copied
  // over every row below it.
  for (int row = window_.y2; row > cursorY_; --row) copyRow(row - 1, row);
  blankRow(cursorY_);
}

// Keeps the three background bits and replaces the rest: attribute 63 with colour 20 gives 48 + 4
// + 128 = 180. A colour below 16 clears blink.
void TextScreen::setTextColour(int colour) {
  const int blink = colour >= 16 ? kBlinkBit : 0;
  attribute_ = static_cast<std::uint8_t>((attribute_ & 0x70) | (colour & 0x0F) | blink);
}

void TextScreen::setBackground(int colour) {
  attribute_ = static_cast<std::uint8_t>((attribute_ & 0x8F) | ((colour & 0x07) << 4));
}

void TextScreen::write(std::string_view text) {
  for (char c : text) writeChar(static_cast<std::uint8_t>(c));
}

void TextScreen::writeChar(std::uint8_t c) {
  switch (c) {
    case 7:
      ++bells_;
      return;
    case 8:
      if (cursorX_ > window_.x1) --cursorX_;
      return;
    case 10:
      lineFeed();
      return;
    case 13:
      cursorX_ = window_.x1;
      return;
    default:
      writeGlyph(c);
      return;
  }
}

void TextScreen::writeGlyph(std::uint8_t c) {
  putCell(cursorX_, cursorY_, c, attribute_);
  // The wrap comes at once, not before the next character, so filling the window's bottom right
  // cell already scrolls it.
  if (++cursorX_ > window_.x2) {
    cursorX_ = window_.x1;
    lineFeed();
  }
}

// The width is a minimum and the sign counts towards it: -7 in width 3 gets one blank, while 1234
// in width 3 is written whole.
void TextScreen::writeInt(long value, int width) {
  std::string digits = std::to_string(std::labs(value));
  if (value < 0) digits.insert(digits.begin(), '-');
  for (int pad = width - static_cast<int>(digits.size()); pad > 0; --pad) writeChar(' ');
  write(digits);
}

void TextScreen::endLine() {
  cursorX_ = window_.x1;
  lineFeed();
}

void TextScreen::markOccupiedSpan(int first, int last, int row) {
  for (int column = first; column <= last; ++column) markOccupied(column, row);
}

void TextScreen::markFreeSpan(int first, int last, int row) {
  for (int column = first; column <= last; ++column) markFree(column, row);
}

std::string TextScreen::textAt(int column, int row, int length) const {
  std::string text;
  for (int i = 0; i < length; ++i) text += static_cast<char>(charAt(column + i, row));
  return text;
}

void TextScreen::setAttributeAt(int column, int row, std::uint8_t value) {
  std::uint8_t& cell = store_[offset(column, row) + 1];
  if (cell == value) return;
  cell = value;
  ++changes_;
}

// A cell counts as one change even when both its bytes differ, and as none when neither does.
void TextScreen::putCell(int column, int row, std::uint8_t c, std::uint8_t attribute) {
  const int at = offset(column, row);
  if (store_[at] == c && store_[at + 1] == attribute) return;
  store_[at] = c;
  store_[at + 1] = attribute;
  ++changes_;
}

void TextScreen::blankRow(int row) {
  for (int column = window_.x1; column <= window_.x2; ++column)
    putCell(column, row, ' ', attribute_);
}

void TextScreen::copyRow(int from, int to) {
  for (int column = window_.x1; column <= window_.x2; ++column) {
    const int at = offset(column, from);
    putCell(column, to, store_[at], store_[at + 1]);
  }
}

void TextScreen::scrollUp() {
  for (int row = window_.y1; row < window_.y2; ++row) copyRow(row + 1, row);
  blankRow(window_.y2);
}

// Keeps the column; callers that want the left edge set it first.
void TextScreen::lineFeed() {
  if (cursorY_ < window_.y2) {
    ++cursorY_;
  } else {
    scrollUp();
  }
}

}  // namespace tramdesk

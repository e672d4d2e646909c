// The 80x25 store of character and attribute bytes that the whole game draws on.
// It is also the occupancy map of the line: track sections are free while their
// characters carry attribute 14 and taken while they carry 12. Positions are
// (column,row), 1-based; console operations are relative to the window, the
// attribute operations use screen coordinates.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace tramdesk {

inline constexpr int kScreenColumns = 80;
inline constexpr int kScreenRows = 25;

// PC text colours.
inline constexpr std::uint8_t kBlack = 0;
inline constexpr std::uint8_t kBlue = 1;
inline constexpr std::uint8_t kGreen = 2;
inline constexpr std::uint8_t kCyan = 3;
inline constexpr std::uint8_t kRed = 4;
inline constexpr std::uint8_t kLightGrey = 7;
inline constexpr std::uint8_t kLightBlue = 9;
inline constexpr std::uint8_t kLightGreen = 10;
inline constexpr std::uint8_t kLightRed = 12;
inline constexpr std::uint8_t kYellow = 14;
inline constexpr std::uint8_t kWhite = 15;
inline constexpr std::uint8_t kBlinkBit = 128;

// Occupancy, always the whole attribute byte: black background, no blink.
inline constexpr std::uint8_t kFreeTrack = 14;
inline constexpr std::uint8_t kOccupiedTrack = 12;

class TextScreen {
 public:
  // Store layout of the PC display buffer: row by row, character then attribute.
  static constexpr int kStoreSize = kScreenColumns * kScreenRows * 2;

  TextScreen();

  // Console operations.
  void moveCursor(int column, int row);
  int cursorColumn() const { return cursorX_ - window_.x1 + 1; }
  int cursorRow() const { return cursorY_ - window_.y1 + 1; }
  void setWindow(int x1, int y1, int x2, int y2);
  void clearWindow();
  void deleteLine();
  void insertLine();
  void setTextColour(int colour);
  void setBackground(int colour);
  void setAttribute(std::uint8_t value) { attribute_ = value; }
  std::uint8_t attribute() const { return attribute_; }
  void write(std::string_view text);
  void writeChar(std::uint8_t c);
  // Like writeChar, but every code, 7, 8, 10 and 13 included, is shown as its glyph.
  void writeGlyph(std::uint8_t c);
  void writeInt(long value, int width);
  void endLine();

  // Attribute operations: screen coordinates, never touch a character, the
  // cursor, the window or the current attribute.
  std::uint8_t attributeAt(int column, int row) const { return store_[offset(column, row) + 1]; }
  void markOccupied(int column, int row) { setAttributeAt(column, row, kOccupiedTrack); }
  void markFree(int column, int row) { setAttributeAt(column, row, kFreeTrack); }
  void markOccupiedSpan(int first, int last, int row);
  void markFreeSpan(int first, int last, int row);

  // Reading the store back, in screen coordinates.
  std::uint8_t charAt(int column, int row) const { return store_[offset(column, row)]; }
  const std::array<std::uint8_t, kStoreSize>& store() const { return store_; }
  // The characters of `length` cells from (column,row) on, as a string.
  std::string textAt(int column, int row, int length) const;

  // Moves whenever a cell changes, so a renderer can skip unchanged frames.
  std::uint32_t changeCount() const { return changes_; }
  // Rings requested by writing character 7, counted since the start.
  std::uint32_t bellCount() const { return bells_; }

 private:
  struct Window {
    int x1, y1, x2, y2;
  };

  static int offset(int column, int row) { return ((row - 1) * kScreenColumns + (column - 1)) * 2; }
  void setAttributeAt(int column, int row, std::uint8_t value);
  void putCell(int column, int row, std::uint8_t c, std::uint8_t attribute);
  void blankRow(int row);
  void copyRow(int from, int to);
  void scrollUp();
  void lineFeed();

  std::array<std::uint8_t, kStoreSize> store_{};
  Window window_{1, 1, kScreenColumns, kScreenRows};
  int cursorX_ = 1;  // screen coordinates
  int cursorY_ = 1;
  std::uint8_t attribute_ = 7;
  std::uint32_t changes_ = 0;
  std::uint32_t bells_ = 0;
};

}  // namespace tramdesk

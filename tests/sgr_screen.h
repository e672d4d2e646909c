// Reads a `capture-pane -e` capture back into cells with their colours, so
// tests can check a cell's PC colours whichever form the terminal used
// (90-97, 38;5;n, the PC palette's own values as 38;2;r;g;b, or bold with
// 30-37 on eight-colour terminals), and, on a
// screen without colour, its bold, underline, blink and reverse.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace tramdesk {

struct SgrCell {
  std::string glyph;  // UTF-8
  int fg = -1;        // ANSI colour 0-15, -1 for the terminal's default, -2 for another value
  int bg = -1;
  bool bold = false;
  bool blink = false;
  bool underline = false;
  bool reverse = false;

  // PC colour numbers: ANSI counts red, green, blue the other way round, and
  // bold stands for bright where only eight colours exist.
  int pcForeground() const {
    if (fg < 0) return fg;
    const int c = fg & 7;
    return ((c & 1) << 2 | (c & 2) | (c & 4) >> 2) | ((fg & 8) | (bold ? 8 : 0));
  }
  int pcBackground() const {
    if (bg < 0) return bg;
    const int c = bg & 7;
    return (c & 1) << 2 | (c & 2) | (c & 4) >> 2;
  }
};

class SgrScreen {
 public:
  explicit SgrScreen(const std::string& capture) {
    SgrCell pen;
    std::vector<SgrCell> line;
    for (std::size_t i = 0; i < capture.size();) {
      const unsigned char c = static_cast<unsigned char>(capture[i]);
      if (c == 0x1B && i + 1 < capture.size() && capture[i + 1] == '[') {
        const std::size_t end = capture.find_first_of("ABCDEFGHJKSTfmhl", i + 2);
        if (end == std::string::npos) break;
        if (capture[end] == 'm') apply(capture.substr(i + 2, end - i - 2), pen);
        i = end + 1;
      } else if (c == '\n') {
        rows_.push_back(line);
        line.clear();
        ++i;
      } else {
        const std::size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        SgrCell cell = pen;
        cell.glyph = capture.substr(i, n);
        line.push_back(cell);
        i += n;
      }
    }
    if (!line.empty()) rows_.push_back(line);
  }

  // Column and row 1-based; a cell past the end of a row is an empty one.
  SgrCell at(int column, int row) const {
    if (row < 1 || row > static_cast<int>(rows_.size())) return {};
    const auto& line = rows_[row - 1];
    if (column < 1 || column > static_cast<int>(line.size())) return {};
    return line[column - 1];
  }
  std::string text(int column, int row, int length) const {
    std::string s;
    for (int i = 0; i < length; ++i) {
      const SgrCell c = at(column + i, row);
      s += c.glyph.empty() ? " " : c.glyph;
    }
    return s;
  }

 private:
  static void apply(const std::string& params, SgrCell& pen) {
    std::vector<int> p;
    std::size_t start = 0;
    while (start <= params.size()) {
      const std::size_t semi = params.find(';', start);
      const std::string n = params.substr(start, semi == std::string::npos ? semi : semi - start);
      p.push_back(n.empty() ? 0 : std::stoi(n));
      if (semi == std::string::npos) break;
      start = semi + 1;
    }
    for (std::size_t i = 0; i < p.size(); ++i) {
      const int v = p[i];
      if (v == 0) {
        pen = {};
      } else if (v == 1) {
        pen.bold = true;
      } else if (v == 22) {
        pen.bold = false;
      } else if (v == 4) {
        pen.underline = true;
      } else if (v == 24) {
        pen.underline = false;
      } else if (v == 7) {
        pen.reverse = true;
      } else if (v == 27) {
        pen.reverse = false;
      } else if (v == 5) {
        pen.blink = true;
      } else if (v == 25) {
        pen.blink = false;
      } else if (v >= 30 && v <= 37) {
        pen.fg = v - 30;
      } else if (v >= 90 && v <= 97) {
        pen.fg = v - 90 + 8;
      } else if (v == 39) {
        pen.fg = -1;
      } else if (v >= 40 && v <= 47) {
        pen.bg = v - 40;
      } else if (v >= 100 && v <= 107) {
        pen.bg = v - 100 + 8;
      } else if (v == 49) {
        pen.bg = -1;
      } else if ((v == 38 || v == 48) && i + 2 < p.size() && p[i + 1] == 5) {
        (v == 38 ? pen.fg : pen.bg) = p[i + 2];
        i += 2;
      } else if ((v == 38 || v == 48) && i + 4 < p.size() && p[i + 1] == 2) {
        (v == 38 ? pen.fg : pen.bg) = ansiOfRgb(p[i + 2] << 16 | p[i + 3] << 8 | p[i + 4]);
        i += 4;
      }
    }
  }

  // The ANSI number of a PC palette colour given as a value; -2 for any other.
  static int ansiOfRgb(int rgb) {
    constexpr int kPcRgb[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
    for (int pc = 0; pc < 16; ++pc) {
      if (kPcRgb[pc] == rgb) return ((pc & 1) << 2 | (pc & 2) | (pc & 4) >> 2) | (pc & 8);
    }
    return -2;
  }

  std::vector<std::vector<SgrCell>> rows_;
};

}  // namespace tramdesk

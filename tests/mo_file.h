// Compiled catalogues made in memory, as msgfmt lays them out: the header's
// words, the keys' table, the translations' table, then the texts, each
// ending in a NUL. A damaged one is a whole one with some bytes changed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tramdesk {

struct MoEntry {
  std::string key;  // "" for the header
  std::string text;
};

// Where the fields are in a file made by moFile.
constexpr std::size_t kMoCountAt = 8;
constexpr std::size_t kMoKeysAt = 12;
constexpr std::size_t kMoTranslationsAt = 16;
constexpr std::size_t kMoTablesAt = 28;

inline void putMoWord(std::string& bytes, std::size_t at, std::uint32_t value, bool bigEndian) {
  for (int i = 0; i < 4; ++i) {
    const int shift = bigEndian ? 24 - 8 * i : 8 * i;
    bytes[at + static_cast<std::size_t>(i)] = static_cast<char>((value >> shift) & 0xff);
  }
}

inline std::string moFile(const std::vector<MoEntry>& entries, bool bigEndian = false) {
  const auto count = static_cast<std::uint32_t>(entries.size());
  const std::uint32_t keys = kMoTablesAt;
  const std::uint32_t translations = keys + 8 * count;
  std::string bytes(translations + 8 * count, '\0');
  putMoWord(bytes, 0, 0x950412de, bigEndian);
  putMoWord(bytes, kMoCountAt, count, bigEndian);
  putMoWord(bytes, kMoKeysAt, keys, bigEndian);
  putMoWord(bytes, kMoTranslationsAt, translations, bigEndian);
  const auto add = [&](std::size_t pair, const std::string& text) {
    putMoWord(bytes, pair, static_cast<std::uint32_t>(text.size()), bigEndian);
    putMoWord(bytes, pair + 4, static_cast<std::uint32_t>(bytes.size()), bigEndian);
    bytes += text;
    bytes += '\0';
  };
  for (std::uint32_t i = 0; i < count; ++i) add(keys + 8 * i, entries[i].key);
  for (std::uint32_t i = 0; i < count; ++i) add(translations + 8 * i, entries[i].text);
  return bytes;
}

}  // namespace tramdesk

// The catalogue's file: a header of 32-bit words in the writer's byte order,
// then two tables of (length, offset) pairs, the keys' and the translations',
// each pair naming a NUL-terminated text elsewhere in the file. Nothing in it
// is trusted: a file cut short or written over is refused whole.
#include "platform/message_catalogue.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tramdesk {
namespace {

constexpr std::uint32_t kMagic = 0x950412de;
constexpr std::uint32_t kSwappedMagic = 0xde120495;
constexpr std::size_t kHeaderWords = 5;  // magic, revision, count, keys' table, translations'

class Reader {
 public:
  Reader(std::string_view bytes, bool swapped) : bytes_(bytes), swapped_(swapped) {}

  std::optional<std::uint32_t> word(std::uint64_t at) const {
    if (at > bytes_.size() || bytes_.size() - at < 4) return std::nullopt;
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
      const auto byte = static_cast<unsigned char>(bytes_[at + (swapped_ ? i : 3 - i)]);
      value = (value << 8) | byte;
    }
    return value;
  }

  // The text of the table's `index`th pair, up to its first NUL (a plural's
  // forms follow the first one, which is the one the game uses).
  std::optional<std::string_view> text(std::uint32_t table, std::uint32_t index) const {
    const std::uint64_t pair = std::uint64_t{table} + std::uint64_t{index} * 8;
    const auto length = word(pair);
    const auto offset = word(pair + 4);
    if (!length || !offset) return std::nullopt;
    const std::uint64_t end = std::uint64_t{*offset} + *length;
    if (end >= bytes_.size() || bytes_[end] != '\0') return std::nullopt;
    const std::string_view whole = bytes_.substr(*offset, *length);
    return whole.substr(0, whole.find('\0'));
  }

 private:
  std::string_view bytes_;
  bool swapped_;
};

// "charset=UTF-8" of the header's Content-Type line.
std::string charsetOf(std::string_view header) {
  const std::string_view label = "charset=";
  const std::size_t at = header.find(label);
  if (at == std::string_view::npos) return "";
  const std::string_view rest = header.substr(at + label.size());
  return std::string(rest.substr(0, rest.find_first_of(" \t\n;")));
}

// "UTF-8" as "utf8", "8859-2" as "iso88592": the form locale directories take.
std::string normalisedCodeset(std::string_view codeset) {
  std::string out;
  bool digitsOnly = true;
  for (const char c : codeset) {
    const auto byte = static_cast<unsigned char>(c);
    if (std::isalpha(byte) != 0) {
      out += static_cast<char>(std::tolower(byte));
      digitsOnly = false;
    } else if (std::isdigit(byte) != 0) {
      out += c;
    }
  }
  return digitsOnly ? "iso" + out : out;
}

// The forms of "language_TERRITORY.codeset@modifier" to look for, most
// particular first: the modifier outlasts the territory, which outlasts the
// character set, and the language alone comes last.
void addVariants(std::string_view name, std::vector<std::string>& names) {
  const std::size_t modifierAt = std::min(name.find('@'), name.size());
  const std::string_view modifier = name.substr(modifierAt);
  const std::string_view base = name.substr(0, modifierAt);
  const std::size_t codesetAt = std::min(base.find('.'), base.size());
  const std::string_view codeset = base.substr(codesetAt);
  const std::size_t territoryAt = std::min(base.find('_'), codesetAt);
  const std::string_view territory = base.substr(territoryAt, codesetAt - territoryAt);
  const std::string_view language = base.substr(0, territoryAt);
  if (language.empty()) return;
  const std::string normalised = codeset.empty() ? "" : "." + normalisedCodeset(codeset.substr(1));
  for (const std::string_view m : {modifier, std::string_view()}) {
    for (const std::string_view t : {territory, std::string_view()}) {
      for (const std::string_view c : {codeset, std::string_view(normalised), std::string_view()}) {
        std::string variant =
            std::string(language) + std::string(t) + std::string(c) + std::string(m);
        if (std::find(names.begin(), names.end(), variant) == names.end()) {
          names.push_back(std::move(variant));
        }
      }
    }
  }
}

}  // namespace

std::optional<MessageCatalogue> MessageCatalogue::parse(std::string_view bytes) {
  const auto magic = Reader(bytes, false).word(0);
  if (!magic || (*magic != kMagic && *magic != kSwappedMagic)) return std::nullopt;
  const Reader reader(bytes, *magic == kSwappedMagic);
  if (bytes.size() < kHeaderWords * 4) return std::nullopt;
  const std::uint32_t revision = *reader.word(4);
  const std::uint32_t count = *reader.word(8);
  const std::uint32_t keys = *reader.word(12);
  const std::uint32_t translations = *reader.word(16);
  // Revisions 0 and 1 differ only in what this reader leaves unread.
  if ((revision >> 16) > 1) return std::nullopt;
  // Each pair takes 8 bytes: a count past that cannot be a whole table.
  if (count > bytes.size() / 8) return std::nullopt;

  MessageCatalogue catalogue;
  for (std::uint32_t i = 0; i < count; ++i) {
    const auto key = reader.text(keys, i);
    const auto translation = reader.text(translations, i);
    if (!key || !translation) return std::nullopt;
    if (key->empty()) {
      catalogue.charset_ = charsetOf(*translation);
    } else if (!translation->empty()) {
      catalogue.texts_.try_emplace(std::string(*key), *translation);
    }
  }
  return catalogue;
}

const std::string* MessageCatalogue::find(std::string_view key) const {
  const auto at = texts_.find(key);
  return at == texts_.end() ? nullptr : &at->second;
}

std::vector<std::string> catalogueNames(const Environment& environment) {
  const auto given = [&](const char* variable) -> std::string_view {
    const char* value = environment(variable);
    return value == nullptr ? std::string_view() : std::string_view(value);
  };
  std::vector<std::string_view> languages;
  if (const std::string_view list = given("LANGUAGE"); !list.empty()) {
    // Whatever the locale: the C locale too takes its language from here.
    std::size_t from = 0;
    while (from <= list.size()) {
      const std::size_t colon = std::min(list.find(':', from), list.size());
      if (colon > from) languages.push_back(list.substr(from, colon - from));
      from = colon + 1;
    }
  } else {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
      if (const std::string_view name = given(variable); !name.empty()) {
        languages.push_back(name);
        break;
      }
    }
  }
  std::vector<std::string> names;
  for (const std::string_view language : languages) {
    // C and POSIX, even with a character set ("C.UTF-8"), are the texts themselves,
    // and end the search.
    const std::string_view plain = language.substr(0, language.find_first_of("_.@"));
    if (plain == "C" || plain == "POSIX") break;
    addVariants(language, names);
  }
  return names;
}

}  // namespace tramdesk

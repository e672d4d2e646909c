// A compiled catalogue of texts (the .mo files msgfmt writes), read by the
// game itself, and the catalogues the environment asks for, in the order the
// player's language settings name them.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tramdesk {

class MessageCatalogue {
 public:
  // The catalogue in `bytes`, or none if they are not a whole one: every
  // table and text must lie inside, a text ending in its NUL.
  static std::optional<MessageCatalogue> parse(std::string_view bytes);

  // The translation of `key`, or null where the catalogue has none.
  const std::string* find(std::string_view key) const;

  // The character set its header names; empty where it names none.
  const std::string& charset() const { return charset_; }

  // Every text by its key; the header (the empty key) is not among them.
  const std::map<std::string, std::string, std::less<>>& texts() const { return texts_; }

 private:
  std::map<std::string, std::string, std::less<>> texts_;
  std::string charset_;
};

// Reads a variable of the environment; null where it is unset.
using Environment = std::function<const char*(const char*)>;

// The names of the catalogues to look a text up in, first to last: LANGUAGE's
// list where it is given, else the locale that LC_ALL, LC_MESSAGES or LANG
// names for the messages, each from its most particular form ("en_GB.UTF-8")
// to its language alone ("en"). Empty for the C locale: the texts stay Polish.
std::vector<std::string> catalogueNames(const Environment& environment);

}  // namespace tramdesk

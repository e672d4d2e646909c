// Catalogue lookups and the layout rule that keeps every translated field as
// wide as its Polish text.
#include "console/texts.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdio>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace tramdesk {
namespace {

// Null until installed, which leaves texts Polish: the first serves the screen, the second the
// lines printed by printedText.
TextLookup installedLookup = nullptr;
TextLookup printedLookup = nullptr;

bool hasControlCharacter(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    // Where char is signed, bytes from 128 up are negative and would pass for control characters
    // without this cast.
    const auto byte = static_cast<unsigned char>(c);
    return byte < 32 || byte == 127;
  });
}

// The default argument is evaluated at each call, so it follows the lookup installed at that
// moment. Without a translation the result is `polish` itself, the same pointer, which
// translateFormat relies on.
std::string_view lookUp(std::string_view polish, TextLookup lookup = installedLookup) {
  // The empty key is the catalogue's header, never a text.
  if (lookup == nullptr || polish.empty()) return polish;
  // The lookup needs a terminated string, which a view does not promise. It may hand back this
  // very key, whose storage ends with the function, so an equal text is answered with `polish`
  // instead.
  const std::string key(polish);
  const char* found = lookup(key.c_str());
  if (found == nullptr || key == found) return polish;
  return found;
}

// The translation in the Polish text's field, or the Polish text.
std::string fitted(std::string translated, std::string polish) {
  // Sizes are in bytes: "Departures:" has 11 against the 8 of "Odjazdy:", so the Polish text is
  // kept.
  if (translated.size() > polish.size() || hasControlCharacter(translated)) return polish;
  translated.resize(polish.size(), ' ');
  return translated;
}

}  // namespace

void setTextLookup(TextLookup lookup) {
  installedLookup = lookup;
}

void setPrintedLookup(TextLookup lookup) {
  printedLookup = lookup;
}

std::string translate(std::string_view polish) {
  return fitted(std::string(lookUp(polish)), std::string(polish));
}

std::string trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return "";
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

std::string translateFormat(std::string_view polish, std::initializer_list<TextArgument> args) {
  return translateFormat(polish, std::span<const TextArgument>(args.begin(), args.size()));
}

std::string translateFormat(std::string_view polish, std::span<const TextArgument> values) {
  // A Polish format that cannot be filled is shown as it stands, directives and all.
  std::string shown = formatText(polish, values).value_or(std::string(polish));
  const std::string_view translation = lookUp(polish);
  // Compares addresses, not contents: equal means lookUp found no translation.
  if (translation.data() == polish.data()) return shown;
  const std::optional<std::string> translated = formatText(translation, values);
  if (!translated) return shown;
  return fitted(*translated, std::move(shown));
}

std::string printedText(std::string_view polish, std::initializer_list<TextArgument> args) {
  const std::span<const TextArgument> values(args.begin(), args.size());
  // A translation whose directives do not suit the arguments gives way to the Polish line.
  if (const auto translated = formatText(lookUp(polish, printedLookup), values)) return *translated;
  return formatText(polish, values).value_or(std::string(polish));
}

std::optional<std::string> formatText(std::string_view format, std::span<const TextArgument> args) {
  std::string out;
  std::size_t next = 0;  // the argument a plain %d or %s takes
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%') {
      out += format[i];
      continue;
    }
    if (++i == format.size()) return std::nullopt;
    if (format[i] == '%') {
      out += '%';
      continue;
    }
    // A numbered directive also uses up a place in the order: after "%1$s", a plain %d takes the
    // second argument.
    std::size_t index = next++;
    if (std::isdigit(static_cast<unsigned char>(format[i])) != 0) {
      std::size_t number = 0;
      while (i < format.size() && std::isdigit(static_cast<unsigned char>(format[i])) != 0) {
        number = number * 10 + static_cast<std::size_t>(format[i] - '0');
        // Stopping as soon as the number passes the argument count also keeps a long run of digits
        // from overflowing.
        if (number > args.size()) return std::nullopt;
        ++i;
      }
      // Digits without a '$' are a field width, which would break the layout.
      if (i == format.size() || format[i] != '$' || number == 0) return std::nullopt;
      index = number - 1;
      ++i;
    }
    // Both letters insert the argument's stored text, so %d given a text, or %s given a number, is
    // accepted.
    if (i == format.size() || (format[i] != 'd' && format[i] != 's') || index >= args.size()) {
      return std::nullopt;
    }
    out += args[index].text();
  }
  return out;
}

std::string escaped(std::string_view text) {
  std::string shown;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\\') {
      shown += "\\\\";
    } else if (byte >= 0x20 && byte < 0x7f) {
      shown += c;
    } else if (c == '\t') {
      shown += "\\t";
    } else if (c == '\n') {
      shown += "\\n";
    } else if (c == '\r') {
      shown += "\\r";
    } else if (c == '\x1b') {
      shown += "\\e";
    } else {
      // Holds the backslash, the x, two hex digits and the terminator: byte 7 becomes \x07.
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02x", byte);
      shown += hex;
    }
  }
  return shown;
}

}  // namespace tramdesk

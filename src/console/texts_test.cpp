/*
 * Checks translation, field fitting and directive filling against a small catalogue held in
 * memory. The fixture installs its lookup before each of its tests and removes it afterwards,
 * since the installed lookup is shared by the whole program and the plain tests expect none.
 * Entries that are too long, hold a bell or carry unusable directives must give way to the Polish
 * text.
 */
#include "console/texts.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace tramdesk {
namespace {

// A catalogue of a few texts, some of them broken as a translator might.
const std::map<std::string, std::string, std::less<>> kCatalogue = {
    {"To nie jest mozliwe", "Not possible"},
    {"Czas:", "Time:"},
    {"Odjazdy:", "Departures:"},  // longer than its field
    {"Ruch : ", "Mo\ave : "},     // a bell in the field
    {"  Opozniony %d min.", "  Late %d min."},
    {"  %d min. wczesniej", "  %d min. early, very early"},
    {"Za male okno: potrzeba 80x24, jest %dx%d", "Size %2$dx%1$d, need 80x24"},
    {" Jedzie %s-%s", " Moving %s-%s %s"},  // an argument the message lacks
    {" Stoi w %s", " At %5s"},              // a field width of its own
};

// Returns the key itself for an unknown text, as TextLookup asks. The map outlives the tests, so
// the pointers it hands out stay valid.
const char* lookUp(const char* polish) {
  const auto found = kCatalogue.find(polish);
  return found == kCatalogue.end() ? polish : found->second.c_str();
}

class TranslatedTexts : public testing::Test {
 protected:
  void SetUp() override { setTextLookup(lookUp); }
  void TearDown() override { setTextLookup(nullptr); }
};

// "Not possible" has 12 characters against 19 in Polish, so seven blanks follow it.
TEST_F(TranslatedTexts, FillThePolishField) {
  const struct {
    const char* polish;
    std::string shown;
  } cases[] = {
      {"To nie jest mozliwe", "Not possible       "},
      {"Czas:", "Time:"},
      {"Odjazdy:", "Odjazdy:"},
      {"Ruch : ", "Ruch : "},
      {"Pozycja : ", "Pozycja : "},  // not in the catalogue
      {"", ""},                      // the key of the catalogue's header
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.polish);
    EXPECT_EQ(translate(c.polish), c.shown);
  }
}

// The field is as wide as the Polish message once filled, so it grows with the arguments: 5 gives
// 18 characters and 115 gives 20, with five blanks after the translation both times. The window
// size case swaps its arguments by number.
TEST_F(TranslatedTexts, ComposedMessagesFitThePolishFieldWithTheSameArguments) {
  const struct {
    std::string shown;
    std::string expected;
  } cases[] = {
      {translateFormat("  Opozniony %d min.", {5}), "  Late 5 min.     "},
      {translateFormat("  Opozniony %d min.", {115}), "  Late 115 min.     "},
      {translateFormat("  %d min. wczesniej", {2}), "  2 min. wczesniej"},
      {translateFormat("Za male okno: potrzeba 80x24, jest %dx%d", {60, 20}),
       "Size 20x60, need 80x24                  "},
      {translateFormat(" Jedzie %s-%s", {"HZ", "GT"}), " Jedzie HZ-GT"},
      {translateFormat(" Stoi w %s", {"GT"}), " Stoi w GT"},
      {translateFormat("Otrzymujesz %d pkt kar. za opoznienie tramwaju", {12}),
       "Otrzymujesz 12 pkt kar. za opoznienie tramwaju"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(c.shown, c.expected);
  }
}

TEST(Texts, WithoutACatalogueEveryTextIsPolish) {
  EXPECT_EQ(translate("To nie jest mozliwe"), "To nie jest mozliwe");
  EXPECT_EQ(translateFormat("  %d min. wczesniej", {-3}), "  -3 min. wczesniej");
}

// With two arguments, %3$d asks for one too many and %0$d for none, as numbering starts at 1. One
// unusable directive voids the whole text, as in "%d %s %d".
TEST(Texts, FormatFillsOnlyTheDirectivesOfTheGame) {
  const TextArgument args[] = {TextArgument(7), TextArgument("WZ")};
  const struct {
    const char* format;
    std::optional<std::string> filled;
  } cases[] = {
      {"%d and %s", "7 and WZ"},   {"%2$s before %1$d", "WZ before 7"},
      {"100%% %d", "100% 7"},      {"%d %s %d", std::nullopt},  // a third argument
      {"%3$d", std::nullopt},      {"%0$d", std::nullopt},
      {"%3d", std::nullopt},  // a width
      {"%x", std::nullopt},        {"%-d", std::nullopt},
      {"ends in %", std::nullopt}, {"%1$", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.format);
    EXPECT_EQ(formatText(c.format, args), c.filled);
  }
}

}  // namespace
}  // namespace tramdesk

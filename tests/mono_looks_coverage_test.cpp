// Every attribute the game draws with has its look on a screen without
// colour, written in the table rather than left to the rule.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <utility>

#include "bot/dispatcher_bot.h"
#include "headless_shift.h"
#include "line/board.h"
#include "line/seeded_random.h"
#include "platform/glyphs.h"
#include "platform/mono_looks.h"
#include "shift/help.h"

namespace tramdesk {
namespace {

// Collects every attribute the screen holds whenever the bot looks.
class Watcher final : public Player {
 public:
  explicit Watcher(Player& inner) : inner_(inner) {}
  std::string onPoll(const TextScreen& s) override {
    noteIfChanged(s);
    return inner_.onPoll(s);
  }
  std::string onWait(const TextScreen& s) override {
    noteIfChanged(s);
    return inner_.onWait(s);
  }
  void note(const TextScreen& s) {
    for (int row = 1; row <= kScreenRows; ++row) {
      for (int column = 1; column <= kScreenColumns; ++column) {
        const std::pair<std::uint8_t, bool> cell = {s.attributeAt(column, row),
                                                    isBlankGlyph(s.charAt(column, row))};
        bool& known = known_[cell.first * 2 + (cell.second ? 1 : 0)];
        if (!known) seen.insert(cell);
        known = true;
      }
    }
  }
  std::set<std::pair<std::uint8_t, bool>> seen;

 private:
  // Most polls find the screen as the last one left it.
  void noteIfChanged(const TextScreen& s) {
    if (&s == last_ && s.changeCount() == lastChange_) return;
    last_ = &s;
    lastChange_ = s.changeCount();
    note(s);
  }

  Player& inner_;
  std::array<bool, 512> known_{};
  const TextScreen* last_ = nullptr;
  std::uint32_t lastChange_ = 0;
};

// Every attribute a whole day shows, with the title, the rating and the help,
// has a row of its own: none is left to the rule.
TEST(MonoLooks, EveryAttributeTheGameUsesHasARow) {
  SeededRandom random(3);
  DispatcherBot bot;
  Watcher watcher(bot);
  HeadlessShift shift(random, &watcher);
  ASSERT_EQ(shift.run(), 0);
  for (int page = 1; page <= kHelpPages; ++page) {
    TextScreen help;
    drawHelpPage(help, page);
    watcher.note(help);
  }
  EXPECT_TRUE(watcher.seen.count({kCellAttribute + kBlinkBit, false})) << "no coupling on this day";
  for (const auto& cell : watcher.seen) {
    const std::uint8_t attribute = cell.first;
    // On black a blank shows nothing of its colour.
    if (cell.second && (attribute & 0x70) == 0) continue;
    const auto looks = monoLooks();
    EXPECT_TRUE(std::any_of(looks.begin(), looks.end(),
                            [&](const MonoLook& l) { return l.attribute == attribute; }))
        << "attribute " << int{attribute};
  }
}

}  // namespace
}  // namespace tramdesk

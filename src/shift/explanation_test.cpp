// --explain on and off over the same keys: the screens the player sees are
// the same cell for cell but for row 25, which stays blank without it and,
// with it, gives each refusal's reason and each charge's cause until the next
// key or the minute's end.
#include "shift/explanation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "game_fixture.h"
#include "line/board.h"
#include "shift/shift.h"

namespace tramdesk {
namespace {

constexpr std::uint64_t kMinute = kPollsPerMinute;
using Store = std::array<std::uint8_t, TextScreen::kStoreSize>;

// The store as it stands whenever the game looks at the keyboard.
class Looks final : public ConsoleDevice {
 public:
  Looks(ScriptedDevice& inner, const TextScreen& store) : inner_(inner), store_(store) {}

  void present(const TextScreen& shown) override { inner_.present(shown); }
  void ringBell() override { inner_.ringBell(); }
  bool isKeyWaiting() override { return inner_.isKeyWaiting(); }
  std::uint32_t pollKeyboard(std::uint32_t polls) override {
    look();
    return inner_.pollKeyboard(polls);
  }
  std::uint8_t readByte() override {
    look();
    return inner_.readByte();
  }

  std::vector<Store> seen;

 private:
  void look() { seen.push_back(store_.store()); }
  ScriptedDevice& inner_;
  const TextScreen& store_;
};

std::string rowOf(const Store& store, int row) {
  std::string text;
  for (int column = 1; column <= kScreenColumns; ++column) {
    text += static_cast<char>(store[((row - 1) * kScreenColumns + column - 1) * 2]);
  }
  return text;
}

// Rows 1 to 24, characters and attributes.
bool sameAbove(const Store& a, const Store& b) {
  constexpr std::size_t kAbove = (kScreenRows - 1) * kScreenColumns * 2;
  return std::equal(a.begin(), a.begin() + kAbove, b.begin());
}

struct Played {
  std::vector<Store> seen;
  std::vector<std::string> explanations;  // row 25 each time it changed, trailing blanks cut
  LineState state;
};

// A tram stands in the loop and leaves it at once, too early; a command is
// refused, a key passes, a place is not known, and the first tram is admitted
// four minutes late.
Played play(bool explain) {
  TextScreen screen;
  ScriptedDevice device;
  Looks looks(device, screen);
  Keyboard keyboard(screen, looks);
  ScriptedRandom random;
  Game game{LineState{}, screen, keyboard, random};
  game.explain = explain;
  startShift(game);
  game.state.cell(Cell::kHp) = "27/5>";
  redrawCell(game, Cell::kHp);
  device.keysAt(10, " hp\rhz\r");
  device.keysAt(2 * kMinute + 10, " lm\rrm\r");
  device.keysAt(2 * kMinute + 500, "x");
  device.keysAt(3 * kMinute + 10, " xy\r");
  device.keysAt(10 * kMinute + 10, " wp\rwz\r");
  device.keysAt(11 * kMinute + 10, "Q");
  runShift(game);
  EXPECT_TRUE(device.scriptDone());
  Played played{looks.seen, {}, game.state};
  for (const Store& s : looks.seen) {
    std::string row = rowOf(s, kExplanationRow);
    row.erase(row.find_last_not_of(' ') + 1);
    if (played.explanations.empty() || played.explanations.back() != row) {
      played.explanations.push_back(row);
    }
  }
  return played;
}

TEST(Explanation, OnlyRow25DiffersAndOnlyWithTheOption) {
  const Played off = play(false);
  const Played on = play(true);
  EXPECT_TRUE(off.state == on.state) << "the shift went otherwise";
  ASSERT_EQ(off.seen.size(), on.seen.size());
  for (std::size_t i = 0; i < off.seen.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(sameAbove(off.seen[i], on.seen[i]));
  }
  EXPECT_EQ(off.explanations, std::vector<std::string>{""});
  ASSERT_EQ(on.state.chargeLog.charges.size(), 2u);
  EXPECT_EQ(on.explanations,
            (std::vector<std::string>{
                "",
                // After the minute step that judged the departure, until the next minute's end.
                "<27/5, rozklad nr 1 (4.47): 27 pkt, wczesny odjazd z petli",
                "",
                // The refusal, until the next key.
                "w LM na torze P nie ma tramwaju",
                "",
                "nie ma takiego miejsca; sa: WP WZ LM RM HZ HP GT",
                "",
                "27/2, rozklad nr 1 (4.26): 4 pkt, spoznione wpuszczenie",
                "",
            }));
}

// The row keeps the cursor and the attribute where they were, never reaches
// the last column, and goes back to its own blanks.
TEST(Explanation, TheRowLeavesTheRestAsItWas) {
  TextScreen screen;
  screen.setAttribute(kYellow);
  screen.moveCursor(7, 24);
  const Store before = screen.store();
  showExplanation(screen, std::string(100, 'x'));
  EXPECT_EQ(screen.textAt(1, kExplanationRow, kScreenColumns), std::string(79, 'x') + " ");
  EXPECT_EQ(screen.attributeAt(1, kExplanationRow), kLightGrey);
  EXPECT_EQ(screen.cursorColumn(), 7);
  EXPECT_EQ(screen.cursorRow(), 24);
  EXPECT_EQ(screen.attribute(), kYellow);
  showExplanation(screen, "krotko");
  EXPECT_EQ(screen.textAt(1, kExplanationRow, 10), "krotko    ");
  clearExplanation(screen);
  EXPECT_TRUE(screen.store() == before);
}

}  // namespace
}  // namespace tramdesk

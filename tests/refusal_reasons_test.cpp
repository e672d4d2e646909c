// Every refusal goes into the log with the command as typed and the first
// test of its handler that failed, in words; the log screen shows them with
// the charges among them, newest last.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "commands/prompt.h"
#include "line/board.h"
#include "line_fixture.h"
#include "shift/log_screen.h"

namespace tramdesk {
namespace {

class RefusalReasons : public LineFixture {
 public:
  using LineFixture::place;
  using LineFixture::setMarker;
  using LineFixture::state;
  // The keys after the Space that opened the prompt.
  void command(const std::string& keys) {
    device = ScriptedDevice();
    device.keys(keys.substr(1));
    commandPrompt(game);
  }
  std::string lastLogged() const {
    const LoggedMessage& m = state.messageLog.messages.back();
    std::vector<TextArgument> args(m.args.begin(), m.args.end());
    return m.command + " | " + translateFormat(m.text, args);
  }
};

TEST_F(RefusalReasons, TheFirstFailingTestInWords) {
  const struct {
    const char* name;
    std::function<void(RefusalReasons&)> given;
    const char* keys;
    const char* logged;
  } cases[] = {
      {"no tram", [](RefusalReasons&) {}, " lm\rrm\r", "LM RM | w LM nie ma tramwaju"},
      {"the single track taken, by the tram on it",
       [](RefusalReasons& f) {
         f.place(Cell::kRmT1, "<27/3");
         f.command(" rm\rlm\r");
         f.place(Cell::kLmP1, "27/1>");
       },
       " lm\rrm\r", "LM RM | tor pojedynczy LM-RM zajety przez <27/3"},
      {"no room at the far end",
       [](RefusalReasons& f) {
         f.place(Cell::kLmP1, "27/1>");
         f.place(Cell::kRmP2, "27/2>");
       },
       " lm\rrm\r", "LM RM | brak miejsca w RM na torze P"},
      {"a pair into the loop",
       [](RefusalReasons& f) {
         f.place(Cell::kHzP1, "27/1>");
         f.place(Cell::kHzP2, "27/2>");
         f.setMarker(Marker::kHzP, PairState::kPaired);
       },
       " hz\rhp\r", "HZ HP | para nie moze tam jechac"},
      {"the loop taken",
       [](RefusalReasons& f) {
         f.place(Cell::kHzP1, "27/1>");
         f.place(Cell::kHp, "27/5>");
       },
       " hz\rhp\r", "HZ HP | petla zajeta przez 27/5>"},
      {"a coupling under way",
       [](RefusalReasons& f) {
         f.place(Cell::kLmP1, "27/1>");
         f.place(Cell::kLmP2, "27/2>");
         f.command(" lm\rcp\r");
       },
       " lm\rrm\r", "LM RM | w LM trwa sprzeganie"},
      {"one tram is no pair", [](RefusalReasons& f) { f.place(Cell::kWzP1, "27/1>"); }, " wz\rnp\r",
       "WZ NP | w WZ na torze P nie stoja dwa tramwaje"},
      {"no room at the entry", [](RefusalReasons& f) { f.place(Cell::kWzP2, "27/1>"); },
       " wp\rwz\r", "WP WZ | brak miejsca w WZ na torze P"},
      {"more than 10 minutes early", [](RefusalReasons& f) { f.state.entryIndex = 10; },
       " wp\rwz\r", "WP WZ | ponad 10 min. przed czasem"},
      {"every tram is in", [](RefusalReasons& f) { f.state.entryIndex = kTramsPerDay + 1; },
       " wp\rwz\r", "WP WZ | wszystkie tramwaje sa juz wpuszczone"},
      {"nine movements under way",
       [](RefusalReasons& f) {
         for (int i = 0; i < MovementList::kCapacity; ++i) {
           f.state.movements.appendMovement({.from = "HZ", .to = "GT", .minutesLeft = 9});
         }
         f.place(Cell::kLmP1, "27/1>");
       },
       " lm\rrm\r", "LM RM | w drodze jest juz 9 ruchow"},
      {"the technical car's siding", [](RefusalReasons& f) { f.place(Cell::kHzP1, "27/1>"); },
       " hz\rgt\r", "HZ GT | w HZ nie ma woza technicznego"},
      {"no such command", [](RefusalReasons&) {}, " wz\rhp\r", "WZ HP | nie ma takiego polecenia"},
      {"no such place", [](RefusalReasons&) {}, " xy\r", "XY | nie ma takiego miejsca"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    resetLine();
    state.clock = 300;
    c.given(*this);
    const std::size_t before = state.messageLog.messages.size();
    command(c.keys);
    ASSERT_EQ(state.messageLog.messages.size(), before + 1);
    EXPECT_EQ(lastLogged(), c.logged);
    EXPECT_EQ(state.messageLog.messages.back().clock, 300);
  }
}

TEST_F(RefusalReasons, TheLogScreenNewestLastWithTheCharges) {
  state.clock = 300;
  command(" lm\rrm\r");
  state.clock = 301;
  addPenaltyPoints(state, {.cause = ChargeCause::kLateAdmission,
                           .run = "27/2",
                           .entry = 1,
                           .scheduled = 266,
                           .points = 4});
  command(" xy\r");
  TextScreen page;
  drawLogPage(page, state);
  EXPECT_EQ(page.textAt(1, 1, 30), " Dziennik dyzuru: odmowy z pow");
  EXPECT_EQ(page.textAt(1, 3, 40), " 5.00  LM RM  w LM nie ma tramwaju      ");
  EXPECT_EQ(page.textAt(1, 4, 60), " 5.01         27/2, rozklad nr 1 (4.26): 4 pkt, spoznione wp");
  EXPECT_EQ(page.textAt(1, 5, 40), " 5.01  XY     nie ma takiego miejsca    ");
  EXPECT_EQ(page.attributeAt(15, 3), kLightRed);
  EXPECT_EQ(page.textAt(1, 24, 32), " Dowolny klawisz - powrot do gry");

  // Only the newest that fit, on rows 3 to 23.
  for (int i = 0; i < 30; ++i) command(" xy\r");
  drawLogPage(page, state);
  EXPECT_EQ(page.textAt(15, 23, 22), "nie ma takiego miejsca");
  EXPECT_EQ(page.textAt(1, 2, 80), std::string(80, ' '));
  EXPECT_EQ(page.textAt(1, 24, 32), " Dowolny klawisz - powrot do gry");

  // A day of refusals, far more than the log keeps: still the newest, in order,
  // with the charge among them.
  for (int i = 0; i < 500; ++i) {
    state.clock = static_cast<std::uint16_t>(302 + i);
    command(i % 2 == 0 ? " xy\r" : " lm\rrm\r");
  }
  addPenaltyPoints(state, {.cause = ChargeCause::kLateAdmission,
                           .run = "27/3",
                           .entry = 2,
                           .scheduled = 282,
                           .points = 2});
  command(" xy\r");
  drawLogPage(page, state);
  EXPECT_EQ(page.textAt(1, 3, 40), "13.03  LM RM  w LM nie ma tramwaju      ");
  EXPECT_EQ(page.textAt(1, 21, 40), "13.21  LM RM  w LM nie ma tramwaju      ");
  EXPECT_EQ(page.textAt(1, 22, 40), "13.21         27/3, rozklad nr 2 (4.42):");
  EXPECT_EQ(page.textAt(1, 23, 40), "13.21  XY     nie ma takiego miejsca    ");
}

}  // namespace
}  // namespace tramdesk

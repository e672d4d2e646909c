// What is under way, on F3: every movement of the list as the minute step
// will carry it, in Polish and in English.
#include "shift/under_way.h"

#include <gtest/gtest.h>

#include <string>

#include "english_texts.h"
#include "line/line_state.h"

namespace tramdesk {
namespace {

// A line with every kind of movement under way at 5.00, the list full.
LineState busyLine() {
  LineState state;
  state.clock = 300;
  for (const Movement& m : {
           Movement{.from = "WP", .to = "WZ", .minutesLeft = 7, .run = "27/4"},
           Movement{.from = "WZ",
           .to = "LM",
           .minutesLeft = 3,
           .pairState = PairState::kPaired,
           .run = "27/1>",
           .run2 = "27/2>"},
           Movement{.from = "LM",
           .to = "RM",
           .minutesLeft = 5,
           .pairState = PairState::kCoupled,
           .run = "27/3>",
           .run2 = "27/5>",
           .through = true},
           Movement{.from = "RM", .to = "HZ", .minutesLeft = 1, .run = "27/6>"},
           Movement{.from = "HP", .to = "HZ", .minutesLeft = 3, .run = "<27/7"},
           Movement{.from = "HZ", .to = "GT", .minutesLeft = 2, .run = "TECH."},
           Movement{.from = "RM",
           .to = "CT",
           .minutesLeft = 1,
           .pairState = PairState::kCoupling,
           .run = "",
           .run2 = ""},
           Movement{.from = "WZ", .to = "WT", .minutesLeft = 1, .run = "<27/8"},
           Movement{.from = "WP", .to = "WZ", .minutesLeft = 2, .run = "27/1", .through = true},
       }) {
    EXPECT_TRUE(state.movements.appendMovement(m));
  }
  return state;
}

// Each row as the page shows it: what moves, from and to, minutes left, the
// clock of arrival and, for a through movement, where it goes on to and when.
TEST(UnderWay, EveryKindOfMovementInBothLanguages) {
  const struct {
    int row;
    const char* polish;
    const char* english;
  } rows[] = {
      {1, " W drodze o 5.00: 9 z 9 ruchow, od najstarszego",
       " Under way at 5.00: 9 of 9 moves, oldest first"},
      {2, " Nr  Co jedzie                  Skad  Dokad Min.  Przyjazd  Bez postoju dalej",
       " No  Moving                     From  To    Min.  Arrives   Through to"},
      {3, "", ""},
      {4, "  1  tramwaj 27/4               WP    WZ       7   5.07",
       "  1  tram 27/4                  WP    WZ       7   5.07"},
      {5, "  2  para 27/1> i 27/2>         WZ    LM       3   5.03",
       "  2  pair 27/1>, 27/2>          WZ    LM       3   5.03"},
      {6, "  3  sprzegniete 27/3> i 27/5>  LM    RM       5   5.05     do HZ, 5.08",
       "  3  coupled 27/3>, 27/5>       LM    RM       5   5.05     to HZ, 5.08"},
      {7, "  4  tramwaj 27/6>              RM    HZ       1   5.01",
       "  4  tram 27/6>                 RM    HZ       1   5.01"},
      {8, "  5  tramwaj <27/7              HP    HZ       3   5.03",
       "  5  tram <27/7                 HP    HZ       3   5.03"},
      {9, "  6  woz techniczny TECH.       HZ    GT       2   5.02",
       "  6  technical car TECH.        HZ    GT       2   5.02"},
      {10, "  7  sprzeganie na torze T      RM             1   5.01",
       "  7  coupling on track T        RM             1   5.01"},
      {11, "  8  tramwaj <27/8              WZ    WT       1   5.01",
       "  8  tram <27/8                 WZ    WT       1   5.01"},
      {12, "  9  tramwaj 27/1               WP    WZ       2   5.02     do LM, 5.04",
       "  9  tram 27/1                  WP    WZ       2   5.02     to LM, 5.04"},
      {13, "", ""},
      {24, " Dowolny klawisz - powrot do gry", " Any key - back to the game"},
      {25, "", ""},
  };
  const auto padded = [](const char* text) {
    std::string s = text;
    return s + std::string(kScreenColumns - s.size(), ' ');
  };
  TextScreen polish;
  drawUnderWayPage(polish, busyLine());
  TextScreen english;
  {
    const EnglishTexts inEnglish;
    drawUnderWayPage(english, busyLine());
  }
  for (const auto& r : rows) {
    SCOPED_TRACE(r.row);
    EXPECT_EQ(polish.textAt(1, r.row, kScreenColumns), padded(r.polish));
    EXPECT_EQ(english.textAt(1, r.row, kScreenColumns), padded(r.english));
  }
  EXPECT_EQ(polish.attributeAt(2, 1), kWhite);
  EXPECT_EQ(polish.attributeAt(3, 4), kLightGrey);
}

// A through movement whose flag a command from the other side cleared stops
// where it arrives, and the page says no more; an empty list says so.
TEST(UnderWay, NothingBeyondWhatTheListHolds) {
  LineState state = busyLine();
  state.movements.cancelThrough("LM", "RM");
  TextScreen page;
  drawUnderWayPage(page, state);
  EXPECT_EQ(page.textAt(1, 6, kScreenColumns),
            "  3  sprzegniete 27/3> i 27/5>  LM    RM       5   5.05" + std::string(25, ' '));

  LineState empty;
  empty.clock = 1438;
  drawUnderWayPage(page, empty);
  EXPECT_EQ(page.textAt(1, 1, 50), " W drodze o 23.58: 0 z 9 ruchow, od najstarszego  ");
  EXPECT_EQ(page.textAt(1, 4, 30), "     nic nie jest w drodze    ");
  EXPECT_EQ(page.textAt(1, 5, kScreenColumns), std::string(kScreenColumns, ' '));
}

}  // namespace
}  // namespace tramdesk

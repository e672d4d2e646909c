/*
 * Draws the title on a scripted console and reads texts and attributes back by column and row. A
 * key is scripted before each call, because showTitle ends by reading one and returns it. The
 * first test covers the title without a notice, the second what a notice puts on row 24.
 */
#include "shift/title.h"

#include <gtest/gtest.h>

#include "game_fixture.h"

namespace tramdesk {
namespace {

using TitleScreen = GameFixture;

TEST_F(TitleScreen, TextsAndColours) {
  device.keys("k");
  showTitle(game);
  EXPECT_TRUE(device.scriptDone());
  EXPECT_EQ(screen.textAt(1, 2, 11), " tramdesk  ");
  EXPECT_EQ(screen.attributeAt(1, 2), 78);
  EXPECT_EQ(screen.attributeAt(10, 2), 78);
  EXPECT_EQ(screen.textAt(1, 5, 72),
            "  Program symuluje linie tramwajowa nr 27 ZTR Jastovel,na jej koncowym  ");
  EXPECT_EQ(screen.textAt(1, 6, 55), " odcinku - Vendrolin Welmarka - Vendrolin Hollebark .  ");
  EXPECT_EQ(screen.textAt(1, 7, 73),
            " Najczesciej ruch kierowany jest automatycznie,jednakze czasem sygnali-  ");
  EXPECT_EQ(screen.textAt(1, 8, 53), " zacja zawodzi i kontrole przejmuje dyspozytornia ...");
  EXPECT_EQ(screen.attributeAt(2, 8), kLightGrey);
  EXPECT_EQ(screen.textAt(1, 20, 22), "  ZYCZE MILEJ ZABAWY !");
  EXPECT_EQ(screen.attributeAt(3, 20), 9);
  EXPECT_EQ(screen.textAt(1, 22, 27), " Wcisnij dowolny klawisz...");
  EXPECT_EQ(screen.attributeAt(2, 22), 135);
  // Row 21 is blank because two line ends follow the wish on row 20; row 24 because no notice was
  // passed.
  for (int row : {1, 3, 4, 9, 19, 21, 23, 24, 25}) {
    EXPECT_EQ(screen.textAt(1, row, 80), std::string(80, ' ')) << "row " << row;
  }
}

// Row 24 says one thing at most: the shift to take up before the lessons.
TEST_F(TitleScreen, TheLessonsOfferedOnRowTwentyFour) {
  const std::string lessons = " T - pierwsza zmiana z nauczycielem: dziesiec krotkich lekcji";
  TitleNotice offer;
  offer.lessons = true;
  TitleNotice both = offer;
  // The copy keeps its lessons flag, so the resume offer must win. 9 * 60 + 47 is minute 587,
  // shown as 9.47.
  both.resume = ResumeOffer{9 * 60 + 47, "2026-12-26"};
  const struct {
    const TitleNotice* notice;
    std::string row;
  } cases[] = {
      {&offer, lessons},
      {&both, " R - dokonczenie zmiany przerwanej o godzinie 9.47 w dniu 2026-12-26"},
      {nullptr, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    // showTitle doesn't clear the window, so without this the null case would find the previous
    // offer still on row 24.
    screen.clearWindow();
    device.keys("t");
    EXPECT_EQ(showTitle(game, c.notice), 't');
    EXPECT_EQ(screen.textAt(1, 24, 80), c.row + std::string(80 - c.row.size(), ' '));
  }
  EXPECT_EQ(screen.attributeAt(2, 24), kLightGrey);
}

}  // namespace
}  // namespace tramdesk

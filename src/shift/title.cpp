// The title screen: the game's name, its story and the key to start.
#include "shift/title.h"

#include "line/board.h"

namespace tramdesk {
namespace {

constexpr std::uint8_t kWishAttribute = kLightBlue;                  // 9
constexpr std::uint8_t kTitleKeyAttribute = kLightGrey + kBlinkBit;  // 135
constexpr int kNameRow = 2;
constexpr int kStoryRow = 5;
constexpr int kWishRow = 20;

}  // namespace

void showTitle(Game& game) {
  TextScreen& s = game.screen;
  s.moveCursor(1, kNameRow);
  s.setAttribute(kTitleAttribute);
  s.write(" tramdesk ");

  s.setBackground(kBlack);
  s.setTextColour(kLightGrey);
  s.moveCursor(1, kStoryRow);
  for (std::string_view line : {
           "  Program symuluje linie tramwajowa nr 27 ZTR Jastovel,na jej koncowym",
           " odcinku - Vendrolin Welmarka - Vendrolin Hollebark .",
           " Najczesciej ruch kierowany jest automatycznie,jednakze czasem sygnali-",
           " zacja zawodzi i kontrole przejmuje dyspozytornia ...",
       }) {
    s.write(line);
    s.endLine();
  }

  s.moveCursor(1, kWishRow);
  s.setAttribute(kWishAttribute);
  s.write("  ZYCZE MILEJ ZABAWY !");
  s.endLine();
  s.endLine();
  s.setAttribute(kTitleKeyAttribute);
  s.write(" Wcisnij dowolny klawisz...");
  s.endLine();
  game.keyboard.readKey();
}

}  // namespace tramdesk

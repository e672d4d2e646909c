// The title screen: the game's name, its story and the key to start.
#include "shift/title.h"

#include "console/texts.h"
#include "line/board.h"
#include "line/minute_of_day.h"

namespace tramdesk {
namespace {

constexpr int kNameRow = 2;
constexpr int kStoryRow = 5;
constexpr int kWishRow = 20;
constexpr int kResumeRow = 24;

}  // namespace

std::uint16_t showTitle(Game& game, const TitleNotice* notice) {
  TextScreen& s = game.screen;
  s.moveCursor(1, kNameRow);
  s.setAttribute(kTitleAttribute);
  s.write(" tramdesk ");

  s.setBackground(kBlack);
  s.setTextColour(kLightGrey);
  s.moveCursor(1, kStoryRow);
  for (std::string_view line : {
           // TRANSLATORS: four lines of one story; each may be as long as its own.
           N_("  Program symuluje linie tramwajowa nr 27 ZTR Jastovel,na jej koncowym"),
           N_(" odcinku - Vendrolin Welmarka - Vendrolin Hollebark ."),
           N_(" Najczesciej ruch kierowany jest automatycznie,jednakze czasem sygnali-"),
           N_(" zacja zawodzi i kontrole przejmuje dyspozytornia ..."),
       }) {
    s.write(translate(line));
    s.endLine();
  }

  s.moveCursor(1, kWishRow);
  s.setAttribute(kWishAttribute);
  s.write(translate("  ZYCZE MILEJ ZABAWY !"));
  s.endLine();
  s.endLine();
  s.setAttribute(kTitleKeyAttribute);
  s.write(translate(" Wcisnij dowolny klawisz..."));
  s.endLine();
  if (notice != nullptr && notice->resume) {
    const ResumeOffer& offer = *notice->resume;
    s.moveCursor(1, kResumeRow);
    s.setAttribute(kLightGrey);
    // TRANSLATORS: the clock (4.20 to 23.58) and the date (2026-12-26) of the interrupted shift.
    s.write(
        translateFormat(" R - dokonczenie zmiany przerwanej o godzinie %s w dniu %s",
                        {std::string_view(minuteText(offer.clock)), std::string_view(offer.date)}));
  } else if (notice != nullptr && !notice->damagedJournal.empty()) {
    s.moveCursor(1, kResumeRow);
    s.setAttribute(kLightGrey);
    const std::string line = std::to_string(notice->damagedLine);
    const std::string text =
        // TRANSLATORS: the journal's file name and the number of its bad line.
        translateFormat(" Przebieg %s uszkodzony w wierszu %s: pominiety",
                        {std::string_view(notice->damagedJournal), std::string_view(line)});
    // A name longer than the row is cut rather than let the row wrap.
    s.write(text.substr(0, kScreenColumns));
  } else if (notice != nullptr && notice->lessons) {
    s.moveCursor(1, kResumeRow);
    s.setAttribute(kLightGrey);
    s.write(translate(" T - pierwsza zmiana z nauczycielem: dziesiec krotkich lekcji"));
  }
  return game.keyboard.readKey();
}

}  // namespace tramdesk

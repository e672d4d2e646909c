// The help pages, rows 1 to 24 of a screen of their own. Row 3 and row 25
// stay blank, so a terminal one row short shows every row whichever of the
// two it leaves out. Each text is a whole line, so it can be translated as one.
#include "shift/help.h"

#include <array>
#include <string_view>

#include "line/board.h"

namespace tramdesk {
namespace {

constexpr int kHeaderRow = 1;
constexpr int kFooterRow = 24;
constexpr int kSampleColumn = 3;
constexpr int kSampleTextColumn = 24;
constexpr std::uint8_t kTextAttribute = kLightGrey;
constexpr std::uint8_t kHeaderAttribute = kWhite;
constexpr std::uint8_t kJoiningAttribute = kCellAttribute + kBlinkBit;
constexpr std::uint16_t kNextPageKey = ' ';

// One row of a page. Where there is a sample, it shows a look of the board in
// the board's own attribute, and the text stands beside it.
struct HelpRow {
  int page;
  int row;
  std::string_view text;
  std::string_view sample = {};
  std::uint8_t sampleAttribute = kTextAttribute;
};

constexpr std::array kHelpRows = std::to_array<HelpRow>({
    {1, kHeaderRow, " Pomoc 1/3: dyzur dyspozytora"},
    {1, 4, " Tramwaje linii 27 przyjezdzaja przez caly dzien na tor wjazdowy WP. Wpuszczaj"},
    {1, 5, " je, prowadz przez dwie mijanki do petli HP, zawracaj i odprowadzaj do wyjazdu"},
    {1, 6, " WT. Miedzy sasiednimi miejscami jest jeden tor dla obu kierunkow: ruch po"},
    {1, 7, " torze zajetym albo do miejsca bez wolnego miejsca jest odmowiony."},
    {1, 9, " Polecenie: SPACE, kod miejsca, ENTER, drugi kod, ENTER. Male litery tez,"},
    {1, 10, " BACKSPACE poprawia. Zegar stoi, dopoki polecenie albo pomoc sa otwarte."},
    {1, 11, " Klawisze: SPACE - polecenie, F1 lub ? - pomoc, Q - koniec dyzuru i ocena."},
    {1, 12, " W pokazie (--demo) gra program; SPACE przejmuje pulpit."},
    {1, 14, " Miejsca, od lewej:"},
    {1, 15, "   WP  tor wjazdowy: tu czeka nastepny tramwaj"},
    {1, 16, "   WZ  Welmarka Zakret, przystanek"},
    {1, 17, "   LM  Lorvianek Mijanka"},
    {1, 18, "   RM  Rastelo Mijanka"},
    {1, 19, "   HZ  Hollebark Zakret, przystanek"},
    {1, 20, "   HP  Hollebark Petla: miejsce na jeden tramwaj"},
    {1, 21, "   GT  tor postojowy przy petli, tylko dla woza technicznego"},
    {1, 22, "   WT  tor wyjazdowy: tu tramwaje opuszczaja linie (tylko jako cel)"},
    {1, 23, " Tor P (dolny) wiedzie do petli, T (gorny) z powrotem; przedni rusza pierwszy."},
    {1, kFooterRow, " SPACE - dalej , inny klawisz - powrot do gry"},

    {2, kHeaderRow, " Pomoc 2/3: polecenia, najpierw kod miejsca, potem drugi kod"},
    {2, 4, "   WP WZ                 wpusc nastepny tramwaj (do 10 min. przed czasem)"},
    {2, 5, "   WZ LM  LM RM  RM HZ   dalej torem P: przedni tramwaj albo para"},
    {2, 6, "   HZ HP                 do petli (pojedynczy tramwaj, petla pusta)"},
    {2, 7, "   HP HZ                 z petli na tor T w HZ; odtad tramwaj to <27/2"},
    {2, 8, "   HZ RM  RM LM  LM WZ   z powrotem torem T"},
    {2, 9, "   WZ WT                 przedni tramwaj z toru T w WZ opuszcza linie"},
    {2, 10, "   WP LM  WZ RM  LM HZ   torem P przez nastepne miejsce bez zatrzymania"},
    {2, 11, "   RM WZ  HZ LM          torem T przez nastepne miejsce bez zatrzymania"},
    {2, 12, "   GT HP  HP GT  HZ GT   woz techniczny: z GT do petli, z petli i z HZ do GT"},
    {2, 14, " Dwa tramwaje na jednym torze: drugi kod to znak i tor (P albo T)"},
    {2, 15, "   NP NT   para, odjezdzaja razem             NP: WZ LM RM, NT: LM RM HZ"},
    {2, 16, "   CP CT   sprzegniecie, w nastepnej minucie  CP: WZ LM RM, CT: LM RM HZ"},
    {2, 17, "   UP UT   rozdzielenie, przedni jedzie sam   UP i UT: WZ LM RM HZ"},
    {2, 18, " Para jedzie dalej jako para; do petli i do WT trzeba ja rozdzielic."},
    {2, 20, " Ruch potrzebuje wolnego toru i miejsca u celu (dla pary dwoch). Minuty jazdy:"},
    {2, 21, " WP-WZ 2, WZ-LM 2, LM-RM 7, RM-HZ 4, HZ-RM 2, do petli 2, z petli 3, WZ-WT 2;"},
    {2, 22, " para o minute dluzej, sprzegnieta jak jeden (HZ-RM 4). Naraz do 9 ruchow."},
    {2, 23, " Kazde inne polecenie: To nie jest mozliwe"},
    {2, kFooterRow, " SPACE - dalej , inny klawisz - powrot do gry"},

    {3, kHeaderRow, " Pomoc 3/3: tablica, punkty karne, ocena"},
    {3, 4, "tor wolny", "_____", kFreeTrack},
    {3, 5, "tor zajety: ruch po nim jest odmowiony", "_____", kOccupiedTrack},
    {3, 6, "sygnal wjazdowy: nastepny tramwaj jest przed WZ", "WP\x1A", kOccupiedTrack},
    {3, 7, "tramwaj w drodze do petli (z petli: <27/2)", "27/2>", kCellAttribute},
    {3, 8, "woz techniczny, nie dostaje punktow karnych", "TECH.", kCellAttribute},
    {3, 9, "miedzy dwoma tramwajami toru: para", "\x04", kCellAttribute},
    {3, 10, "sprzegniete", "+", kCellAttribute},
    {3, 11, "sprzegaja sie (miga), gotowe w nastepnej minucie", "+", kJoiningAttribute},
    {3, 12, "nastepny tramwaj jest: wpusc go (WP WZ)", "Zblizyl sie do WZ", kLightGreen},
    {3, 13, "czeka po swoim czasie, z dzwonkiem co minute", "Stoi przed WZ", kLightRed},
    {3, 14, "odmowa; tu tez punkty karne (Otrzymujesz ...)", "To nie jest mozliwe", kLightRed},
    {3, 16, " Punkt karny za kazda minute:"},
    {3, 17, "  - czekania tramwaju po czasie i opoznieniu z panelu Najblizszy przyjazd,"},
    {3, 18, "  - odjazdu z petli przed pierwszym czasem tablicy Odjazdy,"},
    {3, 19, "  - odjazdu po nim, o ile spoznienie rozni sie od opoznienia przyjazdu,"},
    {3, 20, "  - przyjazdu do WT pozniej niz 17 min. po tym czasie plus opoznienie."},
    {3, 21, " Ocena: punkty P wobec minut gry T (caly dzien T = 1179):"},
    {3, 22, " P > T/2 zwolnienie, P > T/4 warunkowo, P > T/8 srednio, P > T/16 dobrze,"},
    {3, 23, " P > T/32 bardzo dobrze, inaczej swietnie."},
    {3, kFooterRow, " Dowolny klawisz - powrot do gry"},
});

}  // namespace

bool isHelpKey(std::uint16_t key) {
  return key == kHelpKey || key == kF1Key;
}

void drawHelpPage(TextScreen& page, int number) {
  page.setAttribute(kTextAttribute);
  page.clearWindow();
  for (const HelpRow& r : kHelpRows) {
    if (r.page != number) continue;
    int column = 1;
    if (!r.sample.empty()) {
      page.moveCursor(kSampleColumn, r.row);
      page.setAttribute(r.sampleAttribute);
      for (char c : r.sample) page.writeGlyph(static_cast<std::uint8_t>(c));
      column = kSampleTextColumn;
    }
    page.moveCursor(column, r.row);
    page.setAttribute(r.row == kHeaderRow || r.row == kFooterRow ? kHeaderAttribute
                                                                 : kTextAttribute);
    page.write(r.text);
  }
  // The cursor waits after the footer, which says what the keys do.
}

void showHelp(Game& game) {
  TextScreen page;
  for (int number = 1;; ++number) {
    drawHelpPage(page, number);
    if (game.keyboard.readKeyShowing(page) != kNextPageKey || number == kHelpPages) return;
  }
}

}  // namespace tramdesk

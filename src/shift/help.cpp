// The help pages, rows 1 to 24 of a screen of their own. Row 3 and row 25
// stay blank, so a terminal one row short shows every row whichever of the
// two it leaves out. Each text is a whole line, so it can be translated as one.
#include "shift/help.h"

#include <array>
#include <cstdint>
#include <string_view>

#include "console/texts.h"
#include "line/board.h"
#include "timetable/entry.h"

namespace tramdesk {
namespace {

constexpr int kHeaderRow = 1;
constexpr int kFooterRow = 24;
constexpr int kSampleColumn = 3;
constexpr int kSampleTextColumn = 24;
constexpr std::uint8_t kTextAttribute = kLightGrey;
constexpr std::uint8_t kHeaderAttribute = kWhite;
// Any key but this one closes the help, even from page one.
constexpr std::uint16_t kNextPageKey = ' ';

// One row of a page. Where there is a sample, it shows a look of the board in
// the board's own attribute, and the text stands beside it. The texts are
// looked up in the catalogue where they are drawn.
struct HelpRow {
  // Counted from 1, like the number that drawHelpPage compares it with.
  int page;
  int row;
  // Holds the untranslated source text, which is also the key that translate looks up. A text
  // without a sample brings its own leading blank, as it is written from column 1.
  std::string_view text;
  // Empty means no sample, and then the two fields below are not looked at. A sample starts at
  // column 3 and the text is written after it from column 24, so only 21 columns are free before
  // the text overwrites it.
  std::string_view sample = {};
  std::uint8_t sampleAttribute = kTextAttribute;
  bool sampleIsText = false;  // a text of the game, shown as the game shows it
};

// Each entry carries its own page and row, so the order hardly matters, with one exception: the
// footer must come last of its page, because the cursor stays where the last write ended. Column
// 80 has to stay blank, in translations too, which leaves 79 characters for a text from column 1
// and 56 for one beside a sample (24 to 79). A change to the routes has to be matched on page two,
// where the test looks for every routed pair of places and for no other.
constexpr std::array kHelpRows = std::to_array<HelpRow>({
    {1, kHeaderRow, N_(" Pomoc 1/3: dyzur dyspozytora")},
    {1, 4, N_(" Tramwaje linii 27 przyjezdzaja przez caly dzien na tor wjazdowy WP. Wpuszczaj")},
    {1, 5, N_(" je, prowadz przez dwie mijanki do petli HP, zawracaj i odprowadzaj do wyjazdu")},
    {1, 6, N_(" WT. Miedzy sasiednimi miejscami jest jeden tor dla obu kierunkow: ruch po")},
    {1, 7, N_(" torze zajetym albo do miejsca bez wolnego miejsca jest odmowiony.")},
    {1, 9, N_(" Polecenie: SPACE, kod miejsca, ENTER, drugi kod, ENTER. Male litery tez,")},
    {1, 10, N_(" BACKSPACE poprawia. Zegar stoi, dopoki polecenie albo pomoc sa otwarte.")},
    {1, 11, N_(" Klawisze: SPACE - polecenie, F1 lub ? - pomoc, Q - koniec dyzuru i ocena.")},
    {1, 12, N_(" P - pauza, + i - - szybciej i wolniej, F2 - dziennik: odmowy i ich powody,")},
    {1, 13, N_(" F3 - co jest w drodze. W pokazie (--demo) gra program; SPACE przejmuje pulpit.")},
    {1, 14, N_(" Miejsca, od lewej:")},
    {1, 15, N_("   WP  tor wjazdowy: tu czeka nastepny tramwaj")},
    {1, 16, N_("   WZ  Welmarka Zakret, przystanek")},
    {1, 17, N_("   LM  Lorvianek Mijanka")},
    {1, 18, N_("   RM  Rastelo Mijanka")},
    {1, 19, N_("   HZ  Hollebark Zakret, przystanek")},
    {1, 20, N_("   HP  Hollebark Petla: miejsce na jeden tramwaj")},
    {1, 21, N_("   GT  tor postojowy przy petli, tylko dla woza technicznego")},
    {1, 22, N_("   WT  tor wyjazdowy: tu tramwaje opuszczaja linie (tylko jako cel)")},
    {1, 23, N_(" Tor P (dolny) wiedzie do petli, T (gorny) z powrotem; przedni rusza pierwszy.")},
    {1, kFooterRow, N_(" SPACE - dalej , inny klawisz - powrot do gry")},

    {2, kHeaderRow, N_(" Pomoc 2/3: polecenia, najpierw kod miejsca, potem drugi kod")},
    {2, 4, N_("   WP WZ                 wpusc nastepny tramwaj (do 10 min. przed czasem)")},
    {2, 5, N_("   WZ LM  LM RM  RM HZ   dalej torem P: przedni tramwaj albo para")},
    {2, 6, N_("   HZ HP                 do petli (pojedynczy tramwaj, petla pusta)")},
    {2, 7, N_("   HP HZ                 z petli na tor T w HZ; odtad tramwaj to <27/2")},
    {2, 8, N_("   HZ RM  RM LM  LM WZ   z powrotem torem T")},
    {2, 9, N_("   WZ WT                 przedni tramwaj z toru T w WZ opuszcza linie")},
    {2, 10, N_("   WP LM  WZ RM  LM HZ   torem P przez nastepne miejsce bez zatrzymania")},
    {2, 11, N_("   RM WZ  HZ LM          torem T przez nastepne miejsce bez zatrzymania")},
    {2, 12, N_("   GT HP  HP GT  HZ GT   woz techniczny: z GT do petli, z petli i z HZ do GT")},
    {2, 14, N_(" Dwa tramwaje na jednym torze: drugi kod to znak i tor (P albo T)")},
    {2, 15, N_("   NP NT   para, odjezdzaja razem             NP: WZ LM RM, NT: LM RM HZ")},
    {2, 16, N_("   CP CT   sprzegniecie, w nastepnej minucie  CP: WZ LM RM, CT: LM RM HZ")},
    {2, 17, N_("   UP UT   rozdzielenie, przedni jedzie sam   UP i UT: WZ LM RM HZ")},
    {2, 18, N_(" Para jedzie dalej jako para; do petli i do WT trzeba ja rozdzielic.")},
    {2, 20, N_(" Ruch potrzebuje wolnego toru i miejsca u celu (dla pary dwoch). Minuty jazdy:")},
    {2, 21, N_(" WP-WZ 2, WZ-LM 2, LM-RM 7, RM-HZ 4, HZ-RM 2, do petli 2, z petli 3, WZ-WT 2;")},
    {2, 22, N_(" para o minute dluzej, sprzegnieta jak sam; HZ-RM sam 2, para 5, sprzegnieta 4.")},
    {2, 23, N_(" Naraz do 9 ruchow. Kazde inne polecenie: To nie jest mozliwe")},
    {2, kFooterRow, N_(" SPACE - dalej , inny klawisz - powrot do gry")},

    {3, kHeaderRow, N_(" Pomoc 3/3: tablica, punkty karne, ocena")},
    {3, 4, N_("tor wolny"), "_____", kFreeTrack},
    {3, 5, N_("tor zajety: ruch po nim jest odmowiony"), "_____", kOccupiedTrack},
    {3, 6, N_("sygnal wjazdowy: nastepny tramwaj jest przed WZ"), "WP\x1A", kOccupiedTrack},
    {3, 7, N_("tramwaj w drodze do petli (z petli: <27/2)"), "27/2>", kCellAttribute},
    {3, 8, N_("woz techniczny, nie dostaje punktow karnych"), "TECH.", kCellAttribute},
    {3, 9, N_("miedzy dwoma tramwajami toru: para"), "\x04", kCellAttribute},
    {3, 10, N_("sprzegniete"), "+", kCellAttribute},
    {3, 11, N_("sprzegaja sie (miga), gotowe w nastepnej minucie"), "+", kCouplingAttribute},
    {3, 12, N_("nastepny tramwaj jest: wpusc go (WP WZ)"), kApproachNotice, kLightGreen, true},
    {3, 13, N_("czeka po swoim czasie, z dzwonkiem co minute"), kWaitingNotice, kLightRed, true},
    {3, 14, N_("odmowa; tu tez punkty karne (Otrzymujesz ...)"), kRefusalMessage, kLightRed, true},
    {3, 16, N_(" Punkt karny za kazda minute:")},
    {3, 17, N_("  - czekania tramwaju po czasie i opoznieniu z panelu Najblizszy przyjazd,")},
    {3, 18, N_("  - odjazdu z petli przed pierwszym czasem tablicy Odjazdy,")},
    {3, 19, N_("  - odjazdu po nim, o ile spoznienie rozni sie od opoznienia przyjazdu,")},
    {3, 20, N_("  - przyjazdu do WT pozniej niz 17 min. po tym czasie plus opoznienie.")},
    {3, 21, N_(" Ocena: punkty P wobec minut gry T (caly dzien T = 1179):")},
    {3, 22, N_(" P > T/2 zwolnienie, P > T/4 warunkowo, P > T/8 srednio, P > T/16 dobrze,")},
    {3, 23, N_(" P > T/32 bardzo dobrze, inaczej swietnie.")},
    {3, kFooterRow, N_(" Dowolny klawisz - powrot do gry")},
});

}  // namespace

bool isHelpKey(std::uint16_t key) {
  // Compares all sixteen bits. The low eight bits of F1 are those of a semicolon, so a key cut
  // down to a byte would open the help on a typed semicolon.
  return key == kHelpKey || key == kF1Key;
}

// Goes through the whole table and draws the entries of this page, each at its own position. A
// number without entries leaves a blank page.
void drawHelpPage(TextScreen& page, int number) {
  // Set before the clearing, because the blanks take the current attribute. It also wipes the page
  // before, as showHelp draws them all on one screen.
  page.setAttribute(kTextAttribute);
  page.clearWindow();
  for (const HelpRow& r : kHelpRows) {
    if (r.page != number) continue;
    int column = 1;
    if (!r.sample.empty()) {
      page.moveCursor(kSampleColumn, r.row);
      page.setAttribute(r.sampleAttribute);
      if (r.sampleIsText) {
        // Translated first and trimmed afterwards, so it is the translation that loses its padding
        // and not just the source text.
        page.write(trimmed(translate(r.sample)));
      } else {
        // Written byte by byte as glyphs and never translated: some samples are codes below 32,
        // such as \x04 and \x1A, which stand for a picture and not for text.
        for (char c : r.sample) page.writeGlyph(static_cast<std::uint8_t>(c));
      }
      column = kSampleTextColumn;
    }
    page.moveCursor(column, r.row);
    // Chosen afresh for each row, after the sample, so that a sample's colour does not run on into
    // the text beside it. Rows 1 and 24 come out white, the rest light grey.
    page.setAttribute(r.row == kHeaderRow || r.row == kFooterRow ? kHeaderAttribute
                                                                 : kTextAttribute);
    page.write(translate(r.text));
  }
  // The cursor waits after the footer, which says what the keys do.
}

// Draws a page, waits for a key and either goes on or returns. With ? and then three spaces, the
// first space brings page two, the second page three, and the third closes the help because there
// is no page after it.
void showHelp(Game& game) {
  TextScreen page;
  // Has no end condition of its own; the return below is the way out, at the latest on page
  // kHelpPages.
  for (int number = 1;; ++number) {
    drawHelpPage(page, number);
    // The key has to be read on the left of the ||. With the page number tested first, the last
    // page would return without being shown or waiting for its key.
    if (game.keyboard.readKeyShowing(page) != kNextPageKey || number == kHelpPages) return;
  }
}

}  // namespace tramdesk

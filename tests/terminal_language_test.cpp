// The real program in English (LANGUAGE=en under C.UTF-8), in a tmux pane:
// every text in its own language and in the field of its Polish text, and the
// rest of the screen, colours included, cell for cell as in Polish.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "sgr_screen.h"
#include "tmux_session.h"

namespace tramdesk {
namespace {

const std::string kGame = TRAMDESK_BINARY;
const PaneSetup kPolish = {};
const PaneSetup kEnglish = {.language = "en"};

#define SKIP_WITHOUT_TMUX() \
  if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed"

// A text of the screen in both languages, at its place.
struct Field {
  int column;
  int row;
  std::string polish;
  std::string english;
};

std::string padded(const std::string& text, std::size_t width) {
  return text + std::string(width - text.size(), ' ');
}

// The fields as shown, each English text padded to its Polish width; then the
// whole screen, with those fields put into the Polish one, is the English one.
void expectFields(const SgrScreen& polish, const SgrScreen& english,
                  const std::vector<Field>& fields) {
  std::vector<std::string> rows;
  for (int row = 1; row <= 25; ++row) rows.push_back(polish.text(1, row, 80));
  for (const Field& f : fields) {
    SCOPED_TRACE(f.english);
    const int width = static_cast<int>(f.polish.size());
    ASSERT_LE(f.english.size(), f.polish.size());
    EXPECT_EQ(polish.text(f.column, f.row, width), f.polish);
    EXPECT_EQ(english.text(f.column, f.row, width), padded(f.english, f.polish.size()));
    rows[f.row - 1].replace(f.column - 1, f.polish.size(), padded(f.english, f.polish.size()));
  }
  for (int row = 1; row <= 25; ++row) {
    EXPECT_EQ(english.text(1, row, 80), rows[row - 1]) << "row " << row;
    std::string differing;
    for (int column = 1; column <= 80; ++column) {
      const SgrCell& p = polish.at(column, row);
      const SgrCell& e = english.at(column, row);
      // A blank never blinks on the terminal, whatever its attribute.
      const bool blanks = p.glyph == " " || e.glyph == " ";
      if (p.pcForeground() != e.pcForeground() || p.pcBackground() != e.pcBackground() ||
          (!blanks && p.blink != e.blink)) {
        differing += " " + std::to_string(column);
      }
    }
    EXPECT_EQ(differing, "") << "colours of row " << row << " at these columns";
  }
}

SgrScreen waitForScreen(TmuxSession& pane, const std::string& text) {
  EXPECT_TRUE(pane.waitForText(text)) << pane.capture();
  return SgrScreen(pane.capture(true));
}

// With a minute of a minute, the title and the shift's first screen stand
// still long enough to be compared.
TEST(TerminalEnglish, TitleBoardPanelsPromptAndRefusalInTheirFields) {
  SKIP_WITHOUT_TMUX();
  TmuxSession polish(kGame + " --minute 60 --seed 1", kPolish);
  TmuxSession english(kGame + " --minute 60 --seed 1", kEnglish);

  expectFields(waitForScreen(polish, "Wcisnij dowolny klawisz"),
               waitForScreen(english, "Press any key"),
               {
                   {1, 5, "  Program symuluje linie tramwajowa nr 27 ZTR Jastovel,na jej koncowym",
                    "  The program simulates tram line 27 of ZTR Jastovel, on its last"},
                   {1, 6, " odcinku - Vendrolin Welmarka - Vendrolin Hollebark .",
                    " section, Vendrolin Welmarka - Vendrolin Hollebark."},
                   {1, 7, " Najczesciej ruch kierowany jest automatycznie,jednakze czasem sygnali-",
                    " Traffic is mostly run automatically, but now and then the signalling"},
                   {1, 8, " zacja zawodzi i kontrole przejmuje dyspozytornia ...",
                    " fails and the dispatchers' office takes over ..."},
                   {1, 20, "  ZYCZE MILEJ ZABAWY !", "  ENJOY THE GAME!"},
                   {1, 22, " Wcisnij dowolny klawisz...", " Press any key..."},
                   // A pane of its own has no record yet: the lessons are offered.
                   {1, 24, " T - pierwsza zmiana z nauczycielem: dziesiec krotkich lekcji",
                    " T - a first shift with a teacher: ten short lessons"},
               });

  polish.keys("x");
  english.keys("x");
  const std::vector<Field> board = {
      {27, 1, "minuta: 60 s", "minute: 60 s"},
      {43, 1, "Punkty karne:", " Penalty pts:"},
      {70, 1, "Czas:", "Time:"},
      {1, 7, "      Zakret          Mijanka         Mijanka         Zakret      Petla",
       "       Curve        Passing loop    Passing loop       Curve      Loop"},
      {1, 18, "Najblizszy przyjazd:", "Next arrival:"},
      {31, 18, "Woz techniczny:", "Technical car:"},
      {61, 18, "Odjazdy:", "Leaving:"},
      {1, 20, "      O czasie", "      On time"},
      {31, 19, " Stoi w GT", " At GT"},
      {67, 19, " Gavrel Zaj.", " Gavrel Dep."},
      {67, 20, " Gavrel Zaj.", " Gavrel Dep."},
      {67, 21, " Gavrel Zaj.", " Gavrel Dep."},
  };
  std::vector<Field> hints = board;
  hints.push_back({1, 24, " SPACE - wprowadzenie polecenia , Q - wyjscie , F1 - pomoc",
                   " SPACE - enter a command, Q - quit, F1 - help"});
  expectFields(waitForScreen(polish, "SPACE - wprowadzenie"),
               waitForScreen(english, "SPACE - enter a command"), hints);

  // The prompt keeps its width: the code is typed where it is in Polish.
  polish.keys("Space");
  english.keys("Space");
  std::vector<Field> prompt = board;
  prompt.push_back({1, 24, "Pozycja : ", "Place : "});
  expectFields(waitForScreen(polish, "Pozycja : "), waitForScreen(english, "Place : "), prompt);
  EXPECT_EQ(english.paneFormat("#{cursor_x}"), polish.paneFormat("#{cursor_x}"));

  // An unknown place, then a move that cannot be made: WZ is empty.
  for (TmuxSession* pane : {&polish, &english}) pane->keys("x x Enter Space w z Enter l m Enter");
  std::vector<Field> refused = hints;
  refused.push_back({1, 23, "To nie jest mozliwe", "Not possible"});
  expectFields(waitForScreen(polish, "To nie jest mozliwe"), waitForScreen(english, "Not possible"),
               refused);
  polish.keys("Space x x Enter");
  english.keys("Space x x Enter");
  std::vector<Field> unknown = hints;
  unknown.push_back({1, 23, "Nie ma takiego miejsca ...", "No such place ..."});
  expectFields(waitForScreen(polish, "Nie ma takiego"), waitForScreen(english, "No such place"),
               unknown);

  // The help's pages, then the board as it was.
  polish.keys("F1");
  english.keys("F1");
  const SgrScreen help = waitForScreen(english, " Help 1/3");
  EXPECT_EQ(waitForScreen(polish, " Pomoc 1/3").text(1, 1, 30), " Pomoc 1/3: dyzur dyspozytora ");
  EXPECT_EQ(help.text(1, 1, 30), padded(" Help 1/3: the shift", 30));
  EXPECT_EQ(help.text(1, 24, 46), padded(" SPACE - next, other keys - back to the game", 46));
  polish.keys("x");
  english.keys("x");
  expectFields(waitForScreen(polish, "SPACE - wprowadzenie"),
               waitForScreen(english, "SPACE - enter a command"), unknown);
}

int clockOf(const SgrScreen& s) {
  int hours = 0;
  int minutes = 0;
  if (std::sscanf(s.text(75, 1, 5).c_str(), "%d.%d", &hours, &minutes) != 2) return -1;
  return hours * 60 + minutes;
}

// The first tram is admitted late, which costs a point a minute, and the shift
// is ended at once: more points than half the minutes played.
TEST(TerminalEnglish, PenaltyAndRatingInTheirFields) {
  SKIP_WITHOUT_TMUX();
  constexpr int kDue = 4 * 60 + 26;
  constexpr int kLateAdmission = 4 * 60 + 50;
  TmuxSession pane(kGame + " --minute 0.15 --seed 1", kEnglish);
  ASSERT_TRUE(pane.waitForText("Press any key")) << pane.capture();
  pane.keys("x");
  ASSERT_TRUE(pane.waitFor(
      [](const std::string& screen) {
        const SgrScreen s(screen);
        return clockOf(s) >= kLateAdmission;
      },
      30))
      << pane.capture();
  pane.keys("Space");
  ASSERT_TRUE(pane.waitForText("Place : ")) << pane.capture();
  const SgrScreen waiting(pane.capture(true));
  EXPECT_EQ(waiting.text(1, 21, 20), "   Waiting for WZ   ");
  EXPECT_EQ(waiting.at(4, 21).pcForeground(), 12);
  const int admitted = clockOf(waiting);

  pane.keys("w p Enter w z Enter");
  const std::string penalty = "Penalty points for a late tram: " + std::to_string(admitted - kDue);
  ASSERT_TRUE(pane.waitForText(penalty)) << pane.capture();
  const SgrScreen charged(pane.capture(true));
  // The Polish message of the same points is this wide.
  const std::string polish =
      "Otrzymujesz " + std::to_string(admitted - kDue) + " pkt kar. za opoznienie tramwaju";
  EXPECT_EQ(charged.text(1, 23, 61), padded(penalty, 61));
  EXPECT_EQ(charged.at(1, 23).pcForeground(), 12);
  EXPECT_EQ(charged.text(56, 1, 3), " " + std::to_string(admitted - kDue));
  EXPECT_LE(penalty.size(), polish.size());

  pane.keys("q");
  ASSERT_TRUE(pane.waitForText("Press any key")) << pane.capture();
  const SgrScreen rating(pane.capture(true));
  // The Polish rating is 32 characters with 51 blanks after it: three of
  // them wrap onto row 24, and the key's line goes to row 25.
  EXPECT_EQ(rating.text(1, 23, 80), padded("You are fired ... You lost.", 80));
  EXPECT_EQ(rating.text(1, 24, 3), "   ");
  EXPECT_EQ(rating.text(1, 25, 66), padded("Press any key", 66));
  EXPECT_EQ(rating.at(1, 23).pcForeground(), 10);
  EXPECT_TRUE(rating.at(1, 25).blink);
  pane.keys("x");
  EXPECT_EQ(pane.exitStatus(), 0);
  // The summary follows the game into English, and names the game as it was started.
  ASSERT_TRUE(pane.waitForText("Minutes played:")) << pane.capture();
  const std::string summary = pane.captureJoined();
  EXPECT_EQ(summary.rfind("Seed 1. Play the same day again: " + kGame + " --seed 1\n", 0), 0u)
      << summary;
  EXPECT_NE(
      summary.find("Penalty pts: " + std::to_string(admitted - kDue) + ", rating: dismissed\n"),
      std::string::npos)
      << summary;
  EXPECT_NE(summary.find(" pts: late admissions, trams: 1\n"), std::string::npos) << summary;
}

// What a terminal's output shows, without its control sequences, whose
// parameters may hold a '?'.
std::string shownText(const std::string& output) {
  std::string shown;
  for (std::size_t i = 0; i < output.size(); ++i) {
    if (output[i] != '\x1b') {
      shown += output[i];
    } else if (i + 1 < output.size() && output[i + 1] == '[') {
      for (i += 2; i < output.size() && (output[i] < 0x40 || output[i] > 0x7E); ++i) {
      }
    } else if (i + 1 < output.size() && (output[i + 1] == '(' || output[i + 1] == ')')) {
      i += 2;
    } else {
      ++i;
    }
  }
  return shown;
}

// The language and the character set as the locale names them, also where
// that locale is not installed (a bare machine has only C and C.UTF-8), and
// LANGUAGE in the C locale. Before the title covers it the empty store is
// blank, never a screen of '?', in every locale.
TEST(TerminalLocales, LanguageAndGlyphsAsTheLocaleNamesThem) {
  SKIP_WITHOUT_TMUX();
  const struct {
    const char* name;
    PaneSetup setup;
    bool english;
    bool utf8;
  } cases[] = {
      {"LANG unset, LANGUAGE=en", {.locale = "", .language = "en", .env = "LANG="}, true, false},
      {"LANG=en_GB.UTF-8, not installed", {.locale = "", .env = "LANG=en_GB.UTF-8"}, true, true},
      {"LANG=de_DE.UTF-8, not installed", {.locale = "", .env = "LANG=de_DE.UTF-8"}, false, true},
      {"LC_ALL=C", {.locale = "C"}, false, false},
      {"LANG=C.UTF-8", {.locale = "", .env = "LANG=C.UTF-8"}, false, true},
  };
  // Each case on its own: a failed one does not hide the others.
  const auto check = [](const auto& c) {
    PaneSetup setup = c.setup;
    setup.record = true;
    TmuxSession pane(kGame + " --minute 60 --seed 1 --mono", setup);
    const std::string key = c.english ? "Press any key" : "Wcisnij dowolny klawisz";
    ASSERT_TRUE(pane.waitForText(key)) << pane.capture();
    const std::string output = pane.output();
    const std::string start =
        shownText(output.substr(0, output.find(c.english ? "ENJOY" : "ZYCZE")));
    EXPECT_EQ(start.find('?'), std::string::npos) << "a '?' before the title";
    pane.keys("x");
    ASSERT_TRUE(pane.waitForText(c.english ? "Next arrival" : "Najblizszy przyjazd"))
        << pane.capture();
    const std::string board = pane.capture();
    const bool beyondAscii =
        std::any_of(board.begin(), board.end(), [](char ch) { return (ch & 0x80) != 0; });
    EXPECT_EQ(beyondAscii, c.utf8) << board;
    pane.keys("C-c");
    EXPECT_EQ(pane.exitStatus(), 130);
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    check(c);
  }
}

// A language beyond ASCII, from a catalogue beside a copy of the game: its
// texts arrive in CP437, one character each, and show as their own glyphs.
// Each translation here is exactly as long as its field in CP437 and one
// longer in UTF-8, so counting bytes would bring the Polish back.
TEST(TerminalCatalogue, TextsBeyondAsciiArriveInCp437) {
  SKIP_WITHOUT_TMUX();
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("tramdesk-fr-" + std::to_string(getpid()));
  fs::create_directories(dir / "locale" / "fr" / "LC_MESSAGES");
  fs::copy_file(kGame, dir / "tramdesk");
  std::ofstream(dir / "fr.po")
      << "msgid \"\"\n"
         "msgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n"
         "msgid \"Odjazdy:\"\nmsgstr \"D\u00e9parts:\"\n"
         "msgid \"Woz techniczny:\"\nmsgstr \"V\u00e9hicule tech.:\"\n"
         "msgid \"Nie wpuszczono zadnego tramwaju: nie ma czego oceniac.\"\n"
         "msgstr \"Aucun tramway admis : rien \u00e0 \u00e9valuer.\"\n";
  ASSERT_EQ(std::system(("msgfmt -o " + (dir / "locale/fr/LC_MESSAGES/tramdesk.mo").string() + " " +
                         (dir / "fr.po").string())
                            .c_str()),
            0);
  {
    TmuxSession pane((dir / "tramdesk").string() + " --minute 60 --seed 1", {.language = "fr"});
    ASSERT_TRUE(pane.waitForText("Wcisnij dowolny klawisz")) << pane.capture();
    pane.keys("x");
    ASSERT_TRUE(pane.waitForText("\u00e9parts:")) << pane.capture();
    const SgrScreen s(pane.capture(true));
    EXPECT_EQ(s.text(31, 18, 15), "V\u00e9hicule tech.:");
    EXPECT_EQ(s.text(61, 18, 8), "D\u00e9parts:");
    EXPECT_EQ(s.text(1, 18, 20), "Najblizszy przyjazd:") << "a text the catalogue lacks";
    // What is printed after the game is in the locale's own character set.
    pane.keys("q");
    ASSERT_TRUE(pane.waitForText("Nacisnij dowolny klawisz")) << pane.capture();
    pane.keys("x");
    EXPECT_EQ(pane.exitStatus(), 0);
    EXPECT_TRUE(pane.waitForPrinted("Aucun tramway admis : rien \u00e0 \u00e9valuer.\n"))
        << pane.capture();
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace tramdesk

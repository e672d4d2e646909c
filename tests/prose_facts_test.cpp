// The numbers the help pages, --help, the manual page and the README state,
// against the tables the game plays by. Each sentence is written here with
// its numbers taken from the tables, so a changed minute, offset or rating
// row names the sentence of each text that now says otherwise.
#include <gtest/gtest.h>

#include <cstddef>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "line/board.h"
#include "line/line_state.h"
#include "line/movement_table.h"
#include "line/seeded_random.h"
#include "line/shift_result.h"
#include "platform/options.h"
#include "scripted_device.h"
#include "shift/help.h"
#include "timetable/timetables.h"
#include "tutorial/lessons.h"

namespace tramdesk {
namespace {

// A file that cannot be opened fails the test here but does not stop it. The text comes back
// empty, so each sentence looked for in it is then reported as well.
std::string fileText(const std::string& path) {
  std::ifstream in(path);
  EXPECT_TRUE(in) << path;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Prose wraps anywhere: every run of blanks and line ends as one blank.
std::string flowed(const std::string& text) {
  // A blank is dropped when the last character kept is already a blank, so "at \n\tonce" becomes
  // "at once". A run at the very start still leaves one blank. The sentences to be found must
  // therefore have single blanks between words.
  std::string out;
  for (char c : text) {
    const bool blank = c == ' ' || c == '\n' || c == '\t';
    if (blank && !out.empty() && out.back() == ' ') continue;
    out += blank ? ' ' : c;
  }
  return out;
}

// The help pages as shown, in Polish, one line per row.
std::string helpPages() {
  // Rows are kept apart by line ends and not flowed, so a sentence for the help must stand whole
  // within one row, with the row's own spacing.
  std::string text;
  for (int page = 1; page <= kHelpPages; ++page) {
    // A new screen for each page, so that no row of the page before can be read as part of this
    // one.
    TextScreen screen;
    drawHelpPage(screen, page);
    for (int row = 1; row <= kScreenRows; ++row)
      text += screen.textAt(1, row, kScreenColumns) + "\n";
  }
  return text;
}

// Every line the lessons write, in Polish, each lesson set up on a day's line.
std::string lessonTexts() {
  // Nothing is played here: the screen, the device and the keyboard are only there because a Game
  // needs them. The fixed seed makes each run start from the same random sequence.
  TextScreen screen;
  ScriptedDevice device;
  Keyboard keyboard(screen, device);
  SeededRandom random(5);
  Game game{LineState{}, screen, keyboard, random};
  setUpLine(game);
  // Set after setUpLine, so this clock holds whatever that call did to it.
  game.state.clock = kPlayStartClock;
  std::string text;
  for (const Lesson& lesson : lessons()) {
    // All lessons share one state, so each is set up on what the one before left. It must come
    // before the steps, whose texts and hints are worked out from the state given to them. The
    // steps are not carried out, so all texts of a lesson see the line as its setUp arranged it.
    lesson.setUp(game.state);
    for (const LessonStep& step : lesson.steps) {
      for (const std::string& line : step.text(game.state)) text += line + "\n";
      text += step.hint(game.state) + "\n";
    }
  }
  return text;
}

// Digits only, with no grouping, so a thousand is looked for as 1000 and not as 1,000.
std::string number(long n) {
  return std::to_string(n);
}

// Zero to twelve have words, 0 giving "no" and 12 "twelve"; 13 or a negative number falls back to
// digits.
std::string inWords(long n) {
  constexpr const char* kWords[] = {"no",    "one",   "two",  "three", "four",   "five",  "six",
                                    "seven", "eight", "nine", "ten",   "eleven", "twelve"};
  return n >= 0 && n < static_cast<long>(std::size(kWords)) ? kWords[n] : number(n);
}

// Reads only the first five characters, two codes with one character between them, so "HZ-RM
// paired" finds the same row as "HZ-RM". Codes that name no movement fail the test, and the WP to
// WZ row stands in so that there is still a row to refer to.
const MovementRow& leg(std::string_view codes) {
  const std::optional<MovementKind> kind = findMovementKind(codes.substr(0, 2), codes.substr(3, 2));
  EXPECT_TRUE(kind.has_value()) << codes;
  return movementRow(kind.value_or(MovementKind::kWpToWz));
}

// Rows of the rating table from 1; the points over a whole day that give it.
long lowestPoints(int row) {
  // The rule is P > T/k, so a P equal to the quotient does not reach the row. With T = 100, k = 3
  // gives 33 + 1 = 34, and k = 4, which divides evenly, gives 25 + 1 = 26.
  return static_cast<long>(kFullDayMinutes / kRatingRows[row - 1].divisor) + 1;
}

// One fact of the tables, as a sentence states it.
std::string fact(const std::string& name) {
  // The fixed names and the prefixed ones are tried first; whatever is left is taken for a leg. A
  // misspelt name is thus usually reported by leg as unknown codes, and only a good leg with an
  // unknown ending gets to the failure at the bottom.
  if (name == "window") return number(kAdmissionWindow);
  if (name == "room") return number(MovementList::kCapacity);
  if (name == "room in words") return inWords(MovementList::kCapacity);
  if (name == "day") return number(kFullDayMinutes);
  if (name == "exit") return number(kExitAfterEntry);
  // Both offsets count from the entry time, so their difference is the time from the loop to the
  // exit.
  if (name == "exit after loop") return number(kExitAfterEntry - kLoopAfterEntry);
  // Rows are numbered from 1 in the sentences and from 0 in the table: "k 3" reads kRatingRows[2].
  if (name.rfind("k ", 0) == 0) return number(kRatingRows[std::stoi(name.substr(2)) - 1].divisor);
  if (name.rfind("text ", 0) == 0)
    return std::string(kRatingRows[std::stoi(name.substr(5)) - 1].text);
  if (name.rfind("from ", 0) == 0) return number(lowestPoints(std::stoi(name.substr(5))));
  // A row ends one point below where the row before it begins: if "from 2" is 34, "to 3" is 33. It
  // needs a row from 2 up, as the first has none before it.
  if (name.rfind("to ", 0) == 0) return number(lowestPoints(std::stoi(name.substr(3)) - 1) - 1);
  // A leg: "WZ-LM" single, "WZ-LM paired", "WZ-LM coupled", "WZ-LM=LM-WZ" both ways alike.
  const MovementRow& row = leg(name);
  // Five characters are the bare leg; anything longer is told apart by what follows them.
  if (name.size() == 5) return number(row.minutes.single);
  if (name.substr(5) == " paired") return number(row.minutes.paired);
  if (name.substr(5) == " coupled") return number(row.minutes.coupled);
  if (name[5] == '=') {
    // The part after the equals sign is a leg of its own. If the two directions differ, the result
    // is a text such as "<7 one way, 8 back>", which no prose contains, so the sentence fails and
    // its message shows both figures.
    const MovementRow& back = leg(name.substr(6));
    return row.minutes.single == back.minutes.single
               ? number(row.minutes.single)
               : "<" + number(row.minutes.single) + " one way, " + number(back.minutes.single) +
                     " back>";
  }
  ADD_FAILURE() << "no such fact: " << name;
  return "";
}

// The sentence with each {name} replaced by the fact of that name.
std::string written(std::string_view sentence) {
  std::string out;
  for (std::size_t i = 0; i < sentence.size(); ++i) {
    if (sentence[i] != '{') {
      out += sentence[i];
      continue;
    }
    // Each opening brace needs its closing one, and a sentence cannot hold a brace of its own.
    // Moving i to the closing brace lets the loop go on just after it.
    const std::size_t end = sentence.find('}', i);
    out += fact(std::string(sentence.substr(i + 1, end - i - 1)));
    i = end;
  }
  return out;
}

// The values serve as indexes into texts and kNames in the test below, so all three must keep the
// same order; a new text needs an entry in each.
enum class Text { kAnswer, kHelp, kEnglishHelp, kOptionsHelp, kManual, kReadme, kLessons };

struct Sentence {
  Text text;
  const char* words;
};

// The search is literal, so punctuation and case count. In each sentence more words follow a
// number, so 3 is not found in a text that says 30. The help and en.po are searched unflowed,
// which is why some sentences begin with a blank and none may run over a line end there. The
// manual is searched as roff source, hence the \(lq and \& in its rating rows.
constexpr Sentence kSentences[] = {
    // The answer to an admission asked for too early.
    {Text::kAnswer, "Jest zbyt wczesnie - ponad {window} minut"},
    // The help's pages, in Polish and in the English catalogue.
    {Text::kHelp,
     " WP-WZ {WP-WZ}, WZ-LM {WZ-LM=LM-WZ}, LM-RM {LM-RM=RM-LM}, RM-HZ {RM-HZ}, HZ-RM {HZ-RM}, "
     "do petli {HZ-HP}, z petli {HP-HZ}, WZ-WT {WZ-WT};"},
    {Text::kHelp, "HZ-RM sam {HZ-RM}, para {HZ-RM paired}, sprzegnieta {HZ-RM coupled}."},
    {Text::kHelp, "wpusc nastepny tramwaj (do {window} min. przed czasem)"},
    {Text::kHelp, " Naraz do {room} ruchow."},
    {Text::kHelp, "przyjazdu do WT pozniej niz {exit after loop} min. po tym czasie"},
    {Text::kHelp, "(caly dzien T = {day})"},
    {Text::kHelp,
     " P > T/{k 1} zwolnienie, P > T/{k 2} warunkowo, P > T/{k 3} srednio, "
     "P > T/{k 4} dobrze,"},
    {Text::kHelp, " P > T/{k 5} bardzo dobrze, inaczej swietnie."},
    {Text::kEnglishHelp,
     " WP-WZ {WP-WZ}, WZ-LM {WZ-LM=LM-WZ}, LM-RM {LM-RM=RM-LM}, RM-HZ {RM-HZ}, HZ-RM {HZ-RM}, "
     "into loop {HZ-HP}, out {HP-HZ}, WZ-WT {WZ-WT};"},
    {Text::kEnglishHelp, "HZ-RM: alone {HZ-RM}, paired {HZ-RM paired}, coupled {HZ-RM coupled}."},
    {Text::kEnglishHelp, "admit the next tram (up to {window} min. early)"},
    {Text::kEnglishHelp, " Up to {room} at once."},
    {Text::kEnglishHelp, "it reaches WT later than {exit after loop} min. after that time"},
    {Text::kEnglishHelp, "(whole day T = {day})"},
    {Text::kEnglishHelp,
     " P > T/{k 1} dismissed, P > T/{k 2} probation, P > T/{k 3} average, "
     "P > T/{k 4} good,"},
    {Text::kEnglishHelp, " P > T/{k 5} very good, otherwise excellent."},
    // --help.
    {Text::kOptionsHelp, "admit the next tram (up to {window} minutes before it is due)"},
    {Text::kOptionsHelp, "later than {exit after loop} minutes after that time plus its delay"},
    {Text::kOptionsHelp,
     "over T/{k 1} dismissal, over T/{k 2} probation, over T/{k 3} average, "
     "over T/{k 4} good, over T/{k 5} very good, otherwise excellent. "
     "A full shift has T = {day}."},
    // The manual page.
    {Text::kManual,
     "WP to WZ {WP-WZ} (an early tram arrives {WP-WZ} minutes after it was due), WZ to LM and "
     "back {WZ-LM=LM-WZ}, LM to RM and back {LM-RM=RM-LM}, RM to HZ {RM-HZ} and back {HZ-RM}, "
     "HZ into the loop {HZ-HP}, out of the loop {HP-HZ}, WZ to WT {WZ-WT}."},
    {Text::kManual,
     "there a single tram takes {HZ-RM} minutes, a paired pair {HZ-RM paired} and "
     "a coupled pair {HZ-RM coupled}."},
    {Text::kManual, "At most {room in words} trams and couplings can be under way at once."},
    {Text::kManual, "more than {window} minutes before the tram is due"},
    {Text::kManual, "{exit after loop} minutes after its loop time ({exit} after its entry time)"},
    {Text::kManual, "(a full shift has {day})"},
    {Text::kManual, "T /{k 1} .RB \\(lq \"{text 1}\\&\""},
    {Text::kManual, "T /{k 2} .RB \\(lq \"{text 2}\\&\""},
    {Text::kManual, "T /{k 3} .RB \\(lq \"{text 3}\\&\""},
    {Text::kManual, "T /{k 4} .RB \\(lq \"{text 4}\\&\""},
    {Text::kManual, "T /{k 5} .RB \\(lq \"{text 5}\\&\""},
    // The README.
    {Text::kReadme, "admit a tram up to {window} minutes before it is due"},
    {Text::kReadme,
     "WP to WZ {WP-WZ}, WZ to LM and back {WZ-LM=LM-WZ}, LM to RM and back {LM-RM=RM-LM}, RM to "
     "HZ {RM-HZ} and back {HZ-RM}, into the loop {HZ-HP}, out of it {HP-HZ}, WZ to WT {WZ-WT}."},
    {Text::kReadme,
     "there a single tram takes {HZ-RM} minutes, a paired pair {HZ-RM paired} and "
     "a coupled pair {HZ-RM coupled}."},
    {Text::kReadme, "At most {room in words} movements"},
    {Text::kReadme, "more than {window} minutes before the tram is due"},
    {Text::kReadme, "This section takes {LM-RM} minutes."},
    {Text::kReadme, "**Enter** ({RM-HZ} minutes)."},
    {Text::kReadme, "**Enter** ({HZ-RM} minutes this way)."},
    {Text::kReadme,
     "later than {exit after loop} minutes after that loop time ({exit} after its "
     "entry time)"},
    {Text::kReadme, "a whole day is {day} minutes."},
    {Text::kReadme, "| P > T/{k 1} | `{text 1}` (you are dismissed) | {from 1} or more |"},
    {Text::kReadme, "| P > T/{k 2} | `{text 2}` (try again, on probation) | {from 2} to {to 2} |"},
    {Text::kReadme, "| P > T/{k 3} | `{text 3}` (average) | {from 3} to {to 3} |"},
    {Text::kReadme, "| P > T/{k 4} | `{text 4}` (good) | {from 4} to {to 4} |"},
    {Text::kReadme, "| P > T/{k 5} | `{text 5}` (very good) | {from 5} to {to 5} |"},
    {Text::kReadme, "| otherwise | `{text 6}` (excellent) | {to 6} or fewer |"},
    // The lessons of --tutorial, which compose their figures from the tables.
    {Text::kLessons, "Wjazd trwa {WP-WZ} min.; mozna do {window} min. przed czasem."},
    {Text::kLessons, "WZ LM {WZ-LM} min., LM RM {LM-RM} min., RM HZ {RM-HZ} min."},
    {Text::kLessons, "HZ HP ({HZ-HP} min.)"},
    {Text::kLessons, "HP HZ ({HP-HZ} min.)"},
    {Text::kLessons, "WZ WT ({WZ-WT} min.)"},
    {Text::kLessons, "RM HZ zajmie {RM-HZ coupled} min., para jechalaby {RM-HZ paired} min."},
    {Text::kLessons, "GT HP ({GT-HP} min.)"},
    {Text::kLessons, "HP GT ({HP-GT} min.); z HZ wjezdza sie tam HZ GT ({HZ-GT} min.)"},
};

TEST(Prose, EveryNumberStatedIsTheTables) {
  // In the order of Text. Only the texts whose lines may wrap inside a sentence are flowed.
  const std::string texts[] = {
      std::string(kTooEarlyMessage),
      helpPages(),
      fileText(std::string(TRAMDESK_PO_DIR) + "/en.po"),
      flowed(helpText()),
      flowed(fileText(TRAMDESK_MANUAL)),
      flowed(fileText(std::string(TRAMDESK_SOURCE_DIR) + "/README.md")),
      lessonTexts(),
  };
  constexpr const char* kNames[] = {"the admission's answer",
                                    "the help",
                                    "the English help (po/en.po)",
                                    "--help",
                                    "the manual page",
                                    "the README",
                                    "the lessons"};
  for (const Sentence& s : kSentences) {
    const int i = static_cast<int>(s.text);
    const std::string sentence = written(s.words);
    // One place that says it is enough; a second mention needs a sentence with its own wording to
    // be checked. Failures do not stop the loop, so one run lists all the sentences a changed
    // table has made stale.
    EXPECT_NE(texts[i].find(sentence), std::string::npos)
        << kNames[i] << " should say, by the tables:\n  " << sentence << "\n(" << s.words << ")";
  }
}

// "A paired pair takes a minute longer over a single track than a single
// tram, and a coupled pair as long, except from HZ to RM", as every text says.
TEST(Prose, APairTakesAMinuteLongerSaveFromHzToRm) {
  for (const MovementRow& row : kMovementRows) {
    // HZ to RM is left out because its three times follow no such rule; the sentences above state
    // each of them.
    if (!row.opposing || !row.sourceTrack || row.kind == MovementKind::kHzToRm) continue;
    SCOPED_TRACE(std::string(row.from) + "-" + std::string(row.to));
    // A leg of 6 minutes for a single tram must have 7 for a paired pair and 6 for a coupled one.
    EXPECT_EQ(row.minutes.paired, row.minutes.single + 1);
    EXPECT_EQ(row.minutes.coupled, row.minutes.single);
  }
}

}  // namespace
}  // namespace tramdesk

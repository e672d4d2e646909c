// The ten lessons, in the order a first shift meets their commands. A
// lesson's set-up clears the line and places its trams; the day's timetables,
// the clock and the indices go on from the lesson before, so the rules of the
// line stay those of a shift. Where a lesson turns on a time (the loop's
// departure, a waiting tram), the clock is brought up to it, never back.
#include "tutorial/lessons.h"

#include <algorithm>
#include <set>

#include "commands/routes.h"
#include "console/texts.h"
#include "line/board.h"
#include "line/minute_of_day.h"
#include "line/movement_table.h"
#include "line/paths.h"
#include "line/timetable_records.h"
#include "timetable/entry.h"

namespace tramdesk {
namespace {

using K = MovementKind;

const MovementRow& row(K kind) {
  return movementRow(kind);
}

// "WZ LM": the command that makes the movement.
std::string command(K kind) {
  return std::string(row(kind).from) + " " + std::string(row(kind).to);
}

// The time for a tram moving alone. Paired and coupled trams have times of their own in the same
// row, which a lesson reads directly.
long minutes(K kind) {
  return row(kind).minutes.single;
}

// The command of a through move that starts as `first`: its place, and the
// place its next leg reaches.
std::string throughCommand(K first) {
  // Only for a row that has a next leg: next.kind is dereferenced without a test, so callers pick
  // such a row or skip the others first.
  return std::string(row(first).from) + " " + std::string(row(*row(first).next.kind).to);
}

// The second leg counts with next.minutes, its time within a through move, and not with the time
// of that movement when started by its own command.
long throughMinutes(K first) {
  return row(first).minutes.single + row(first).next.minutes;
}

// The marker code at a place, as typed: "LM NP".
std::string markerCommand(std::string_view place, std::string_view code) {
  return std::string(place) + " " + std::string(code);
}

// The tram of the day's timetable entry `n` (1-based) as it stands on
// track P after WZ: its run and the ">" it got there.
RunText outbound(const LineState& s, int n) {
  // n runs from 1 to kTramsPerDay; 0 would read before the array. In the built timetable entry 1
  // is run 27/2, so the cell gets "27/2>".
  return RunText(s.entryTimetable[static_cast<std::size_t>(n - 1)].run.str() + ">");
}

// The same run on its way back from the loop.
RunText inbound(const LineState& s, int n) {
  // Entry 1 gives "<27/2". The mark goes in front here, and the checks for a turned tram look at
  // that first character.
  return RunText("<" + s.entryTimetable[static_cast<std::size_t>(n - 1)].run.str());
}

void freshLine(LineState& s) {
  clearLine(s);
}

// Comparing as int lets a minute reached by subtraction be below zero without wrapping round to a
// large clock value; the clock then simply stays.
void clockAtLeast(LineState& s, int minute) {
  s.clock = static_cast<std::uint16_t>(std::max<int>(s.clock, minute));
}

// The next departure on the board: the loop timetable's entry to be judged next.
int nextDeparture(const LineState& s) {
  // loopIndex is 1-based and must be at least 1. An index past the last departure is held at the
  // last one, so the read stays inside the array.
  return s.loopTimetable[std::min<std::size_t>(s.loopIndex, kTramsPerDay) - 1];
}

// A lesson that leaves the loop at the board's time needs a departure at
// least `lead` minutes ahead: those the lessons before have let pass are
// passed over, as if their trams had gone, and the clock brought up to it.
void departureAhead(LineState& s, int lead) {
  while (s.loopIndex < kTramsPerDay && nextDeparture(s) < s.clock + lead) ++s.loopIndex;
  // With the clock at 300, a lead of 3 and departures at 287 and 303, 287 is passed over and 303
  // kept, since 303 is not below 303. The clock then stands exactly the lead before the departure.
  // The search stops at the day's last departure; if that is nearer than the lead, the clock stays
  // as it is.
  clockAtLeast(s, nextDeparture(s) - lead);
}

// Step checks join this to a test of place, so that a step is not reached while a movement is
// still in the table.
bool still(const LineState& s) {
  return s.movements.count() == 0;
}

bool holds(const LineState& s, Cell c) {
  return !s.isBlank(c);
}

StepState reachedIf(bool done) {
  return done ? StepState::kReached : StepState::kPending;
}

// A departure from the loop charged since the step began, if any.
const Charge* departureCharge(const LineState& now, const LineState& start) {
  // start is the state as the step began, so the length of its log marks where the new charges
  // begin. This holds as long as charges are only added at the end.
  const auto& charges = now.chargeLog.charges;
  for (std::size_t i = start.chargeLog.charges.size(); i < charges.size(); ++i) {
    if (charges[i].cause == ChargeCause::kEarlyDeparture ||
        charges[i].cause == ChargeCause::kLateDeparture) {
      // The pointer leads into now's own log and must not be kept beyond that state or past a
      // change to its charges. With several departure charges the first one is returned.
      return &charges[i];
    }
  }
  return nullptr;
}

// The minutes the panels' lesson leaves the player to read before the departure.
constexpr int kLeadToDeparture = 3;

// A lesson is a title, a flag, a set-up and its steps. A step gives its task lines, a further text
// and a check comparing the present state with the one at its start; a step that can be missed
// adds a text saying why. The functions capture nothing and read the state they are handed, so
// times and runs in the texts are those of the moment they are called.
std::vector<Lesson> buildLessons() {
  std::vector<Lesson> all;

  all.push_back({
      N_("Wpuszczenie tramwaju"),
      false,
      [](LineState& s) {
        freshLine(s);
        // The text says that the next tram is waiting, so the clock must have reached its due
        // time. If an earlier lesson has gone past it, the clock keeps its later value.
        clockAtLeast(s, dueTime(s));
      },
      {{[](const LineState& s) {
          // Places, minutes and the admission window come from the movement table and the
          // constants, so the text follows when a rule changes.
          return std::vector<std::string>{
              translateFormat(
                  "Przed WZ, na torze wjazdowym WP, czeka tramwaj %s. Wpusc go na tor P w WZ:",
                  {nextEntry(s).run.str()}),
              translateFormat(
                  "Spacja, %s Enter, %s Enter. Wjazd trwa %d min.; mozna do %d min. przed czasem.",
                  {row(K::kWpToWz).from, row(K::kWpToWz).to, minutes(K::kWpToWz),
                   static_cast<long>(kAdmissionWindow)}),
          };
        },
        [](const LineState&) {
          return translateFormat(
              "Najpierw miejsce, skad tramwaj rusza (%s), potem to, dokad jedzie (%s).",
              {row(K::kWpToWz).from, row(K::kWpToWz).to});
        },
        [](const LineState& now, const LineState& start) {
          // The entry index goes on from lesson to lesson, so only a change since the step began
          // shows that a tram was let in. The second test waits until its ride is over.
          return reachedIf(now.entryIndex != start.entryIndex && still(now));
        }}},
  });

  all.push_back({
      N_("Miejsce po miejscu do HZ"),
      false,
      [](LineState& s) {
        freshLine(s);
        // The tram is put where letting it in would have left it, on track P with the ">" mark, so
        // this lesson does not depend on how the one before ended.
        s.cell(Cell::kWzP1) = outbound(s, 1);
      },
      {{[](const LineState&) {
          return std::vector<std::string>{
              translateFormat(
                  "Dolny tor P prowadzi do petli. Przeprowadz tramwaj do %s, miejsce po miejscu:",
                  {row(K::kRmToHz).to}),
              translateFormat(
                  "%s %d min., %s %d min., %s %d min. Tor zolty jest wolny, czerwony zajety.",
                  {command(K::kWzToLm), minutes(K::kWzToLm), command(K::kLmToRm),
                   minutes(K::kLmToRm), command(K::kRmToHz), minutes(K::kRmToHz)}),
          };
        },
        [](const LineState&) {
          return translate(
              "Polecenie zaczyna sie tam, gdzie tramwaj stoi; nastepne, gdy dojedzie.");
        },
        [](const LineState& now, const LineState&) {
          // Only the end of the way is tested. Any commands that bring a tram to the front of
          // track P in HZ complete the step, in as many moves as the player likes.
          return reachedIf(holds(now, row(K::kRmToHz).destinationTrack->front) && still(now));
        }}},
  });

  all.push_back({
      N_("Do petli i z powrotem"),
      false,
      [](LineState& s) {
        freshLine(s);
        s.cell(Cell::kHzP1) = outbound(s, 1);
        // In the loop at the departure on the board, so that turning at once is on time.
        departureAhead(s, static_cast<int>(minutes(K::kHzToHp)));
      },
      {{[](const LineState&) {
          return std::vector<std::string>{
              translateFormat("Petla HP zawraca tramwaje. Wprowadz tramwaj do petli: %s (%d min.).",
                              {command(K::kHzToHp), minutes(K::kHzToHp)}),
              translate("W petli miesci sie jeden tramwaj."),
          };
        },
        [](const LineState&) {
          return translateFormat("Do petli wjezdza sie z %s, z dolnego toru P.",
                                 {row(K::kHzToHp).from});
        },
        [](const LineState& now, const LineState&) {
          // The loop is a single cell, so its row is read through destinationCell, while moves to
          // a place with tracks use destinationTrack. Both are dereferenced untested, so a check
          // must use the one its row fills.
          return reachedIf(holds(now, *row(K::kHzToHp).destinationCell) && still(now));
        }},
       {[](const LineState&) {
          return std::vector<std::string>{
              translateFormat("Teraz wyprowadz go na gorny tor T: %s (%d min.).",
                              {command(K::kHpToHz), minutes(K::kHpToHz)}),
              translate(
                  "Wyjezdzajac z petli tramwaj dostaje znak < przed numerem i wraca torem T."),
          };
        },
        [](const LineState&) {
          return translateFormat("Z petli wyjezdza sie poleceniem od miejsca %s.",
                                 {row(K::kHpToHz).from});
        },
        [](const LineState& now, const LineState&) {
          const RunText& t = now.cell(row(K::kHpToHz).destinationTrack->front);
          // The empty test must come first, as front() on an empty view is undefined. The "<"
          // shows that the tram has been through the loop; an outbound one such as "27/2>" in that
          // cell would not do.
          return reachedIf(!t.empty() && t.view().front() == '<' && still(now));
        }}},
  });

  all.push_back({
      N_("Z linii na WT"),
      false,
      [](LineState& s) {
        freshLine(s);
        // The cell comes from the movement's own source track, so the tram stands where the
        // command taught here will look for it.
        s.cell(row(K::kWzToWt).sourceTrack->front) = inbound(s, 1);
      },
      {{[](const LineState&) {
          return std::vector<std::string>{
              translateFormat(
                  "Tramwaj wrocil torem T do WZ. Wyslij go z linii na tor %s: %s (%d min.).",
                  {row(K::kWzToWt).to, command(K::kWzToWt), minutes(K::kWzToWt)}),
              translate("Przyjazd do WT liczy sie wedlug rozkladu: spoznienie kosztuje punkty."),
          };
        },
        [](const LineState&) {
          return translateFormat("Z linii wyjezdza sie tylko z %s, gornym torem T: %s.",
                                 {row(K::kWzToWt).from, command(K::kWzToWt)});
        },
        [](const LineState& now, const LineState&) {
          // The set-up places one tram, so a count of zero means it has left. The technical car is
          // not counted and cannot hold the step open, but any other tram in a cell does.
          return reachedIf(tramsOnTheLine(now) == 0 && still(now));
        }}},
  });

  all.push_back({
      N_("Para: laczenie i rozlaczanie"),
      false,
      [](LineState& s) {
        freshLine(s);
        // Entries 1 and 2 give two different runs, 27/2 and 27/3, one in each cell of the track,
        // as a pair needs both.
        s.cell(kLmTrackP.front) = outbound(s, 1);
        s.cell(kLmTrackP.back) = outbound(s, 2);
      },
      {{[](const LineState&) {
          return std::vector<std::string>{
              translateFormat(
                  "W LM na torze P stoja dwa tramwaje. Polacz je w pare: %s; para jedzie razem.",
                  {markerCommand("LM", "NP")}),
              translateFormat("Pare tworzy NP na torze P (w: %s), NT na torze T (w: %s).",
                              {placesOffering("NP"), placesOffering("NT")}),
          };
        },
        [](const LineState&) {
          return translate("Po kodzie miejsca idzie kod pary: najpierw LM, potem NP.");
        },
        [](const LineState& now, const LineState&) {
          // Pairing is read from the marker of track P in LM alone, without asking whether
          // movements are over.
          return reachedIf(now.marker(Marker::kLmP) == PairState::kPaired);
        }},
       {[](const LineState&) {
          return std::vector<std::string>{
              translateFormat(
                  "Romb miedzy nimi to para. Rozlacz ja: %s; przedni tramwaj pojedzie sam.",
                  {markerCommand("LM", "UP")}),
              translateFormat("Rozlacza UP na torze P (w: %s), UT na torze T (w: %s).",
                              {placesOffering("UP"), placesOffering("UT")}),
          };
        },
        [](const LineState&) {
          return translateFormat("Rozlaczenie tez idzie po kodzie miejsca: %s.",
                                 {markerCommand("LM", "UP")});
        },
        [](const LineState& now, const LineState&) {
          // The step begins with the pair made in the step before. A single marker alone says
          // nothing about the trams, so both cells must still be held: they have to be parted
          // while standing in LM.
          return reachedIf(now.marker(Marker::kLmP) == PairState::kSingle &&
                           holds(now, kLmTrackP.front) && holds(now, kLmTrackP.back));
        }}},
  });

  all.push_back({
      N_("Sprzeganie"),
      false,
      [](LineState& s) {
        freshLine(s);
        s.cell(kRmTrackP.front) = outbound(s, 1);
        s.cell(kRmTrackP.back) = outbound(s, 2);
      },
      {{[](const LineState&) {
          return std::vector<std::string>{
              translateFormat(
                  "Sprzegnij dwa tramwaje w RM: %s. Trwa to %d min.: dziala od nastepnej minuty,",
                  {std::string(row(K::kRmCoupleP).from) + " " + std::string(row(K::kRmCoupleP).to),
                   minutes(K::kRmCoupleP)}),
              translateFormat("a do tego czasu oba stoja na swoim torze. CP jest w: %s, CT w: %s.",
                              {placesOffering("CP"), placesOffering("CT")}),
          };
        },
        [](const LineState&) {
          return translateFormat(
              "Sprzega sie dwa tramwaje stojace razem: %s.",
              {std::string(row(K::kRmCoupleP).from) + " " + std::string(row(K::kRmCoupleP).to)});
        },
        [](const LineState& now, const LineState&) {
          // Coupling is a row of the movement table and takes time, so giving the command is not
          // enough: the step stays pending until the marker reads coupled. A mere pair does not
          // count.
          return reachedIf(now.marker(Marker::kRmP) == PairState::kCoupled);
        }},
       {[](const LineState&) {
          // Both times are read from the row itself, because minutes() would give the time of a
          // single tram.
          return std::vector<std::string>{
              translateFormat(
                  "Sprzegniete jada szybciej: %s zajmie %d min., para jechalaby %d min.",
                  {command(K::kRmToHz), static_cast<long>(row(K::kRmToHz).minutes.coupled),
                   static_cast<long>(row(K::kRmToHz).minutes.paired)}),
              translate("Wyslij je dalej razem."),
          };
        },
        [](const LineState&) {
          return translateFormat("Sprzegniete jada jednym poleceniem: %s.", {command(K::kRmToHz)});
        },
        [](const LineState& now, const LineState&) {
          const Track& to = *row(K::kRmToHz).destinationTrack;
          // Both cells of the destination must be held. One tram sent on alone would fill only the
          // front and leave the step pending.
          return reachedIf(holds(now, to.front) && holds(now, to.back) && still(now));
        }}},
  });

  all.push_back({
      N_("Przejazd bez zatrzymania"),
      false,
      [](LineState& s) {
        freshLine(s);
        s.cell(kWzTrackP.front) = outbound(s, 1);
      },
      {{[](const LineState&) {
          return std::vector<std::string>{
              translateFormat(
                  "Przejazd: %s jedzie przez %s i tam nie staje. Zajmuje %d min.,",
                  {throughCommand(K::kWzToLm), row(K::kWzToLm).to, throughMinutes(K::kWzToLm)}),
              translateFormat(
                  "a z postojem w %s byloby %d min. Wyslij tramwaj jednym poleceniem.",
                  {row(K::kWzToLm).to, minutes(K::kWzToLm) + minutes(*row(K::kWzToLm).next.kind)}),
          };
        },
        [](const LineState&) {
          std::string all;
          for (const MovementRow& r : kMovementRows) {
            // Rows without a next leg must be skipped before throughCommand, which dereferences
            // next.kind.
            if (!r.next.kind) continue;
            all += (all.empty() ? "" : ", ") + throughCommand(r.kind);
          }
          return translateFormat("Przejazdy to: %s.", {all});
        },
        [](const LineState& now, const LineState& start) {
          // The place to reach is the end of the second leg, so the row of the next movement is
          // looked up, not that of the first.
          const Cell at = movementRow(*row(K::kWzToLm).next.kind).destinationTrack->front;
          if (!holds(now, at) || !still(now)) return StepState::kPending;
          // A through ride and two separate moves end in the same cell, so the clock has to tell
          // them apart. Minutes are counted from the start of the step: exactly the through time
          // still passes, one minute more is a miss.
          return now.clock - start.clock <= throughMinutes(K::kWzToLm) ? StepState::kReached
                                                                       : StepState::kMissed;
        },
        [](const LineState&, const LineState&) {
          return translateFormat(
              "Tramwaj stanal po drodze w %s. Jeszcze raz, jednym poleceniem: %s.",
              {row(K::kWzToLm).to, throughCommand(K::kWzToLm)});
        }}},
  });

  all.push_back({
      N_("Woz techniczny i tor postojowy"),
      false,
      [](LineState& s) { freshLine(s); },
      {{[](const LineState&) {
          // The set-up only clears the line and places nothing itself, so this text relies on
          // clearing to leave the technical car on GT.
          return std::vector<std::string>{
              translateFormat(
                  "Woz techniczny %s stoi na torze postojowym GT: tylko on tam wjezdza.",
                  {kTechnicalCar}),
              translateFormat("Wprowadz go do petli: %s (%d min.).",
                              {command(K::kGtToHp), minutes(K::kGtToHp)}),
          };
        },
        [](const LineState&) {
          return translateFormat("Woz rusza z toru postojowego: %s.", {command(K::kGtToHp)});
        },
        [](const LineState& now, const LineState&) {
          // A held cell is not enough here: an ordinary tram in the loop would fill it too, so the
          // text in the cell must be that of the technical car.
          return reachedIf(isTechnicalCar(now.cell(*row(K::kGtToHp).destinationCell)) &&
                           still(now));
        }},
       {[](const LineState&) {
          // The set-up belongs to the lesson, not to the step, so this step takes up the car in
          // the loop where the check before it found it.
          return std::vector<std::string>{
              translateFormat("I z powrotem: %s (%d min.); z HZ wjezdza sie tam %s (%d min.).",
                              {command(K::kHpToGt), minutes(K::kHpToGt), command(K::kHzToGt),
                               minutes(K::kHzToGt)}),
              translate("Panel Woz techniczny pod torami mowi, gdzie woz jest."),
          };
        },
        [](const LineState&) {
          return translateFormat("Z petli na tor postojowy: %s.", {command(K::kHpToGt)});
        },
        [](const LineState& now, const LineState&) {
          return reachedIf(isTechnicalCar(now.cell(*row(K::kHpToGt).destinationCell)) &&
                           still(now));
        }}},
  });

  all.push_back({
      N_("Panele i tablica odjazdow"),
      true,
      [](LineState& s) {
        freshLine(s);
        // The tram waits in the loop with its outbound mark, as it gets the "<" only on leaving.
        // The check below can therefore tell that it has left.
        s.cell(*row(K::kHpToHz).sourceCell) = outbound(s, 1);
        departureAhead(s, kLeadToDeparture);
      },
      {{[](const LineState& s) {
          // The time is looked up in the state passed in, the same departure that the set-up has
          // just brought the clock up to.
          return std::vector<std::string>{
              translateFormat(
                  "Tablica Odjazdy, po prawej, mowi, kiedy tramwaj ma wyjechac z petli: o %s.",
                  {minuteText(nextDeparture(s))}),
              translateFormat(
                  "Wyprowadz go (%s) o tej godzinie, nie wczesniej ani pozniej. Zegar idzie.",
                  {command(K::kHpToHz)}),
          };
        },
        [](const LineState& s) {
          return translateFormat("Poczekaj, az zegar u gory pokaze %s, i wtedy: %s.",
                                 {minuteText(nextDeparture(s)), command(K::kHpToHz)});
        },
        [](const LineState& now, const LineState& start) {
          // The charge must be tested first: a tram that left too early or too late also ends up
          // in HZ with its "<", and the test of place would call that reached.
          if (departureCharge(now, start) != nullptr) return StepState::kMissed;
          const RunText& t = now.cell(row(K::kHpToHz).destinationTrack->front);
          return reachedIf(!t.empty() && t.view().front() == '<' && still(now));
        },
        [](const LineState& now, const LineState& start) {
          // The charge is dereferenced untested, so this may be called only with the two states
          // for which the check has just returned a miss; that result implies a charge.
          const Charge& c = *departureCharge(now, start);
          return translateFormat(
              "Wyjechal o %s, a tablica mowila %s: %d pkt. Jeszcze raz.",
              {minuteText(c.actual), minuteText(c.scheduled), static_cast<long>(c.points)});
        }}},
  });

  all.push_back({
      N_("Punkty karne"),
      false,
      [](LineState& s) {
        freshLine(s);
        // A tram due at 266 puts the clock at 269 or later, so it is at least 3 minutes late and
        // the delay in the text is never negative.
        clockAtLeast(s, dueTime(s) + 3);
      },
      {{[](const LineState& s) {
          return std::vector<std::string>{
              translateFormat(
                  "Tramwaj %s mial wjechac o %s i czeka %d min.: kazda minuta to punkt karny.",
                  {nextEntry(s).run.str(), minuteText(dueTime(s)),
                   static_cast<long>(s.clock - dueTime(s))}),
              translateFormat(
                  "Wpusc go (%s). Kara jest tez za zly odjazd z petli i spoznienie do WT.",
                  {command(K::kWpToWz)}),
          };
        },
        [](const LineState&) {
          return translateFormat("Wpuszcza sie tak jak w pierwszej lekcji: %s.",
                                 {command(K::kWpToWz)});
        },
        [](const LineState& now, const LineState& start) {
          // As in the first lesson, the changed entry index shows that a tram was let in; here the
          // points must also stand above zero once its ride is over.
          return reachedIf(now.entryIndex != start.entryIndex && now.penaltyPoints > 0 &&
                           still(now));
        }}},
  });

  return all;
}

}  // namespace

// The list is built on the first call and kept to the end of the program, so references to it and
// its lessons stay valid. Step texts are translated when asked for, not when the list is built.
const std::vector<Lesson>& lessons() {
  static const std::vector<Lesson> all = buildLessons();
  return all;
}

int tramsOnTheLine(const LineState& state) {
  return static_cast<int>(
      std::count_if(state.cells.begin(), state.cells.end(),
                    [](const RunText& t) { return t != kBlankCell && !isTechnicalCar(t); }));
}

// Gives the codes parted by spaces, or an empty string when no place has a route for the code. The
// lessons put it into their texts, so the places named agree with the routes the commands know.
std::string placesOffering(std::string_view code) {
  std::string places;
  // Several rows can start from the same place; without this set it would be listed once for each
  // of them.
  std::set<std::string_view> seen;
  // The places a command starts from, in the movement table's order.
  for (const MovementRow& r : kMovementRows) {
    // The place is marked as seen before its route is looked up, so a place without one is also
    // asked about only once.
    if (!seen.insert(r.from).second || findRoute(r.from, code) == nullptr) continue;
    places += (places.empty() ? "" : " ") + std::string(r.from);
  }
  return places;
}

}  // namespace tramdesk

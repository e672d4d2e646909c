// The bot's model of the line follows the game's rules at the level the
// dispatcher sees them: which track a move needs, when the far end or the
// middle of a single track is free again, how many trams a track can take,
// and how the loop and the exit charge points.
#include "dispatch_plan.h"

#include <algorithm>
#include <cstdlib>

namespace tramdesk::bot {
namespace {

constexpr int kNoSection = -1;
constexpr int kLoopTimeAfterEntry = 21;
constexpr int kExitTimeAfterEntry = 38;
constexpr int kEarliestAdmission = 10;  // minutes before the tram is due
constexpr int kEntryMinutes = 2;        // from WP to WZ once the tram is due

// One leg of the road: what the dispatcher types for it, its minutes for a
// single tram, its single-track section, and the minutes of the next leg when
// a through move takes the two together (0: no through move worth making).
struct LegRow {
  const char* place;
  const char* code;
  std::uint8_t minutes;
  std::int8_t section;
  std::uint8_t throughMinutes;
};

// Indexed by leg; the up and the down leg of a section add up to 9.
constexpr LegRow kLegRows[kLegs] = {
    {"WP", "WZ", 0, kNoSection, 0},  // admission: minutes follow from the due time
    {"WZ", "LM", 2, 0, 6},          {"LM", "RM", 7, 1, 3},          {"RM", "HZ", 4, 2, 0},
    {"HZ", "HP", 2, kNoSection, 0}, {"HP", "HZ", 3, kNoSection, 0}, {"HZ", "RM", 2, 2, 6},
    {"RM", "LM", 7, 1, 0},  // through to WZ would take a minute longer than two moves
    {"LM", "WZ", 2, 0, 0},          {"WZ", "WT", 2, kNoSection, 0},
};

constexpr int oppositeLeg(int leg) {
  return kLegs - 1 - leg;
}
constexpr bool isSectionLeg(int leg) {
  return kLegRows[leg].section != kNoSection;
}
constexpr bool isUpLeg(int leg) {
  return leg < kLoopDepartureLeg;
}

int loopTimeOf(const Tram& t) {
  return t.sched + kLoopTimeAfterEntry;
}
int dueOf(const Tram& t) {
  return t.sched + t.delay;
}

}  // namespace

std::string Command::place() const {
  return kLegRows[leg].place;
}

std::string Command::second() const {
  return kind == kThrough ? kLegRows[leg + 1].code : kLegRows[leg].code;
}

std::string clockText(int minute) {
  std::string minutes = std::to_string(minute % 60);
  return std::to_string(minute / 60) + (minutes.size() < 2 ? ".0" : ".") + minutes;
}

int loopPoints(int t, int loopTime, int rd) {
  const int d = t - loopTime;
  return d <= 0 ? -d : std::abs(d - rd);
}

Plan::Plan() {
  for (auto& s : standing) s = {-1, -1};
}

void Plan::charge(int p, const char* where, int tram) {
  if (p <= 0) return;
  points += p;
  if (journal != nullptr) {
    journal->push_back(clockText(clock) + " " + std::to_string(p) + " points " + where +
                       " for the tram due at " + clockText(trams[tram].sched));
  }
}

int Plan::stopOf(int tram) const {
  if (tram >= admitted) return kAtWp;
  for (int s = 0; s < kStops; ++s) {
    for (int i = 0; i < standingCount[s]; ++i) {
      if (standing[s][i] == tram) return s;
    }
  }
  for (const Move& m : moves) {
    if (m.tram == tram) return -1 - m.leg;
  }
  return kGone;
}

int Plan::countAt(int stop) const {
  int n = standingCount[stop];
  for (const Move& m : moves) n += m.leg + 1 == stop;
  return n;
}

// The far end stays taken until arrival; the middle is free for the other
// way once one minute is left.
bool Plan::sectionFree(int leg) const {
  for (const Move& m : moves) {
    if (m.leg == leg) return false;
    if (m.leg == oppositeLeg(leg) && m.left > 1) return false;
  }
  return true;
}

void Plan::push(int stop, int tram) {
  standing[stop][standingCount[stop]++] = tram;
}

int Plan::pop(int stop) {
  const int tram = standing[stop][0];
  standing[stop][0] = standing[stop][1];
  standing[stop][1] = -1;
  --standingCount[stop];
  return tram;
}

// A move onto a section stops trams that would have gone on into it from the
// other side.
void Plan::cancelThrough(int leg) {
  for (Move& m : moves) {
    if (m.leg == oppositeLeg(leg) - 1) m.through = false;
  }
}

bool Plan::allows(const Command& c) const {
  if (static_cast<int>(moves.size()) >= kMaxMoves) return false;
  const int leg = c.leg;
  if (leg == kAdmitLeg) {
    return c.kind == Command::kMove && admitted < static_cast<int>(trams.size()) &&
           clock >= dueOf(trams[admitted]) - kEarliestAdmission && hasRoom(kAtWzP);
  }
  if (frontAt(leg) < 0) return false;
  if (c.kind == Command::kThrough) {
    return throughMoves && kLegRows[leg].throughMinutes > 0 && sectionFree(leg) &&
           sectionFree(leg + 1) && countAt(leg + 1) == 0 && hasRoom(leg + 2);
  }
  if (isSectionLeg(leg)) return sectionFree(leg) && hasRoom(leg + 1);
  switch (leg) {
    case 4:
      for (const Move& m : moves) {
        if (m.leg == 4) return false;
      }
      return countAt(kAtHp) == 0;
    case kLoopDepartureLeg:
      for (const Move& m : moves) {
        if (m.leg == kLoopDepartureLeg && m.left > 1) return false;
      }
      return hasRoom(kAtHzT);
    default:  // the exit tests nothing
      return true;
  }
}

void Plan::apply(const Command& c) {
  const int leg = c.leg;
  if (leg == kAdmitLeg) {
    Tram& t = trams[admitted];
    const int due = dueOf(t);
    int minutes = kEntryMinutes;
    int carried = t.delay;
    if (clock <= due) {
      minutes = due - clock + kEntryMinutes;
    } else {
      charge(clock - due, "at the entry", admitted);
      carried = clock - t.sched;
    }
    t.rd = std::max(0, carried);
    moves.push_back(
        {admitted, static_cast<std::uint8_t>(leg), static_cast<std::uint8_t>(minutes), false});
    ++admitted;
    return;
  }
  const int tram = pop(leg);
  if (leg == kLoopDepartureLeg) {
    Tram& t = trams[tram];
    charge(loopPoints(clock, loopTimeOf(t), t.rd), "at the loop", tram);
    if (clock > loopTimeOf(t)) t.rd = clock - loopTimeOf(t);
    t.exitBy = t.sched + kExitTimeAfterEntry + t.rd;
  }
  const bool through = c.kind == Command::kThrough;
  moves.push_back({tram, static_cast<std::uint8_t>(leg), kLegRows[leg].minutes, through});
  if (isSectionLeg(leg)) cancelThrough(leg);
  if (through) cancelThrough(leg + 1);
}

void Plan::step() {
  ++clock;
  for (std::size_t i = 0; i < moves.size();) {
    Move& m = moves[i];
    if (--m.left > 0) {
      ++i;
      continue;
    }
    if (m.leg == kExitLeg) {
      charge(clock - trams[m.tram].exitBy, "at the exit", m.tram);
    } else if (m.through) {
      // Goes straight on as the next leg, without counting this minute twice.
      m.left = kLegRows[m.leg].throughMinutes;
      ++m.leg;
      m.through = false;
      ++i;
      continue;
    } else {
      push(m.leg + 1, m.tram);
    }
    moves.erase(moves.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

int Plan::departureFor(int tram, int readyAt) const {
  const Tram& t = trams[tram];
  const int loop = loopTimeOf(t);
  if (readyAt <= loop) return loop;
  // Leaving later than the timetable but sooner than the tram's own delay
  // counts as early: wait for the delay to run out.
  if (readyAt <= loop + t.rd) return loop + t.rd;
  return readyAt;
}

std::array<int, kLegs + 1> Plan::freeRun(int tram) const {
  std::array<int, kLegs + 1> at{};
  at.fill(-1);
  int stop = stopOf(tram);
  if (stop == kAtWp) {
    stop = kAtWzP;
    at[stop] = std::max(clock, dueOf(trams[tram])) + kEntryMinutes;
  } else if (stop < 0) {
    const int leg = -1 - stop;
    for (const Move& m : moves) {
      if (m.tram != tram) continue;
      stop = leg + 1;
      at[stop] = clock + m.left;
      if (m.through) {
        at[stop + 1] = at[stop] + kLegRows[leg].throughMinutes;
        ++stop;
      }
    }
  } else {
    at[stop] = clock;
  }
  for (; stop < kGone; ++stop) {
    const int leave = stop == kAtHp ? departureFor(tram, at[stop]) : at[stop];
    at[stop + 1] = leave + kLegRows[stop].minutes;
  }
  return at;
}

int Plan::slackOf(int tram, const std::array<int, kLegs + 1>& run) const {
  const Tram& t = trams[tram];
  int exitBy = t.exitBy;
  if (run[kAtHp] >= 0) {
    // Not yet out of the loop: leaving on time keeps its delay in hand.
    const int leave = departureFor(tram, run[kAtHp]);
    exitBy = leave <= loopTimeOf(t) ? t.sched + kExitTimeAfterEntry + t.rd
                                    : leave - loopTimeOf(t) + t.sched + kExitTimeAfterEntry;
  }
  return exitBy - run[kGone];
}

bool Plan::costsOncoming(int tram, int leg, int startAt, int minutes) const {
  const int other = oppositeLeg(leg);
  const int freeAt = startAt + minutes - 1;
  for (int v = 0; v < tram; ++v) {
    const int stop = stopOf(v);
    // Only trams that have yet to start the other way on this section.
    if (stop == kGone || (stop >= 0 && stop > other) || (stop < 0 && -1 - stop >= other)) continue;
    const auto run = freeRun(v);
    const int wait = freeAt - run[other];
    if (wait > 0 && wait > slackOf(v, run)) return true;
  }
  return false;
}

bool Plan::isWanted(const Command& c) const {
  const int leg = c.leg;
  if (leg == kLoopDepartureLeg) return departureFor(frontAt(leg), clock) == clock;
  if (leg == kAdmitLeg || !isUpLeg(leg) || !isSectionLeg(leg)) return true;
  const int tram = frontAt(leg);
  const int first = kLegRows[leg].minutes;
  if (costsOncoming(tram, leg, clock, first)) return false;
  return c.kind == Command::kMove ||
         !costsOncoming(tram, leg + 1, clock + first, kLegRows[leg].throughMinutes);
}

// Down the line first, nearest the exit first, since trams on their way back
// have a minute in hand at most; then up the line, nearest the loop first.
std::vector<Command> Plan::basePolicy(std::vector<Command>* forcedFirst) {
  static constexpr Command kOrder[] = {
      {Command::kMove, 9},    {Command::kMove, 8}, {Command::kMove, 7},    {Command::kThrough, 6},
      {Command::kMove, 6},    {Command::kMove, 5}, {Command::kMove, 4},    {Command::kMove, 3},
      {Command::kThrough, 2}, {Command::kMove, 2}, {Command::kThrough, 1}, {Command::kMove, 1},
      {Command::kMove, 0},
  };
  std::vector<Command> typed;
  if (forcedFirst != nullptr) {
    for (const Command& c : *forcedFirst) {
      apply(c);
      typed.push_back(c);
    }
  }
  for (bool again = true; again;) {
    again = false;
    for (const Command& c : kOrder) {
      if (allows(c) && isWanted(c)) {
        apply(c);
        typed.push_back(c);
        again = true;
        break;
      }
    }
  }
  return typed;
}

// Points still to come that the trams on the line cannot avoid even with the
// line to themselves.
long Plan::outlook() const {
  long points = 0;
  for (int tram = 0; tram < static_cast<int>(trams.size()); ++tram) {
    const int stop = stopOf(tram);
    if (stop == kGone) continue;
    const Tram& t = trams[tram];
    if (stop == kAtWp) points += std::max(0, clock - dueOf(t));
    const auto run = freeRun(tram);
    if (run[kAtHp] >= 0) {
      points += loopPoints(departureFor(tram, run[kAtHp]), loopTimeOf(t), t.rd);
    } else {
      points += std::max(0, run[kGone] - t.exitBy);
    }
  }
  return points;
}

std::vector<Command> Plan::decide(int horizon) const {
  Plan now = *this;
  now.journal = nullptr;
  Plan base = now;
  std::vector<Command> best = base.basePolicy(nullptr);
  // Commands the base rules hold back: each one is tried out against them.
  std::vector<Command> alternatives;
  for (const Command c :
       {Command{Command::kMove, 5}, Command{Command::kMove, 3}, Command{Command::kThrough, 2},
        Command{Command::kMove, 2}, Command{Command::kThrough, 1}, Command{Command::kMove, 1}}) {
    if (allows(c) && std::find(best.begin(), best.end(), c) == best.end()) {
      alternatives.push_back(c);
    }
  }
  if (alternatives.empty()) return best;

  auto cost = [horizon](Plan p) {
    for (int m = 0; m < horizon; ++m) {
      p.step();
      p.basePolicy(nullptr);
    }
    return p.points + p.outlook();
  };
  long bestCost = cost(base);
  for (const Command& c : alternatives) {
    Plan tried = now;
    std::vector<Command> first{c};
    std::vector<Command> typed = tried.basePolicy(&first);
    const long points = cost(tried);
    if (points < bestCost) {
      bestCost = points;
      best = typed;
    }
  }
  return best;
}

}  // namespace tramdesk::bot

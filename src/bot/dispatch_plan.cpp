// The bot's model of the line follows the game's rules at the level the
// dispatcher sees them: which track a move needs, when the far end or the
// middle of a single track is free again, how many trams a track can take,
// how pairs leave and arrive, and how the loop and the exit charge points.
#include "bot/dispatch_plan.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "line/minute_of_day.h"
#include "line/movement_table.h"

namespace tramdesk::bot {
namespace {

constexpr int kNoSection = -1;
constexpr int kLongestGathering = 2;  // minutes a tram waits for another to pair with

// One leg of the road: what the dispatcher types for it, its minutes for a
// single tram, a paired and a coupled pair, its single-track section, and the
// minutes of the next leg when a through move takes the two together (0: no
// through move worth making).
struct LegRow {
  std::string_view place;
  std::string_view code;
  std::uint8_t minutes;
  std::uint8_t pairedMinutes;
  std::uint8_t coupledMinutes;
  std::int8_t section;
  std::uint8_t throughMinutes;
};

// The movement of each leg, in leg order.
constexpr MovementKind kLegKinds[kLegs] = {
    MovementKind::kWpToWz, MovementKind::kWzToLm, MovementKind::kLmToRm, MovementKind::kRmToHz,
    MovementKind::kHzToHp, MovementKind::kHpToHz, MovementKind::kHzToRm, MovementKind::kRmToLm,
    MovementKind::kLmToWz, MovementKind::kWzToWt,
};

// A through move is worth making where it beats the second leg on its own.
constexpr std::uint8_t throughMinutesOf(const MovementRow& row) {
  if (!row.next.kind) return 0;
  return row.next.minutes < movementRow(*row.next.kind).minutes.single ? row.next.minutes : 0;
}

// The admission's minutes follow from the due time: the leg itself counts none.
constexpr LegRow legRowOf(int leg) {
  const MovementRow& row = movementRow(kLegKinds[leg]);
  const bool admission = leg == kAdmitLeg;
  const std::int8_t section = !row.opposing || admission ? kNoSection
                              : leg < kLoopEntryLeg      ? static_cast<std::int8_t>(leg - 1)
                                                    : static_cast<std::int8_t>(kLegs - 2 - leg);
  return {row.from,
          row.to,
          admission ? std::uint8_t{0} : row.minutes.single,
          admission ? std::uint8_t{0} : row.minutes.paired,
          admission ? std::uint8_t{0} : row.minutes.coupled,
          section,
          throughMinutesOf(row)};
}

constexpr std::array<LegRow, kLegs> legRows() {
  std::array<LegRow, kLegs> rows{};
  for (int leg = 0; leg < kLegs; ++leg) rows[leg] = legRowOf(leg);
  return rows;
}

// Indexed by leg; the up and the down leg of a section add up to 9.
constexpr std::array<LegRow, kLegs> kLegRows = legRows();
constexpr int kEntryMinutes = movementRow(MovementKind::kWpToWz).minutes.single;

constexpr int oppositeLeg(int leg) {
  return kLegs - 1 - leg;
}
constexpr bool isSectionLeg(int leg) {
  return leg >= 0 && leg < kLegs && kLegRows[leg].section != kNoSection;
}
constexpr bool isUpLeg(int leg) {
  return leg < kLoopDepartureLeg;
}
// The stops with two cells and a pair marker.
constexpr bool hasMarker(int stop) {
  return stop != kAtWp && stop != kAtHp && stop < kGone;
}
// Pairs can be formed where a single track follows.
constexpr bool formsPairs(int stop) {
  return hasMarker(stop) && isSectionLeg(stop);
}

int loopTimeOf(const Tram& t) {
  return t.scheduled + kLoopAfterEntry;
}
int dueOf(const Tram& t) {
  return t.scheduled + t.delay;
}

}  // namespace

std::string Command::place() const {
  return std::string(kLegRows[leg].place);
}

std::string Command::second() const {
  // A marker command's leg is the stop it acts at: the track the leg before reaches.
  const auto track = [this] {
    return std::string(movementRow(kLegKinds[leg - 1]).destinationTrack->name);
  };
  switch (kind) {
    case kThrough:
      return std::string(kLegRows[leg + 1].code);
    case kPair:
      return "N" + track();
    case kCouple:
      return "C" + track();
    case kUnpair:
      return "U" + track();
    default:
      return std::string(kLegRows[leg].code);
  }
}

int loopPoints(int t, int loopTime, int carriedDelay) {
  const int d = t - loopTime;
  return d <= 0 ? -d : std::abs(d - carriedDelay);
}

Plan::Plan() {
  for (auto& s : standing) s = {-1, -1};
}

void Plan::charge(int p, const char* where, int tram) {
  if (p <= 0) return;
  points += p;
  if (journal != nullptr) {
    journal->push_back(minuteText(clock) + " " + std::to_string(p) + " points " + where +
                       " for the tram due at " + minuteText(trams[tram].scheduled));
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
    if (m.tram == tram || m.tram2 == tram) return -1 - m.leg;
  }
  return kGone;
}

int Plan::countAt(int stop) const {
  int n = standingCount[stop];
  for (const Move& m : moves) {
    if (m.tram >= 0 && m.leg + 1 == stop) n += m.tram2 >= 0 ? 2 : 1;
  }
  return n;
}

// The far end stays taken until arrival; the middle is free for the other
// way once one minute is left.
bool Plan::sectionFree(int leg) const {
  for (const Move& m : moves) {
    if (m.tram < 0) continue;
    if (m.leg == leg) return false;
    if (m.leg == oppositeLeg(leg) && m.left > 1) return false;
  }
  return true;
}

bool Plan::leavesAsPair(int stop) const {
  return hasMarker(stop) &&
         (marker[stop] == PairState::kPaired || marker[stop] == PairState::kCoupled);
}

int Plan::minutesOf(int leg, bool pair) const {
  if (!pair) return kLegRows[leg].minutes;
  return marker[leg] == PairState::kPaired ? kLegRows[leg].pairedMinutes
                                           : kLegRows[leg].coupledMinutes;
}

// A picture the screen has proved wrong can bring a third tram to a stop;
// it waits there unseen until the next minute's look sets the picture right.
void Plan::push(int stop, int tram) {
  if (standingCount[stop] < 2) standing[stop][standingCount[stop]++] = tram;
}

int Plan::pop(int stop) {
  if (standingCount[stop] == 0) return -1;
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
    if (m.tram >= 0 && m.leg == oppositeLeg(leg) - 1) m.through = false;
  }
}

bool Plan::allows(const Command& c) const {
  const int leg = c.leg;
  const bool full = static_cast<int>(moves.size()) >= kMaxMoves;
  if (c.kind == Command::kPair || c.kind == Command::kCouple || c.kind == Command::kUnpair) {
    // A track being coupled takes no marker command either.
    if (!pairs || !hasMarker(leg) || marker[leg] == PairState::kCoupling) return false;
    // Only what changes something: a pair made of two single trams, or split.
    if (c.kind == Command::kUnpair)
      return marker[leg] != PairState::kSingle && standingCount[leg] == 2;
    if (!formsPairs(leg) || (c.kind == Command::kCouple && full)) return false;
    return marker[leg] == PairState::kSingle && standingCount[leg] == 2;
  }
  if (full) return false;
  if (leg == kAdmitLeg) {
    return c.kind == Command::kMove && admitted < static_cast<int>(trams.size()) &&
           clock >= dueOf(trams[admitted]) - kAdmissionWindow && hasRoom(kAtWzP, false);
  }
  // Nothing leaves a track while its two trams are being coupled.
  if (frontAt(leg) < 0 || marker[leg] == PairState::kCoupling) return false;
  const bool pair = leavesAsPair(leg);
  if (c.kind == Command::kThrough) {
    return throughMoves && kLegRows[leg].throughMinutes > 0 && sectionFree(leg) &&
           sectionFree(leg + 1) && countAt(leg + 1) == 0 && hasRoom(leg + 2, pair);
  }
  if (isSectionLeg(leg)) return sectionFree(leg) && hasRoom(leg + 1, pair);
  switch (leg) {
    case kLoopEntryLeg:
      for (const Move& m : moves) {
        if (m.tram >= 0 && m.leg == kLoopEntryLeg) return false;
      }
      return !pair && countAt(kAtHp) == 0;
    case kLoopDepartureLeg:
      for (const Move& m : moves) {
        if (m.tram >= 0 && m.leg == kLoopDepartureLeg && m.left > 1) return false;
      }
      return hasRoom(kAtHzT, false);
    default:  // the exit tests nothing, but takes single trams only
      return !pair;
  }
}

void Plan::apply(const Command& c) {
  const int leg = c.leg;
  switch (c.kind) {
    case Command::kPair:
      marker[leg] = PairState::kPaired;
      return;
    case Command::kUnpair:
      marker[leg] = PairState::kSingle;
      return;
    case Command::kCouple:
      marker[leg] = PairState::kCoupling;
      moves.push_back({-1, -1, static_cast<std::uint8_t>(leg), 1, PairState::kCoupling, false});
      return;
    default:
      break;
  }
  if (leg == kAdmitLeg) {
    Tram& t = trams[admitted];
    const int due = dueOf(t);
    int minutes = kEntryMinutes;
    int carried = t.delay;
    if (clock <= due) {
      minutes = due - clock + kEntryMinutes;
    } else {
      charge(clock - due, "at the entry", admitted);
      carried = clock - t.scheduled;
    }
    t.carriedDelay = std::max(0, carried);
    moves.push_back({admitted, -1, static_cast<std::uint8_t>(leg),
                     static_cast<std::uint8_t>(minutes), PairState::kSingle, false});
    ++admitted;
    return;
  }
  const bool pair = leavesAsPair(leg);
  const std::uint8_t minutes = static_cast<std::uint8_t>(minutesOf(leg, pair));
  const PairState pairState = pair ? marker[leg] : PairState::kSingle;
  const int tram = pop(leg);
  if (tram < 0) return;  // nobody there after all: the next look will tell
  const int tram2 = pair ? pop(leg) : -1;
  if (pair) marker[leg] = PairState::kSingle;
  if (leg == kLoopDepartureLeg) {
    Tram& t = trams[tram];
    charge(loopPoints(clock, loopTimeOf(t), t.carriedDelay), "at the loop", tram);
    if (clock > loopTimeOf(t)) t.carriedDelay = clock - loopTimeOf(t);
    t.exitBy = t.scheduled + kExitAfterEntry + t.carriedDelay;
  }
  const bool through = c.kind == Command::kThrough;
  moves.push_back({tram, tram2, static_cast<std::uint8_t>(leg), minutes, pairState, through});
  if (isSectionLeg(leg)) cancelThrough(leg);
  if (through) cancelThrough(leg + 1);
}

void Plan::step() {
  ++clock;
  for (std::size_t i = 0; i < moves.size();) {
    Move& m = moves[i];
    if (--m.left > 0) {
      if (m.tram < 0) marker[m.leg] = PairState::kCoupling;
      ++i;
      continue;
    }
    if (m.tram < 0) {
      marker[m.leg] = PairState::kCoupled;
    } else if (m.leg == kExitLeg) {
      charge(clock - trams[m.tram].exitBy, "at the exit", m.tram);
    } else if (m.through) {
      // Goes straight on as the next leg, without counting this minute twice;
      // a pair leaves the marker it passes clear.
      if (m.tram2 >= 0) marker[m.leg + 1] = PairState::kSingle;
      m.left = kLegRows[m.leg].throughMinutes;
      ++m.leg;
      m.through = false;
      ++i;
      continue;
    } else {
      push(m.leg + 1, m.tram);
      if (m.tram2 >= 0) {
        push(m.leg + 1, m.tram2);
        marker[m.leg + 1] = m.pairState;
      }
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
  if (readyAt <= loop + t.carriedDelay) return loop + t.carriedDelay;
  return readyAt;
}

std::array<int, kStops> Plan::freeRun(int tram) const {
  std::array<int, kStops> at{};
  at.fill(-1);
  int stop = stopOf(tram);
  if (stop == kAtWp) {
    stop = kAtWzP;
    at[stop] = std::max(clock, dueOf(trams[tram])) + kEntryMinutes;
  } else if (stop < 0) {
    for (const Move& m : moves) {
      if (m.tram != tram && m.tram2 != tram) continue;
      stop = m.leg + 1;
      at[stop] = clock + m.left;
      if (m.through) {
        at[stop + 1] = at[stop] + kLegRows[m.leg].throughMinutes;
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

int Plan::slackOf(int tram, const std::array<int, kStops>& run) const {
  const Tram& t = trams[tram];
  int exitBy = t.exitBy;
  if (run[kAtHp] >= 0) {
    // Not yet out of the loop: leaving on time keeps its delay in hand.
    const int leave = departureFor(tram, run[kAtHp]);
    exitBy = leave <= loopTimeOf(t) ? t.scheduled + kExitAfterEntry + t.carriedDelay
                                    : leave - loopTimeOf(t) + t.scheduled + kExitAfterEntry;
  }
  return exitBy - run[kGone];
}

// The trams coming the other way take the section one after another, each
// once the one before it has arrived; the points are those they lose against
// having the section to themselves.
Plan::Oncoming Plan::oncoming(int tram, int leg, int startAt, int minutes) const {
  const int other = oppositeLeg(leg);
  const int theirs = kLegRows[other].minutes;
  const int freeAt = startAt + minutes - 1;
  Oncoming o{0, startAt};
  int afterGoing = -theirs;
  int afterYielding = -theirs;
  for (int v = 0; v < tram; ++v) {
    const int stop = stopOf(v);
    // Only trams that have yet to start the other way on this section.
    if (stop == kGone || (stop >= 0 && stop > other) || (stop < 0 && -1 - stop >= other)) continue;
    const auto run = freeRun(v);
    const int ready = run[other];
    const int slack = slackOf(v, run);
    const int going = std::max({ready, freeAt, afterGoing + theirs});
    const int yielding = std::max(ready, afterYielding + theirs);
    o.points += std::max(0, going - ready - slack) - std::max(0, yielding - ready - slack);
    if (yielding < freeAt) o.clearAt = std::max(o.clearAt, yielding + theirs - 1);
    afterGoing = going;
    afterYielding = yielding;
  }
  return o;
}

int Plan::upPoints(int stop, int leg, int startAt) const {
  int at = startAt;
  for (int l = leg; l < kLoopDepartureLeg; ++l) at += kLegRows[l].minutes;
  int points = 0;
  for (int i = 0; i < (leavesAsPair(stop) ? 2 : 1); ++i) {
    const int tram = standing[stop][i];
    if (tram < 0) continue;  // a pair the picture has lost one of
    const Tram& t = trams[tram];
    points += loopPoints(departureFor(tram, at), loopTimeOf(t), t.carriedDelay);
  }
  return points;
}

// An up tram gives way when the trams coming the other way would lose more
// by waiting for it than it loses by waiting for them.
bool Plan::givesWay(int stop, int leg, int startAt, int minutes) const {
  const Oncoming o = oncoming(frontAt(stop), leg, startAt, minutes);
  return o.points > 0 && o.points >= upPoints(stop, leg, o.clearAt) - upPoints(stop, leg, startAt);
}

bool Plan::isWanted(const Command& c) const {
  const int leg = c.leg;
  switch (c.kind) {
    case Command::kPair:
    case Command::kCouple:
      return false;
    case Command::kUnpair:  // only at the loop and the exit, which take single trams
      return leg == kAtHzP || leg == kAtWzT;
    default:
      break;
  }
  if (leg == gathering.stop) return false;
  if (leg == kLoopDepartureLeg) return departureFor(frontAt(leg), clock) == clock;
  if (leg == kAdmitLeg || !isUpLeg(leg) || !isSectionLeg(leg)) return true;
  const int first = minutesOf(leg, leavesAsPair(leg));
  if (givesWay(leg, leg, clock, first)) return false;
  return c.kind == Command::kMove ||
         !givesWay(leg, leg + 1, clock + first, kLegRows[leg].throughMinutes);
}

// Down the line first, nearest the exit first, since trams on their way back
// have a minute in hand at most; then up the line, nearest the loop first.
std::vector<Command> Plan::basePolicy(const Command* first, const Command* held) {
  static constexpr Command kOrder[] = {
      {Command::kUnpair, kAtWzT}, {Command::kMove, 9},        {Command::kMove, 8},
      {Command::kMove, 7},        {Command::kThrough, 6},     {Command::kMove, 6},
      {Command::kMove, 5},        {Command::kUnpair, kAtHzP}, {Command::kMove, 4},
      {Command::kMove, 3},        {Command::kThrough, 2},     {Command::kMove, 2},
      {Command::kThrough, 1},     {Command::kMove, 1},        {Command::kMove, 0},
  };
  std::vector<Command> typed;
  if (first != nullptr) {
    apply(*first);
    typed.push_back(*first);
  }
  for (bool again = true; again;) {
    again = false;
    if (gathering.stop >= 0) {
      const Command c{gathering.kind, static_cast<std::uint8_t>(gathering.stop)};
      if (clock > gathering.until) {
        gathering = {};
      } else if (allows(c)) {
        apply(c);
        typed.push_back(c);
        gathering = {};
      }
    }
    for (const Command& c : kOrder) {
      if (!(held != nullptr && c == *held) && allows(c) && isWanted(c)) {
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
      points += loopPoints(departureFor(tram, run[kAtHp]), loopTimeOf(t), t.carriedDelay);
    } else {
      points += std::max(0, run[kGone] - t.exitBy);
    }
  }
  return points;
}

Decision Plan::decide(int horizon) const {
  Plan now = *this;
  now.journal = nullptr;
  Plan base = now;
  Decision best{base.basePolicy(), base.gathering};
  const std::vector<Command> baseCommands = best.commands;

  // Commands the base rules never give or hold back: each one is tried out
  // against them, and so is each of the base rules' commands held back a
  // minute, and waiting for a tram to pair with.
  std::vector<Command> alternatives;
  for (const Command c :
       {Command{Command::kMove, 5}, Command{Command::kMove, 3}, Command{Command::kThrough, 2},
        Command{Command::kMove, 2}, Command{Command::kThrough, 1}, Command{Command::kMove, 1}}) {
    if (allows(c) && std::find(baseCommands.begin(), baseCommands.end(), c) == baseCommands.end()) {
      alternatives.push_back(c);
    }
  }
  std::vector<Gathering> gatherings;
  for (int stop = 0; stop < kStops; ++stop) {
    if (!formsPairs(stop)) continue;
    const auto kinds = marker[stop] == PairState::kSingle
                           ? std::vector<Command::Kind>{Command::kCouple, Command::kPair}
                           : std::vector<Command::Kind>{Command::kUnpair};
    for (Command::Kind kind : kinds) {
      const Command c{kind, static_cast<std::uint8_t>(stop)};
      if (allows(c)) alternatives.push_back(c);
    }
    const int front = frontAt(stop);
    if (pairs && gathering.stop < 0 && standingCount[stop] == 1 &&
        marker[stop] == PairState::kSingle && front + 1 < static_cast<int>(trams.size())) {
      const int behind = stopOf(front + 1);
      const auto run = freeRun(front + 1);
      if ((behind < 0 ? -1 - behind : behind) < stop && run[stop] <= clock + kLongestGathering) {
        for (Command::Kind kind : {Command::kCouple, Command::kPair}) {
          gatherings.push_back({stop, kind, clock + kLongestGathering + 1});
        }
      }
    }
  }
  if (gathering.stop >= 0) gatherings.push_back({});
  if (alternatives.empty() && baseCommands.empty() && gatherings.empty()) return best;

  auto cost = [horizon](Plan p) {
    for (int m = 0; m < horizon; ++m) {
      p.step();
      p.basePolicy();
    }
    return p.points + p.outlook();
  };
  long bestCost = cost(base);
  auto consider = [&](const Command* first, const Command* held, const Gathering* g) {
    Plan tried = now;
    if (g != nullptr) tried.gathering = *g;
    Decision d{tried.basePolicy(first, held), {}};
    d.gathering = tried.gathering;
    const long points = cost(tried);
    if (points < bestCost) {
      bestCost = points;
      best = d;
    }
  };
  for (const Command& c : alternatives) consider(&c, nullptr, nullptr);
  for (const Command& c : baseCommands) consider(nullptr, &c, nullptr);
  for (const Gathering& g : gatherings) consider(nullptr, nullptr, &g);
  return best;
}

}  // namespace tramdesk::bot

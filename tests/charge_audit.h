// The penalty points of a shift worked out again from what is seen on the
// line, by the rules and apart from the code that charges them: a tram
// admitted after its due time costs the minutes it waited; one leaving the
// loop costs the minutes it left early, or late beyond the delay it brought;
// one reaching WT costs the minutes it is late beyond that delay; the tram
// still due when the shift ends costs the minutes it has waited. The total
// stops at 65535. Each charge the game logs is held to the one expected, the
// total to their sum, and at the end the report's rows to the charges. Free
// of gtest, so the fuzzers use it too.
//
// Nothing here is taken from the game's own tables: the timetables are worked
// out from the day's rules, each incoming delay is held to the rule it is
// drawn by, and every movement's minutes to the time its move takes.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "line/charges.h"
#include "line/line_state.h"
#include "timetable/timetables.h"

namespace tramdesk {

// The day by its rules, written apart from the game's tables.
class DayRules {
 public:
  static const DayRules& day() {
    static const DayRules rules;
    return rules;
  }
  // Entry i, 1-based: its minute at WP, its run, and its minutes at the loop
  // and at WT.
  int entry(int i) const { return entry_[i - 1]; }
  const RunText& run(int i) const { return run_[i - 1]; }
  int loop(int i) const { return entry(i) + kLoopOffset; }
  int exit(int i) const { return entry(i) + kExitOffset; }

  // What is wrong with the incoming delay `next`, drawn for entry `i` after
  // the tram before it came on with `brought` minutes of lateness (none if
  // early): carried over when the lateness reaches within 4 minutes of the
  // gap, 2 to 6 minutes after the time it came; drawn fresh otherwise, 15
  // minutes late to 2 early. The empty text if nothing.
  std::string delayFault(int i, int brought, int next) const {
    const int gap = static_cast<std::uint8_t>(entry(i) - entry(i - 1));
    std::ostringstream fault;
    if (brought > gap - 4) {
      for (int b = 2; b <= 6; ++b) {
        if (next == static_cast<std::int8_t>(brought + b - gap)) return {};
      }
      fault << " entry " << i << " drew " << next << " after " << brought
            << " minutes late with a gap of " << gap << ", not carried over;";
    } else if (next < -2 || next > 15) {
      fault << " entry " << i << " drew " << next << ", no fresh delay;";
    }
    return fault.str();
  }

 private:
  static constexpr int kLoopOffset = 21;
  static constexpr int kExitOffset = 38;

  DayRules() {
    // Blocks of entries, each at one interval from its first tram's time.
    struct Block {
      int first, last, time, interval;
    };
    constexpr Block kBlocks[] = {{1, 3, 266, 16},   {4, 15, 330, 16},   {16, 22, 538, 32},
                                 {23, 38, 746, 16}, {39, 48, 1018, 32}, {49, 49, 1349, 0},
                                 {50, 50, 1410, 0}};
    for (const Block& b : kBlocks) {
      for (int i = b.first; i <= b.last; ++i) entry_[i - 1] = b.time + b.interval * (i - b.first);
    }
    struct Runs {
      const char* run;
      std::vector<int> entries;
    };
    const Runs kRunEntries[] = {
        {"27/1", {7, 15, 19, 24, 32, 39, 43, 47, 50}}, {"27/2", {1, 8, 25, 33}},
        {"27/3", {2, 9, 16, 20, 26, 34, 40, 44, 48}},  {"27/4", {3, 10, 27, 35}},
        {"27/5", {11, 17, 21, 28, 36, 41, 45, 49}},    {"27/6", {4, 12, 29, 37}},
        {"27/7", {5, 13, 18, 22, 30, 38, 42, 46}},     {"27/8", {6, 14, 23, 31}},
    };
    for (const Runs& r : kRunEntries) {
      for (int i : r.entries) run_[i - 1] = RunText(r.run);
    }
  }

  std::array<int, kTramsPerDay> entry_{};
  std::array<RunText, kTramsPerDay> run_{};
};

// The minutes a movement is appended with, by its move and what it carries,
// written apart from the game's table of moves; 0 where the rules give none.
inline int moveMinutes(const Movement& m) {
  struct MoveTime {
    const char* from;
    const char* to;
    int single, paired, joined;
  };
  constexpr MoveTime kMoveTimes[] = {
      {"WZ", "LM", 2, 3, 2}, {"LM", "WZ", 2, 3, 2}, {"LM", "RM", 7, 8, 7}, {"RM", "LM", 7, 8, 7},
      {"RM", "HZ", 4, 5, 4}, {"HZ", "RM", 2, 5, 4}, {"WZ", "WT", 2, 0, 0}, {"HZ", "HP", 2, 0, 0},
      {"HP", "HZ", 3, 0, 0}, {"HZ", "GT", 2, 0, 0}, {"HP", "GT", 1, 0, 0}, {"GT", "HP", 1, 0, 0},
  };
  if (m.pairState == PairState::kCoupling) return m.to == "CP" || m.to == "CT" ? 1 : 0;
  for (const MoveTime& t : kMoveTimes) {
    if (m.from != t.from || m.to != t.to) continue;
    switch (m.pairState) {
      case PairState::kSingle:
        return t.single;
      case PairState::kPaired:
        return t.paired;
      case PairState::kCoupled:
        return t.joined;
      default:
        return 0;
    }
  }
  return 0;
}

// A through movement arriving at its middle place goes on as this leg, with
// these minutes; 0 minutes: it stops there.
struct NextLeg {
  const char* to;
  int minutes;
};
inline NextLeg nextLegOf(const Movement& m) {
  struct Leg {
    const char* from;
    const char* to;
    NextLeg next;
  };
  constexpr Leg kLegs[] = {{"WP", "WZ", {"LM", 2}},
                           {"WZ", "LM", {"RM", 6}},
                           {"LM", "RM", {"HZ", 3}},
                           {"HZ", "RM", {"LM", 6}},
                           {"RM", "LM", {"WZ", 3}}};
  for (const Leg& l : kLegs) {
    if (m.from == l.from && m.to == l.to) return l.next;
  }
  return {"", 0};
}

// The paths of the rules a run of the audit has walked, so that a soak can
// tell what it has covered. Each judgement both charging and not.
enum class Reach {
  kOnTimeAdmission,  // admitted by its due time: no points
  kLateAdmission,    // admitted after it: points
  kEarlyDeparture,   // left the loop before its time
  kOnTimeDeparture,  // in its minute
  kLateCovered,      // late by no more than the delay it brought: no points
  kLateUnderDelay,   // less late than that delay: charged as early
  kLateDeparture,    // later than that delay: points
  kOnTimeExit,       // at WT by its time
  kLateExitCovered,  // after it, within the delay it brought
  kLateExit,         // beyond that delay: points
  kNoneWaiting,      // the shift ended with no tram waiting past its due time
  kLeftWaiting,      // ended with one: points
  kCeiling,          // a charge ran into the most points the total holds
  kListFullRefused,  // a command refused with nine movements under way
  kCouplingRefused,  // a move refused while its track was being coupled
};
inline constexpr int kReaches = static_cast<int>(Reach::kCouplingRefused) + 1;
inline constexpr std::string_view kReachNames[kReaches] = {
    "an admission on time",
    "a late admission",
    "an early departure",
    "an on-time departure",
    "a late departure covered by its delay",
    "a late departure less late than its delay",
    "a departure later than its delay",
    "an exit on time",
    "a late exit covered by its delay",
    "an exit later than its delay",
    "an end with no tram waiting",
    "an end with a tram left waiting",
    "the ceiling of points",
    "a full list refused",
    "a coupling under way refused",
};
using Reached = std::array<long, kReaches>;

class ChargeAudit {
 public:
  // The first look at the line, once play has begun.
  void arm(const LineState& state, std::ostringstream& fault) {
    total_ = state.penaltyPoints;
    const DayRules& day = DayRules::day();
    for (int i = 1; i <= kTramsPerDay; ++i) {
      const EntryRecord& e = state.entryTimetable[i - 1];
      if (e.run != day.run(i) || e.time != day.entry(i) ||
          state.loopTimetable[i - 1] != day.loop(i) || state.exitTimetable[i - 1] != day.exit(i)) {
        fault << " timetable entry " << i << " is " << e.run.str() << " at " << e.time << ", "
              << state.loopTimetable[i - 1] << ", " << state.exitTimetable[i - 1] << ", not "
              << day.run(i).str() << " at " << day.entry(i) << ", " << day.loop(i) << ", "
              << day.exit(i) << ";";
        break;
      }
    }
    // The first tram comes on time.
    if (state.entryIndex == 1 && state.incomingDelay != 0) {
      fault << " the first tram is drawn " << +state.incomingDelay << " minutes late;";
    }
    remember(state);
  }

  // What happened since the last look: commands at the clock it showed,
  // then at most one minute step. `fault` gets what is wrong.
  void check(const LineState& state, bool stepped, std::ostringstream& fault) {
    const std::size_t from = expected_.size();
    admitMinutes_ = 0;
    if (state.entryIndex == entered_ + 1) {
      admitted(state, fault);
    } else if (state.entryIndex != entered_) {
      fault << " the entry index went from " << +entered_ << " to " << +state.entryIndex << ";";
      entered_ = state.entryIndex;
    }
    // A departure is judged at the first minute step after its command.
    const std::vector<Departure> departures = newDepartures(state, stepped);
    if (stepped) {
      minuteStep(state, departures);
    } else {
      pending_.insert(pending_.end(), departures.begin(), departures.end());
    }
    compare(state, from, false, fault);
    checkRunTimes(state, stepped, fault);
    remember(state);
  }

  // Once the shift is over: the tram still due, and the whole log and report.
  std::string finish(const LineState& state, std::string_view report) {
    std::ostringstream fault;
    const std::size_t from = expected_.size();
    if (started_ && entered_ <= kTramsPerDay && state.clock > due(state)) {
      const DayRules& day = DayRules::day();
      reach(Reach::kLeftWaiting);
      charge({.clock = state.clock,
              .cause = ChargeCause::kLeftWaiting,
              .run = day.run(entered_),
              .entry = entered_,
              .tram = entered_,
              .scheduled = static_cast<std::uint16_t>(day.entry(entered_)),
              .actual = state.clock,
              .points = static_cast<std::uint32_t>(state.clock - due(state)),
              .total = 0});
    } else if (started_) {
      reach(Reach::kNoneWaiting);
    }
    compare(state, from, true, fault);
    if (state.chargeLog.charges != expected_) fault << " the charge log is not the one expected;";
    checkReport(report, fault);
    return fault.str();
  }

  // The charges expected so far.
  const std::vector<Charge>& expected() const { return expected_; }
  // How often each path of the rules was walked.
  const Reached& reached() const { return reached_; }
  void reach(Reach path) { ++reached_[static_cast<int>(path)]; }

 private:
  struct Departure {
    RunText run;
    std::uint16_t clock;  // of the command
    int order;            // its place in the list at the next minute step
  };

  struct Passage {
    RunText run;
    std::uint8_t minutesLeft;
  };

  static constexpr std::uint16_t kMostPoints = 65535;

  // When the tram due next may come on, as the panel announces it.
  int due(const LineState& state) const {
    return DayRules::day().entry(entered_) + state.incomingDelay;
  }

  void admitted(const LineState& state, std::ostringstream& fault) {
    const DayRules& day = DayRules::day();
    const RunText& run = day.run(entered_);
    const int scheduled = day.entry(entered_);
    const int due = scheduled + incomingDelay_;
    const int late = clock_ - due;
    // However early it comes on, the tram reaches WZ two minutes after it is due.
    admitMinutes_ = late > 0 ? 2 : 2 - late;
    if (late > 0) {
      reach(Reach::kLateAdmission);
      charge({.clock = clock_,
              .cause = ChargeCause::kLateAdmission,
              .run = run,
              .entry = entered_,
              .tram = entered_,
              .scheduled = static_cast<std::uint16_t>(scheduled),
              .actual = clock_,
              .points = static_cast<std::uint32_t>(late),
              .total = 0});
    } else {
      reach(Reach::kOnTimeAdmission);
    }
    // The run brings the lateness it came on with, none if it was early.
    const auto brought = std::max<std::int8_t>(
        static_cast<std::int8_t>(late > 0 ? clock_ - scheduled : incomingDelay_), 0);
    if (const int n = runNumber(run); n != 0) {
      brought_[n - 1] = brought;
      admittedAs_[n - 1] = entered_;
    }
    started_ = true;
    ++entered_;
    if (entered_ <= kTramsPerDay) fault << day.delayFault(entered_, brought, state.incomingDelay);
  }

  // The minutes of every movement: one appended has the time its move takes;
  // at a minute step each goes down by one, and one that arrives ends or, if
  // it goes through, goes on as its next leg with that leg's minutes.
  void checkRunTimes(const LineState& state, bool stepped, std::ostringstream& fault) {
    const MovementList& now = state.movements;
    int j = 1;
    for (int i = 1; i <= lastMovements_.count(); ++i) {
      const Movement& was = lastMovements_.at(i);
      const int left = stepped ? was.minutesLeft - 1 : was.minutesLeft;
      if (left <= 0) {
        // Gone, or gone on, which its through flag shows unless a command
        // given just before the step cancelled it.
        const NextLeg next = nextLegOf(was);
        if (j <= now.count() && was.through && next.minutes != 0) {
          const Movement& m = now.at(j);
          // A tram from WP has its ">" at WZ.
          const bool same = m.run == was.run ||
                            (was.from == "WP" && m.run.str() == (was.run.str() + ">").substr(0, 5));
          if (m.from == was.to && m.to == next.to && same) {
            if (m.minutesLeft != next.minutes) {
              fault << " " << was.from.str() << "-" << was.to.str() << " \"" << was.run.str()
                    << "\" went on with " << +m.minutesLeft << " minutes, not " << next.minutes
                    << ";";
            }
            ++j;
          }
        }
        continue;
      }
      if (j > now.count() || now.at(j).from != was.from || now.at(j).to != was.to ||
          now.at(j).run != was.run || now.at(j).minutesLeft != left) {
        fault << " movement " << i << " " << was.from.str() << "-" << was.to.str() << " with "
              << +was.minutesLeft << " minutes is not there with " << left << ";";
        return;
      }
      ++j;
    }
    // The rest were appended since; a command given as the minute ran out
    // has had the step too.
    for (; j <= now.count(); ++j) {
      const Movement& m = now.at(j);
      const int takes = m.from == "WP" ? admitMinutes_ : moveMinutes(m);
      if (takes == 0 || m.minutesLeft != takes - (stepped ? 1 : 0)) {
        fault << " " << m.from.str() << "-" << m.to.str() << " \"" << m.run.str()
              << "\" set off with " << +m.minutesLeft << " minutes"
              << (stepped ? " after a step" : "") << ", not " << takes << ";";
      }
    }
  }

  // Trams that set off from the loop since the last look: movements HP-HZ
  // that were not under way then.
  std::vector<Departure> newDepartures(const LineState& state, bool stepped) {
    std::vector<Passage> before = leaving_;
    std::vector<Departure> found;
    for (int i = 1; i <= state.movements.count(); ++i) {
      const Movement& m = state.movements.at(i);
      if (m.from != "HP" || m.to != "HZ") continue;
      const auto known = std::find_if(before.begin(), before.end(), [&](const Passage& p) {
        return p.run == m.run && p.minutesLeft == m.minutesLeft + (stepped ? 1 : 0);
      });
      if (known != before.end()) {
        before.erase(known);
      } else {
        found.push_back({m.run, clock_, movementsBefore_ + i});
      }
    }
    return found;
  }

  // The step judges every departure made before it and every tram that
  // reached WT in it, in the order of the list.
  void minuteStep(const LineState& state, const std::vector<Departure>& departures) {
    struct Judged {
      int order;
      bool exit;
      RunText run;
      std::uint16_t clock;
    };
    std::vector<Judged> judged;
    for (const Departure& d : pending_) judged.push_back({d.order, false, d.run, d.clock});
    for (const Departure& d : departures) judged.push_back({d.order, false, d.run, d.clock});
    pending_.clear();
    std::vector<Passage> now;
    for (int i = 1; i <= state.movements.count(); ++i) {
      const Movement& m = state.movements.at(i);
      if (m.from == "WZ" && m.to == "WT") now.push_back({m.run, m.minutesLeft});
    }
    for (std::size_t k = 0; k < exiting_.size(); ++k) {
      const Passage& p = exiting_[k];
      const auto goesOn = std::find_if(now.begin(), now.end(), [&](const Passage& q) {
        return q.run == p.run && q.minutesLeft + 1 == p.minutesLeft;
      });
      if (goesOn != now.end()) {
        now.erase(goesOn);
      } else {
        judged.push_back({exitOrder_[k], true, p.run, state.clock});
      }
    }
    std::stable_sort(judged.begin(), judged.end(),
                     [](const Judged& a, const Judged& b) { return a.order < b.order; });
    for (const Judged& j : judged) {
      if (j.exit) {
        reachedExit(state, j.run);
      } else {
        leftLoop(state, j.run, j.clock);
      }
    }
  }

  // The tram a run names: the one last admitted as that run.
  void nameTram(const RunText& run, Charge& c) const {
    c.run = run;
    if (const int n = turnedRunNumber(run); n != 0 && admittedAs_[n - 1] != 0) {
      c.tram = admittedAs_[n - 1];
      c.run = DayRules::day().run(c.tram);
    }
  }

  void leftLoop(const LineState& state, const RunText& run, std::uint16_t left) {
    if (run == kTechnicalCar) return;
    const std::uint8_t entry = loopEntry_++;
    const auto scheduled = static_cast<std::uint16_t>(DayRules::day().loop(entry));
    int d = left - scheduled;
    const int late = d;
    if (const int n = turnedRunNumber(run); n != 0 && d > 0) {
      d -= brought_[n - 1];
      brought_[n - 1] = static_cast<std::int8_t>(late);
    }
    reach(late < 0    ? Reach::kEarlyDeparture
          : late == 0 ? Reach::kOnTimeDeparture
          : d < 0     ? Reach::kLateUnderDelay
          : d == 0    ? Reach::kLateCovered
                      : Reach::kLateDeparture);
    if (d == 0) return;
    Charge c{.clock = state.clock,
             .cause = d < 0 ? ChargeCause::kEarlyDeparture : ChargeCause::kLateDeparture,
             .run = run,
             .entry = entry,
             .tram = 0,
             .scheduled = scheduled,
             .actual = left,
             .points = static_cast<std::uint32_t>(d < 0 ? -d : d),
             .total = 0};
    nameTram(run, c);
    charge(c);
  }

  void reachedExit(const LineState& state, const RunText& run) {
    if (run == kTechnicalCar) return;
    const std::uint8_t entry = exitEntry_++;
    const auto scheduled = static_cast<std::uint16_t>(DayRules::day().exit(entry));
    int d = state.clock - scheduled;
    const int late = d;
    if (const int n = turnedRunNumber(run); n != 0) d -= brought_[n - 1];
    reach(late <= 0 ? Reach::kOnTimeExit : d <= 0 ? Reach::kLateExitCovered : Reach::kLateExit);
    if (d <= 0) return;
    Charge c{.clock = state.clock,
             .cause = ChargeCause::kLateExit,
             .run = run,
             .entry = entry,
             .tram = 0,
             .scheduled = scheduled,
             .actual = state.clock,
             .points = static_cast<std::uint32_t>(d),
             .total = 0};
    nameTram(run, c);
    charge(c);
  }

  void charge(Charge c) {
    if (total_ + c.points > kMostPoints) reach(Reach::kCeiling);
    total_ = static_cast<std::uint16_t>(std::min<unsigned long>(kMostPoints, total_ + c.points));
    c.total = total_;
    expected_.push_back(c);
  }

  static std::string describe(const Charge& c) {
    std::ostringstream text;
    text << "{" << c.clock << " " << static_cast<int>(c.cause) << " " << c.run.str() << " entry "
         << +c.entry << " tram " << +c.tram << " " << c.scheduled << "-" << c.actual << " "
         << c.points << " pt total " << c.total << "}";
    return text.str();
  }

  // The charges logged since the last look against those expected. The
  // tram left waiting is charged as the shift ends, after the last look at
  // the line: until `finish` it is passed over.
  void compare(const LineState& state, std::size_t from, bool finishing,
               std::ostringstream& fault) {
    const std::vector<Charge>& logged = state.chargeLog.charges;
    std::vector<Charge> got(
        logged.begin() + static_cast<std::ptrdiff_t>(std::min(seen_, logged.size())), logged.end());
    const std::vector<Charge> want(expected_.begin() + static_cast<std::ptrdiff_t>(from),
                                   expected_.end());
    const bool waitingAtEnd = !finishing && got.size() == want.size() + 1 &&
                              got.back().cause == ChargeCause::kLeftWaiting;
    if (waitingAtEnd) got.pop_back();
    if (got != want) {
      fault << " charged";
      for (const Charge& c : got) fault << " " << describe(c);
      fault << " where the rules charge";
      for (const Charge& c : want) fault << " " << describe(c);
      fault << ";";
    }
    seen_ += got.size();
    if (!waitingAtEnd && state.penaltyPoints != total_) {
      fault << " the points are " << state.penaltyPoints << ", the charges add up to " << total_
            << ";";
    }
  }

  // The report's rows, one per charge, in order, after its header.
  void checkReport(std::string_view report, std::ostringstream& fault) const {
    std::vector<std::string> rows;
    for (std::size_t end; (end = report.find("\r\n")) != std::string_view::npos;) {
      rows.emplace_back(report.substr(0, end));
      report.remove_prefix(end + 2);
    }
    if (!report.empty()) fault << " the report does not end its last row;";
    if (rows.size() != expected_.size() + 1) {
      fault << " the report has " << rows.size() << " rows for " << expected_.size() << " charges;";
      return;
    }
    for (std::size_t i = 0; i < expected_.size(); ++i) {
      const Charge& c = expected_[i];
      const std::string row = time(c.clock) + "," + causeText(c.cause) + "," + c.run.str() + "," +
                              std::to_string(c.entry) + "," + time(c.scheduled) + "," +
                              time(c.actual) + "," + std::to_string(c.points) + "," +
                              std::to_string(c.total);
      if (rows[i + 1] != row) {
        fault << " report row " << i + 1 << " reads \"" << rows[i + 1] << "\", not \"" << row
              << "\";";
      }
    }
  }

  static std::string time(int minute) {
    const int m = minute % 60;
    return std::to_string(minute / 60) + (m < 10 ? ".0" : ".") + std::to_string(m);
  }

  static std::string causeText(ChargeCause cause) {
    constexpr std::string_view kNames[] = {"late admission", "early departure", "late departure",
                                           "late exit", "left waiting"};
    return std::string(kNames[static_cast<int>(cause)]);
  }

  void remember(const LineState& state) {
    lastMovements_ = state.movements;
    clock_ = state.clock;
    incomingDelay_ = state.incomingDelay;
    leaving_.clear();
    exiting_.clear();
    exitOrder_.clear();
    for (int i = 1; i <= state.movements.count(); ++i) {
      const Movement& m = state.movements.at(i);
      if (m.from == "HP" && m.to == "HZ") leaving_.push_back({m.run, m.minutesLeft});
      if (m.from == "WZ" && m.to == "WT") {
        exiting_.push_back({m.run, m.minutesLeft});
        exitOrder_.push_back(i);
      }
    }
    // A departure still to be judged keeps its place, less the movements
    // that end before it.
    movementsBefore_ = state.movements.count();
    for (Departure& d : pending_) d.order = positionOf(state, d.run);
  }

  static int positionOf(const LineState& state, const RunText& run) {
    for (int i = 1; i <= state.movements.count(); ++i) {
      const Movement& m = state.movements.at(i);
      if (m.from == "HP" && m.to == "HZ" && m.run == run) return i;
    }
    return 0;
  }

  std::vector<Charge> expected_;
  std::size_t seen_ = 0;
  std::uint16_t total_ = 0;
  bool started_ = false;
  std::uint8_t entered_ = 1;  // the entry due next
  std::uint8_t loopEntry_ = 1;
  std::uint8_t exitEntry_ = 1;
  std::array<std::int8_t, kRuns> brought_{};  // each run's lateness, as far as it counts
  std::array<std::uint8_t, kRuns> admittedAs_{};
  std::uint16_t clock_ = 0;
  std::int8_t incomingDelay_ = 0;
  std::vector<Passage> leaving_;
  std::vector<Passage> exiting_;
  std::vector<int> exitOrder_;
  int movementsBefore_ = 0;
  std::vector<Departure> pending_;
  MovementList lastMovements_;
  int admitMinutes_ = 0;  // of the tram admitted since the last look
  Reached reached_{};
};

}  // namespace tramdesk

// The penalty points of a shift worked out again from what is seen on the
// line, by the rules and apart from the code that charges them: a tram
// admitted after its due time costs the minutes it waited; one leaving the
// loop costs the minutes it left early, or late beyond the delay it brought;
// one reaching WT costs the minutes it is late beyond that delay; the tram
// still due when the shift ends costs the minutes it has waited. The total
// stops at 65535. Each charge the game logs is held to the one expected, the
// total to their sum, and at the end the report's rows to the charges. Free
// of gtest, so the fuzzers use it too.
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

class ChargeAudit {
 public:
  // The first look at the line, once play has begun.
  void arm(const LineState& state) {
    total_ = state.penaltyPoints;
    remember(state);
  }

  // What happened since the last look: commands at the clock it showed,
  // then at most one minute step. `fault` gets what is wrong.
  void check(const LineState& state, bool stepped, std::ostringstream& fault) {
    const std::size_t from = expected_.size();
    if (state.entryIndex == entered_ + 1) {
      admitted(state);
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
    remember(state);
  }

  // Once the shift is over: the tram still due, and the whole log and report.
  std::string finish(const LineState& state, std::string_view report) {
    std::ostringstream fault;
    const std::size_t from = expected_.size();
    if (started_ && entered_ <= kTramsPerDay && state.clock > due(state)) {
      const EntryRecord& entry = state.entryTimetable[entered_ - 1];
      charge({.clock = state.clock,
              .cause = ChargeCause::kLeftWaiting,
              .run = entry.run,
              .entry = entered_,
              .tram = entered_,
              .scheduled = entry.time,
              .actual = state.clock,
              .points = static_cast<std::uint32_t>(state.clock - due(state)),
              .total = 0});
    }
    compare(state, from, true, fault);
    if (state.chargeLog.charges != expected_) fault << " the charge log is not the one expected;";
    checkReport(report, fault);
    return fault.str();
  }

  // The charges expected so far.
  const std::vector<Charge>& expected() const { return expected_; }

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
    return state.entryTimetable[entered_ - 1].time + state.incomingDelay;
  }

  void admitted(const LineState& state) {
    const EntryRecord& entry = state.entryTimetable[entered_ - 1];
    const int due = entry.time + incomingDelay_;
    const int late = clock_ - due;
    if (late > 0) {
      charge({.clock = clock_,
              .cause = ChargeCause::kLateAdmission,
              .run = entry.run,
              .entry = entered_,
              .tram = entered_,
              .scheduled = entry.time,
              .actual = clock_,
              .points = static_cast<std::uint32_t>(late),
              .total = 0});
    }
    // The run brings the lateness it came on with, none if it was early.
    const auto brought = static_cast<std::int8_t>(late > 0 ? clock_ - entry.time : incomingDelay_);
    if (const int n = runNumber(entry.run); n != 0) {
      brought_[n - 1] = std::max<std::int8_t>(brought, 0);
      admittedAs_[n - 1] = entered_;
    }
    started_ = true;
    ++entered_;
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
  void nameTram(const LineState& state, const RunText& run, Charge& c) const {
    c.run = run;
    if (const int n = turnedRunNumber(run); n != 0 && admittedAs_[n - 1] != 0) {
      c.tram = admittedAs_[n - 1];
      c.run = state.entryTimetable[c.tram - 1].run;
    }
  }

  void leftLoop(const LineState& state, const RunText& run, std::uint16_t left) {
    if (run == kTechnicalCar) return;
    const std::uint8_t entry = loopEntry_++;
    const std::uint16_t scheduled = state.loopTimetable[entry - 1];
    int d = left - scheduled;
    if (const int n = turnedRunNumber(run); n != 0 && d > 0) {
      const int late = d;
      d -= brought_[n - 1];
      brought_[n - 1] = static_cast<std::int8_t>(late);
    }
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
    nameTram(state, run, c);
    charge(c);
  }

  void reachedExit(const LineState& state, const RunText& run) {
    if (run == kTechnicalCar) return;
    const std::uint8_t entry = exitEntry_++;
    const std::uint16_t scheduled = state.exitTimetable[entry - 1];
    int d = state.clock - scheduled;
    if (const int n = turnedRunNumber(run); n != 0) d -= brought_[n - 1];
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
    nameTram(state, run, c);
    charge(c);
  }

  void charge(Charge c) {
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
};

}  // namespace tramdesk

// The rules that keep the line sound, checked against a running game: no
// vehicle appears, vanishes or changes its name, none turns up anywhere but
// where it stood or where it was heading, back cells fill only behind front
// cells, every track character a movement holds reads occupied and every one
// nothing holds reads free, a pair marker stands only over two trams or a
// coupling, at most nine movements are under way, the board shows every cell
// and marker as the state holds them, and every charge of penalty points is
// the one the rules make (charge_audit.h). Free of gtest, so the fuzzers use
// it too.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "charge_audit.h"
#include "commands/moves.h"
#include "commands/refusal.h"
#include "console/keyboard.h"
#include "line/board.h"
#include "line/game.h"
#include "line/movement_table.h"
#include "line/paths.h"
#include "scripted_device.h"
#include "state_fields.h"
#include "timetable/timetables.h"

namespace tramdesk {

// The rule's limit of movements under way at once, written here apart from
// the list's own capacity so that the audit can see the list break it.
inline constexpr int kMostMovements = 9;

// Vehicles by number: the runs 1 to 8 and the technical car.
inline constexpr int kTheCar = kRuns + 1;

// The vehicle an identifier names, whichever way the tram is heading; 0 for
// anything that names none.
inline int vehicleOf(const RunText& text) {
  if (text == kTechnicalCar) return kTheCar;
  std::string_view v = text.view();
  if (!v.empty() && v.front() == '<') {
    v.remove_prefix(1);
  } else if (!v.empty() && v.back() == '>') {
    v.remove_suffix(1);
  }
  return runNumber(RunText(v));
}

class LineAudit {
 public:
  // Call after every command and every minute step, the first time once the
  // shift has begun. Returns what is wrong, or the empty text.
  std::string check(const Game& game) {
    std::ostringstream& fault = fault_;
    fault.str("");
    const LineState& state = game.state;
    countRefusals(state.messageLog);
    // Keys typed at the prompt change neither the line nor the board: a check
    // of what was checked before finds nothing new.
    if (armed_ && sameLine(state, last_) && sameBoard(game.screen)) return {};
    fieldsApartFromLog(last_) = fieldsApartFromLog(state);  // the log is not the line
    lastBoard_ = game.screen.store();
    if (!armed_) {
      arm(state);
      charges_.arm(state, fault);
    } else {
      account(state, fault);
      charges_.check(state, stepped_, fault);
    }
    std::array<int, kTheCar + 1> onLine{};
    now_ = {};
    checkCells(game, onLine, fault);
    checkMovements(game, onLine, fault);
    checkWhereabouts(fault);
    for (int v = 1; v <= kTheCar; ++v) {
      if (admitted_[v] != onLine[v] + exited_[v]) {
        fault << " " << name(v) << ": " << admitted_[v] << " came on, " << onLine[v]
              << " on the line, " << exited_[v] << " gone out;";
      }
    }
    rememberExits(state);
    rememberLoneCoupled(state);
    return fault.str();
  }

  // Once the shift has ended, with the report written from its charges.
  std::string finish(const LineState& state, std::string_view report) {
    return charges_.finish(state, report);
  }
  const ChargeAudit& charges() const { return charges_; }

  // How often each path of the rules was walked.
  const Reached& reached() const { return charges_.reached(); }

  // The most movements under way at any check so far.
  int mostMovements() const { return mostMovements_; }
  // Checks that found a coupling under way, its track held.
  int couplingsHeld() const { return couplingsHeld_; }

  // Vehicles gone out at WT so far.
  int exits() const {
    int n = 0;
    for (int v : exited_) n += v;
    return n;
  }

 private:
  // The refusals logged since the last check that a full list or a coupling
  // under way made.
  void countRefusals(const MessageLog& log) {
    const std::size_t fresh = std::min(log.added - logged_, log.messages.size());
    logged_ = log.added;
    for (std::size_t k = log.messages.size() - fresh; k < log.messages.size(); ++k) {
      const std::string_view why = log.messages[k].text;
      if (why == reason::kListFull) charges_.reach(Reach::kListFullRefused);
      if (why == reason::kCouplingUnderWay) charges_.reach(Reach::kCouplingRefused);
    }
  }

  static std::string name(int vehicle) {
    return vehicle == kTheCar ? "the technical car" : "run 27/" + std::to_string(vehicle);
  }

  // What stands on the line when play begins was there from the start.
  void arm(const LineState& state) {
    armed_ = true;
    clock_ = state.clock;
    entryIndex_ = state.entryIndex;
    for (const RunText& cell : state.cells) ++admitted_[vehicleOf(cell)];
    admitted_[0] = 0;
  }

  // Admissions since the last check, and the exits of the minute step if one ran.
  void account(const LineState& state, std::ostringstream& fault) {
    stepped_ = state.clock == clock_ + 1;
    if (stepped_) {
      for (int v : leaving_) ++exited_[v];
    } else if (state.clock != clock_) {
      fault << " the clock went from " << clock_ << " to " << state.clock << ";";
    }
    clock_ = state.clock;
    if (state.entryIndex < entryIndex_) fault << " the entry index went back;";
    justAdmitted_ = {};
    for (; entryIndex_ < state.entryIndex && entryIndex_ <= kTramsPerDay; ++entryIndex_) {
      const int v = runNumber(state.entryTimetable[entryIndex_ - 1].run);
      ++admitted_[v];
      justAdmitted_[v] = true;
    }
  }

  // Trams one minute from WT are off the line after the next minute step.
  void rememberExits(const LineState& state) {
    leaving_.clear();
    for (int i = 1; i <= state.movements.count(); ++i) {
      const Movement& m = state.movements.at(i);
      if (m.from == "WZ" && m.to == "WT" && m.minutesLeft == 1)
        leaving_.push_back(vehicleOf(m.run));
    }
  }

  void checkCells(const Game& game, std::array<int, kTheCar + 1>& onLine,
                  std::ostringstream& fault) {
    const LineState& state = game.state;
    for (int i = 0; i < kCellCount; ++i) {
      const RunText& cell = state.cells[i];
      const Position at = kCellPositions[i];
      if (cell.size() > 5) fault << " cell " << i << " holds more than five characters;";
      if (!shows(game.screen, at, cell)) {
        fault << " cell " << i << " holds \"" << cell.view() << "\" but the board shows \""
              << game.screen.textAt(at.column, at.row, 5) << "\";";
      }
      if (cell == kBlankCell) continue;
      const int v = vehicleOf(cell);
      if (v == 0) fault << " cell " << i << " holds \"" << cell.view() << "\", no vehicle;";
      ++onLine[v];
      seeAt(v, {std::string(placeOf(static_cast<Cell>(i))), ""});
    }
    for (const auto& [t, couplingCode] : kTracks) {
      if (!state.isBlank(t.back) && state.isBlank(t.front)) {
        fault << " back cell " << static_cast<int>(t.back) << " filled before its front;";
      }
      checkPairMarker(state, t, couplingCode, fault);
    }
    for (int i = 0; i < kMarkerCount; ++i) {
      const Position at = kMarkerPositions[i];
      if (state.markers[i] > PairState::kCoupled)
        fault << " marker " << i << " is " << static_cast<int>(state.markers[i]) << ";";
      drawMarker(scratch_, state.markers[i], at.column, at.row);
      if (game.screen.charAt(at.column, at.row) != scratch_.charAt(at.column, at.row) ||
          game.screen.attributeAt(at.column, at.row) != scratch_.attributeAt(at.column, at.row)) {
        fault << " marker " << i << " is " << static_cast<int>(state.markers[i])
              << " but the board shows another;";
      }
    }
  }

  void checkMovements(const Game& game, std::array<int, kTheCar + 1>& onLine,
                      std::ostringstream& fault) {
    const MovementList& list = game.state.movements;
    mostMovements_ = std::max(mostMovements_, list.count());
    if (list.count() > kMostMovements) {
      fault << " " << list.count() << " movements;";
      return;
    }
    held_.assign(trackCharacters().size(), false);
    holders_.assign(trackCharacters().size(), 0);
    for (int i = 1; i <= list.count(); ++i) {
      const Movement& m = list.at(i);
      const auto what = [&] { return describe(i, m); };
      // Every movement ends or goes on when its minutes run out.
      if (m.minutesLeft == 0) fault << what() << " has no minutes left;";
      if (m.pairState == PairState::kCoupling) {
        if (!m.run.empty() || !m.run2.empty()) fault << what() << " couples but carries a tram;";
        checkCoupling(game.state, m, what(), fault);
        continue;
      }
      if (m.pairState > PairState::kCoupled)
        fault << what() << " pair state " << static_cast<int>(m.pairState) << ";";
      const int v = vehicleOf(m.run);
      if (v == 0) fault << what() << " carries no vehicle;";
      ++onLine[v];
      seeAt(v, {m.from.str(), m.to.str()});
      // A pair can be down to its front tram: coupled just after the back one moved up.
      if (m.pairState != PairState::kSingle && m.run2 != kBlankCell) {
        const int v2 = vehicleOf(m.run2);
        if (v2 == 0) fault << what() << " pairs with \"" << m.run2.view() << "\", no vehicle;";
        ++onLine[v2];
        seeAt(v2, {m.from.str(), m.to.str()});
      }
      const std::optional<MovementKind> kind = findMovementKind(m.from.view(), m.to.view());
      const Path* path =
          kind && !isCoupling(movementRow(*kind)) ? &pathOf(movementRow(*kind)) : nullptr;
      if (path == nullptr) {
        fault << what() << " has no path;";
        continue;
      }
      for (std::size_t k = 0; k < trackCharacters().size(); ++k) {
        const Position p = trackCharacters()[k];
        // Untested track (entry and exit) is shared by trams one behind the
        // other, and the first to arrive frees it: only what nothing holds is sure.
        if (isTested(p) && holds(*path, m.minutesLeft, p)) {
          if (game.screen.attributeAt(p.column, p.row) != kOccupiedTrack) {
            fault << what() << " holds (" << p.column << "," << p.row << ") but it reads "
                  << +game.screen.attributeAt(p.column, p.row) << ";";
          }
          // A single track takes one movement at a time: the second would meet the first.
          if (++holders_[k] == 2) {
            fault << what() << " holds (" << p.column << "," << p.row
                  << ") that another movement holds;";
          }
        }
        if (mayHold(*path, m.minutesLeft, p)) held_[k] = true;
      }
    }
    // Nor may track stay occupied once nothing is on it: no command could take
    // it again. The entry signal also shows a tram due, until one is admitted.
    const bool tramDue =
        game.state.entryIndex <= kTramsPerDay &&
        game.state.clock >=
            game.state.entryTimetable[game.state.entryIndex - 1].time + game.state.incomingDelay;
    for (std::size_t k = 0; k < trackCharacters().size(); ++k) {
      const Position p = trackCharacters()[k];
      if (tramDue && p.row == kEntrySignal.row && p.column <= kEntrySignal.last) continue;
      if (!held_[k] && game.screen.attributeAt(p.column, p.row) != kFreeTrack) {
        fault << " (" << p.column << "," << p.row << ") reads "
              << +game.screen.attributeAt(p.column, p.row) << " with nothing on it;";
      }
    }
  }

  // A coupling holds its track until the minute step completes it: the
  // marker shows it at once and both trams stay.
  void checkCoupling(const LineState& state, const Movement& m, const std::string& what,
                     std::ostringstream& fault) {
    for (const MarkerRow& row : kMarkerRows) {
      const char track =
          kCellPositions[static_cast<int>(row.track.front)].row == kEntryRow ? 'P' : 'T';
      if (m.from != placeOf(row.track.front) || m.to.view().size() != 2 || m.to.view()[1] != track)
        continue;
      if (state.marker(row.marker) != PairState::kCoupling) {
        fault << what << " but its marker reads " << static_cast<int>(state.marker(row.marker))
              << ";";
      }
      if (state.isBlank(row.track.front) || state.isBlank(row.track.back)) {
        fault << what << " but its track holds no pair;";
      }
      ++couplingsHeld_;
      return;
    }
    fault << what << " names no track;";
  }

  // Where a vehicle is: standing at `at`, or under way from `at` to `to`.
  struct Whereabouts {
    std::string at;
    std::string to;
    bool operator==(const Whereabouts&) const = default;
  };
  // A run on the line more than once at a time cannot be told apart: not followed.
  struct Seen {
    int times = 0;
    Whereabouts where;
  };

  void seeAt(int vehicle, Whereabouts where) {
    Seen& seen = now_[vehicle];
    ++seen.times;
    seen.where = std::move(where);
  }

  // Between two checks a vehicle either stays, starts from where it stands,
  // or arrives where it was heading (and may go on from there at once).
  void checkWhereabouts(std::ostringstream& fault) {
    for (int v = 1; v <= kTheCar; ++v) {
      const Seen& before = before_[v];
      const Seen& now = now_[v];
      if (before.times != 1 || now.times != 1 || now.where == before.where) continue;
      const Whereabouts& b = before.where;
      const Whereabouts& n = now.where;
      // The run's last tram gone out at WT as its next comes on.
      if (justAdmitted_[v] && n.at == "WP") continue;
      const bool starts = b.to.empty() && n.at == b.at;
      const bool arrives = !b.to.empty() && n.at == b.to;
      if (!starts && !arrives && !(stepped_ && madeOneMinuteMove(b, n))) {
        fault << " " << name(v) << " was " << (b.to.empty() ? "at " : "under way from ") << b.at
              << (b.to.empty() ? "" : " to " + b.to) << ", now " << (n.to.empty() ? "at " : "from ")
              << n.at << (n.to.empty() ? "" : " to " + n.to) << ";";
      }
    }
    before_ = now_;
  }

  // A command given as the minute runs out is followed by the minute step with
  // no check between them: a one-minute move then starts and arrives unseen.
  static bool madeOneMinuteMove(const Whereabouts& before, const Whereabouts& now) {
    for (const MovementRow& move : kMovementRows) {
      if (move.path && move.minutes.single == 1 && before.to.empty() && before.at == move.from &&
          now.to.empty() && now.at == move.to) {
        return true;
      }
    }
    return false;
  }

  static std::string describe(int i, const Movement& m) {
    return " movement " + std::to_string(i) + " " + m.from.str() + "-" + m.to.str() + " \"" +
           m.run.str() + "\"";
  }

  static bool shows(const TextScreen& screen, Position at, const RunText& text) {
    for (std::size_t k = 0; k < text.size(); ++k) {
      if (screen.charAt(at.column + static_cast<int>(k), at.row) !=
          static_cast<std::uint8_t>(text.view()[k])) {
        return false;
      }
    }
    return true;
  }

  static bool covers(const Spans& spans, Position p) {
    for (const Span& s : spans) {
      if (s.row == p.row && s.first <= p.column && p.column <= s.last) return true;
    }
    return false;
  }

  // Whether a movement with `minutesLeft` still holds a character of its path.
  static bool holds(const Path& path, int minutesLeft, Position p) {
    if (!covers(path.occupied, p)) return false;
    for (int left = minutesLeft; left <= 2; ++left) {
      if (covers(path.freedAt[left], p)) return false;
    }
    return true;
  }

  // Whether a movement may still hold a character: only the freeing of steps
  // that have surely been made counts, as a movement just begun has made none.
  static bool mayHold(const Path& path, int minutesLeft, Position p) {
    if (!covers(path.occupied, p)) return false;
    for (int left = minutesLeft + 1; left <= 2; ++left) {
      if (covers(path.freedAt[left], p)) return false;
    }
    return true;
  }

  // Every character some path tests, and also those it holds if `held`.
  static std::vector<Position> charactersOfPaths(bool held) {
    std::vector<Position> found;
    const auto add = [&](const Spans& spans) {
      for (const Span& s : spans) {
        for (int column = s.first; column <= s.last; ++column) {
          bool known = false;
          for (Position p : found) known |= p.column == column && p.row == s.row;
          if (!known) found.push_back({column, s.row});
        }
      }
    };
    for (const MovementRow& row : kMovementRows) {
      if (isCoupling(row)) continue;
      add(row.path->tested);
      if (held) add(row.path->occupied);
    }
    return found;
  }

  // Every track character: all that any movement tests or holds.
  static const std::vector<Position>& trackCharacters() {
    static const std::vector<Position> characters = charactersOfPaths(true);
    return characters;
  }

  // Whether some command tests this character before it starts a movement.
  static bool isTested(Position p) {
    static const std::vector<Position> tested = charactersOfPaths(false);
    for (Position t : tested) {
      if (t.column == p.column && t.row == p.row) return true;
    }
    return false;
  }

  // What the shift changes of the state; the timetables stay as they were
  // built, and a charge once logged is checked when it comes.
  static bool sameLine(const LineState& a, const LineState& b) {
    // Equal bytes are equal texts; the cells are compared at every key.
    return a.clock == b.clock && a.penaltyPoints == b.penaltyPoints &&
           std::memcmp(a.cells.data(), b.cells.data(), sizeof a.cells) == 0 &&
           a.markers == b.markers && a.movements == b.movements && a.entryIndex == b.entryIndex &&
           a.incomingDelay == b.incomingDelay && a.loopIndex == b.loopIndex &&
           a.exitIndex == b.exitIndex && a.recordedDelay == b.recordedDelay &&
           a.chargeLog.charges.size() == b.chargeLog.charges.size() &&
           a.chargeLog.admittedAs == b.chargeLog.admittedAs;
  }

  // The rows of the screen that hold a cell, a marker or a track character.
  static const std::vector<int>& boardRows() {
    static const std::vector<int> rows = [] {
      std::vector<int> found;
      const auto add = [&](int row) {
        if (std::find(found.begin(), found.end(), row) == found.end()) found.push_back(row);
      };
      for (Position p : kCellPositions) add(p.row);
      for (Position p : kMarkerPositions) add(p.row);
      for (Position p : trackCharacters()) add(p.row);
      return found;
    }();
    return rows;
  }

  // Compared as bytes: this runs at every key of a day.
  bool sameBoard(const TextScreen& screen) const {
    constexpr int kRowBytes = kScreenColumns * 2;
    for (int row : boardRows()) {
      const std::size_t at = static_cast<std::size_t>(row - 1) * kRowBytes;
      if (std::memcmp(lastBoard_.data() + at, screen.store().data() + at, kRowBytes) != 0) {
        return false;
      }
    }
    return true;
  }

  // The entry signal, which the approach notice turns occupied too.
  static constexpr Span kEntrySignal{1, 3, 12};

  // Each track with the second code that couples the trams on it.
  struct TrackRule {
    Track track;
    const char* couplingCode;
  };
  static constexpr TrackRule kTracks[] = {
      {kWzTrackP, "CP"}, {kWzTrackT, "CT"}, {kLmTrackP, "CP"}, {kLmTrackT, "CT"},
      {kRmTrackP, "CP"}, {kRmTrackT, "CT"}, {kHzTrackP, "CP"}, {kHzTrackT, "CT"},
  };

  // A marker pairs two trams: it stands only where both cells of its track
  // hold one, or where a coupling is or was under way. The back tram may
  // leave before the coupling is done, coupling the front one alone, and such
  // a lone coupled tram sets the marker coupled where it arrives.
  void checkPairMarker(const LineState& state, const Track& t, const char* couplingCode,
                       std::ostringstream& fault) {
    const PairState marker = state.marker(t.marker);
    const int i = static_cast<int>(t.marker);
    const std::string_view place = placeOf(t.front);
    const bool bothTrams = !state.isBlank(t.front) && !state.isBlank(t.back);
    bool coupling = false;
    for (int k = 1; k <= state.movements.count(); ++k) {
      const Movement& m = state.movements.at(k);
      coupling |= m.pairState == PairState::kCoupling && m.from == place && m.to == couplingCode;
    }
    if (coupling && !couplingBefore_[i] && !bothTrams) {
      fault << " a coupling began on marker " << i << "'s track with fewer than two trams;";
    }
    bool loneArrival = false;
    for (const std::string& to : loneCoupledTo_) loneArrival |= to == place;
    coupled_[i] = marker != PairState::kSingle &&
                  (coupled_[i] || coupling || couplingBefore_[i] || loneArrival);
    couplingBefore_[i] = coupling;
    if (marker == PairState::kCoupling && !coupling) {
      fault << " marker " << i << " shows a coupling that is not under way;";
    }
    if (marker != PairState::kSingle && !bothTrams && marker != PairState::kCoupling &&
        !(marker == PairState::kCoupled && coupled_[i])) {
      fault << " marker " << i << " is " << static_cast<int>(marker)
            << " over fewer than two trams;";
    }
  }

  // Where the coupled movements of one tram are heading.
  void rememberLoneCoupled(const LineState& state) {
    loneCoupledTo_.clear();
    for (int k = 1; k <= state.movements.count(); ++k) {
      const Movement& m = state.movements.at(k);
      if (m.pairState == PairState::kCoupled && m.run2 == kBlankCell) {
        loneCoupledTo_.push_back(m.to.str());
      }
    }
  }

  bool armed_ = false;
  std::size_t logged_ = 0;  // messages of the log counted
  int mostMovements_ = 0;
  int couplingsHeld_ = 0;
  std::uint16_t clock_ = 0;
  bool stepped_ = false;  // a minute step ran since the last check
  std::uint8_t entryIndex_ = 1;
  std::array<bool, kMarkerCount> coupled_{};  // a coupling on the track since it was single
  std::array<bool, kMarkerCount> couplingBefore_{};
  std::vector<std::string> loneCoupledTo_;
  std::array<int, kTheCar + 1> admitted_{};
  std::array<int, kTheCar + 1> exited_{};
  std::array<bool, kTheCar + 1> justAdmitted_{};
  std::vector<int> leaving_;
  std::array<Seen, kTheCar + 1> before_{};
  std::array<Seen, kTheCar + 1> now_{};
  ChargeAudit charges_;
  LineState last_;
  std::array<std::uint8_t, TextScreen::kStoreSize> lastBoard_{};  // the board rows are read
  TextScreen scratch_;
  std::ostringstream fault_;
  std::vector<bool> held_;
  std::vector<int> holders_;
};

// Thrown at the first fault the audit finds, so the run stops where it went wrong.
struct LineFault : std::runtime_error {
  explicit LineFault(const std::string& what) : std::runtime_error(what) {}
};

// A scripted keyboard that audits the line whenever the game polls for a key
// or shows the screen before a wait: after every command and every minute
// step of the main loop, and while the prompt or the rating waits. It starts
// once play has begun; before that the line is not yet set up.
class AuditedDevice final : public ConsoleDevice {
 public:
  explicit AuditedDevice(ScriptedDevice& keys) : keys_(keys), script_(&keys) {}
  // Keys from elsewhere: never ends the run when idle.
  explicit AuditedDevice(ConsoleDevice& keys) : keys_(keys) {}
  void watch(Game& game) { game_ = &game; }
  // Sets the penalty points as play begins, so that a shift can start near
  // the most the total holds.
  void startPointsAt(std::uint16_t points) { startPoints_ = points; }
  // Ends the run (as if the script had run out) after this many polls without
  // a key once every scripted key is read; 0 never ends it.
  void stopWhenIdleFor(std::uint64_t polls) { idleLimit_ = polls; }
  const LineAudit& audit() const { return audit_; }
  // Once the program has ended: the charges of its end, the log and the report.
  std::string finish(std::string_view report) { return audit_.finish(game_->state, report); }

  // The keyboard presents right before it polls or reads, with no game code
  // in between: one check covers both.
  void present(const TextScreen& screen) override {
    checkLine();
    checked_ = true;
    keys_.present(screen);
  }
  void ringBell() override { keys_.ringBell(); }
  bool isKeyWaiting() override {
    checked_ = false;
    return keys_.isKeyWaiting();
  }
  std::uint32_t pollKeyboard(std::uint32_t count) override {
    if (!checked_) checkLine();
    checked_ = false;
    if (idleLimit_ != 0 && script_ != nullptr && script_->scriptDone()) {
      if (!idleSince_) idleSince_ = script_->polls;
      if (script_->polls - *idleSince_ >= idleLimit_) throw ScriptExhausted();
    }
    return keys_.pollKeyboard(count);
  }
  std::uint8_t readByte() override {
    checked_ = false;
    return keys_.readByte();
  }

  // Also called by the harness at the end, should the game not wait again.
  void checkLine() {
    if (game_ == nullptr || game_->state.clock < kPlayStartClock) return;
    if (startPoints_) game_->state.penaltyPoints = *std::exchange(startPoints_, std::nullopt);
    if (const std::string fault = audit_.check(*game_); !fault.empty()) {
      const int clock = game_->state.clock;
      throw LineFault("at " + std::to_string(clock / 60) + "." + std::to_string(clock % 60 / 10) +
                      std::to_string(clock % 10) + ":" + fault);
    }
  }

 private:
  ConsoleDevice& keys_;
  const ScriptedDevice* script_ = nullptr;
  Game* game_ = nullptr;
  LineAudit audit_;
  std::optional<std::uint16_t> startPoints_;
  std::uint64_t idleLimit_ = 0;
  std::optional<std::uint64_t> idleSince_;
  bool checked_ = false;
};

}  // namespace tramdesk

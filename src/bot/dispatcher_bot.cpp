// What the bot reads off the screen, and how it types. Screen positions are
// the board's own (column,row), 1-based.
#include "bot/dispatcher_bot.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/texts.h"
#include "line/board.h"
#include "line/line_state.h"
#include "line/minute_of_day.h"

namespace tramdesk {
namespace {

using bot::Command;

// The next-arrival panel: time and run, then the delay below.
constexpr int kArrivalRow = kNextArrivalPanel.top;
constexpr int kArrivalTimeAt = kNextArrivalPanel.left + kArrivalTimeColumn - 1;
constexpr int kArrivalRunDigitAt = kNextArrivalPanel.left + kArrivalRunColumn - 1 + 3;  // "27/n"
constexpr int kArrivalWidth = kNextArrivalPanel.right - kNextArrivalPanel.left + 1;

// The cells of each stop, front first, and its pair marker.
struct StopCells {
  Cell front;
  std::optional<Cell> back;
  std::optional<Marker> marker;
};
constexpr StopCells kStopCells[bot::kStops] = {
    {Cell::kGt, std::nullopt, std::nullopt},  // WP has no cell: never read
    {Cell::kWzP1, Cell::kWzP2, Marker::kWzP},
    {Cell::kLmP1, Cell::kLmP2, Marker::kLmP},
    {Cell::kRmP1, Cell::kRmP2, Marker::kRmP},
    {Cell::kHzP1, Cell::kHzP2, Marker::kHzP},
    {Cell::kHp, std::nullopt, std::nullopt},
    {Cell::kHzT1, Cell::kHzT2, Marker::kHzT},
    {Cell::kRmT1, Cell::kRmT2, Marker::kRmT},
    {Cell::kLmT1, Cell::kLmT2, Marker::kLmT},
    {Cell::kWzT1, Cell::kWzT2, Marker::kWzT},
    {Cell::kGt, std::nullopt, std::nullopt},  // gone: never read
};

// A pair marker as drawn: a blank, a diamond, or a plus, blinking while the
// two trams are being coupled.
PairState markerIn(const TextScreen& s, Marker marker) {
  const Position p = kMarkerPositions[static_cast<int>(marker)];
  switch (s.charAt(p.column, p.row)) {
    case kPairedGlyph:
      return PairState::kPaired;
    case '+':
      return (s.attributeAt(p.column, p.row) & kBlinkBit) != 0 ? PairState::kCoupling
                                                               : PairState::kCoupled;
    default:
      return PairState::kSingle;
  }
}

int digitsValue(std::string_view text) {
  int value = 0;
  for (char c : text) {
    if (c >= '0' && c <= '9') value = value * 10 + (c - '0');
  }
  return value;
}

// " h.mm" or "hh.mm" from the column of the hours' first digit on.
std::optional<int> readTime(const TextScreen& s, int column, int row) {
  const std::string text = s.textAt(column, row, kMinuteOfDayWidth);
  if (text[2] != '.' || text[4] < '0' || text[4] > '9') return std::nullopt;
  return digitsValue(text.substr(0, 2)) * 60 + digitsValue(text.substr(3, 2));
}

// The run a cell's identifier names, 0 for a blank cell or anything else.
int runIn(const TextScreen& s, Cell cell) {
  const Position p = kCellPositions[static_cast<int>(cell)];
  const std::string text = s.textAt(p.column, p.row, 5);
  const auto at = text.find("27/");
  if (at == std::string::npos || at + 3 >= text.size()) return 0;
  return text[at + 3] - '0';
}

bool isAdmission(const Command& c) {
  return c.kind == Command::kMove && c.leg == bot::kAdmitLeg;
}

std::string typed(const Command& c) {
  return " " + c.place() + "\r" + c.second() + "\r";
}

// The game's texts are read as the player's language shows them.
bool isRefusal(const std::string& message) {
  for (std::string_view r : {kRefusalMessage, kTooEarlyMessage, kNoSuchPlaceMessage}) {
    if (message.rfind(trimmed(translate(r)), 0) == 0) return true;
  }
  return false;
}

// The next tram's delay from the panel's row under its time: late, early, or
// on time.
int delayIn(const std::string& row) {
  const int n = digitsValue(row);
  if (n == 0) return 0;
  if (trimmed(row) == trimmed(translateFormat(kLateArrivalFormat, {n}))) return n;
  if (trimmed(row) == trimmed(translateFormat(kEarlyArrivalFormat, {n}))) return -n;
  return 0;
}

}  // namespace

void DispatcherBot::surprise(const std::string& what) {
  surprises_.push_back(minuteText(clock_) + " " + what);
  journal_.push_back(surprises_.back());
}

// The panel names the next tram with its delay; the departures board shows
// loop times, and a loop time a tram's loop offset after an entry time nobody has
// announced yet tells of a tram after the next one.
void DispatcherBot::readAnnouncements(const TextScreen& screen) {
  auto& trams = plan_.trams;
  const std::optional<int> sched = readTime(screen, kArrivalTimeAt, kArrivalRow);
  if (sched) {
    bot::Tram next;
    next.scheduled = *sched;
    next.run = screen.charAt(kArrivalRunDigitAt, kArrivalRow) - '0';
    next.delay = delayIn(screen.textAt(kNextArrivalPanel.left, kArrivalRow + 1, kArrivalWidth));
    next.carriedDelay = std::max(0, next.delay);
    if (plan_.admitted == static_cast<int>(trams.size())) {
      trams.push_back(next);
    } else if (trams[plan_.admitted].scheduled != next.scheduled) {
      surprise("the next tram is not the one the departures board showed");
      trams.resize(plan_.admitted);
      trams.push_back(next);
    } else {
      trams[plan_.admitted] = next;
    }
  }
  if (plan_.admitted == static_cast<int>(trams.size())) return;
  for (int row = kDeparturesPanel.top; row <= kDeparturesPanel.bottom; ++row) {
    const std::optional<int> loop = readTime(screen, kDeparturesPanel.left + 1, row);
    if (loop && *loop - kLoopAfterEntry > trams.back().scheduled) {
      bot::Tram later;
      later.scheduled = *loop - kLoopAfterEntry;
      trams.push_back(later);
    }
  }
}

// After the minute step the trams standing must be where the model put them.
void DispatcherBot::checkCells(const TextScreen& screen) {
  bool same = true;
  for (int stop = bot::kAtWzP; stop < bot::kGone; ++stop) {
    const StopCells& cells = kStopCells[stop];
    for (int slot = 0; slot < (cells.back ? 2 : 1); ++slot) {
      const int tram = slot < plan_.standingCount[stop] ? plan_.standing[stop][slot] : -1;
      const int expected = tram < 0 ? 0 : plan_.trams[tram].run;
      const int seen = runIn(screen, slot == 0 ? cells.front : *cells.back);
      if (seen != expected) {
        surprise("stop " + std::to_string(stop) + " shows run " + std::to_string(seen) +
                 " instead of " + std::to_string(expected));
        same = false;
      }
    }
    if (cells.marker && markerIn(screen, *cells.marker) != plan_.marker[stop]) {
      surprise("stop " + std::to_string(stop) + " shows marker " +
               std::to_string(static_cast<int>(markerIn(screen, *cells.marker))));
      plan_.marker[stop] = markerIn(screen, *cells.marker);
    }
  }
  if (same) return;
  // Believe the screen: whoever stands somewhere is no longer under way.
  for (int stop = bot::kAtWzP; stop < bot::kGone; ++stop) {
    plan_.standingCount[stop] = 0;
    plan_.standing[stop] = {-1, -1};
    const StopCells& cells = kStopCells[stop];
    for (int slot = 0; slot < (cells.back ? 2 : 1); ++slot) {
      const int run = runIn(screen, slot == 0 ? cells.front : *cells.back);
      for (int t = plan_.admitted - 1; run != 0 && t >= 0; --t) {
        if (plan_.trams[t].run != run) continue;
        plan_.standing[stop][plan_.standingCount[stop]++] = t;
        std::erase_if(plan_.moves, [t](const bot::Move& m) { return m.tram == t; });
        break;
      }
    }
  }
}

void DispatcherBot::startMinute(const TextScreen& screen, int clock) {
  if (!started_) {
    started_ = true;
    plan_.clock = clock;
  } else {
    plan_.step();
    if (plan_.clock != clock) surprise("the clock jumped");
    plan_.clock = clock;
    checkCells(screen);
  }
  clock_ = clock;
  awaiting_ = false;
  readAnnouncements(screen);
}

void DispatcherBot::decide() {
  const bot::Decision d = plan_.decide(horizon_);
  todo_ = d.commands;
  if (d.gathering.stop >= 0 && !(d.gathering == plan_.gathering)) {
    const Command pairing{d.gathering.kind, static_cast<std::uint8_t>(d.gathering.stop)};
    journal_.push_back(minuteText(clock_) + " waits at " + pairing.place() + " to type " +
                       pairing.second());
  }
  plan_.gathering = d.gathering;
}

std::string DispatcherBot::onPoll(const TextScreen& screen) {
  const std::optional<int> clock = readTime(screen, kClockColumn, kStatusRow);
  if (!clock) return "";
  if (*clock != clock_) {
    startMinute(screen, *clock);
    decide();
  } else if (awaiting_) {
    awaiting_ = false;
    if (isRefusal(screen.textAt(1, kMessageRow, 40))) {
      ++refusals_;
      surprise("refused " + last_.place() + " " + last_.second());
      return "";  // the model is wrong somewhere; wait for the next minute
    }
    plan_.apply(last_);
    todo_.erase(todo_.begin());
    // The panel now names the next tram, which the plan had only guessed at.
    if (isAdmission(last_)) {
      readAnnouncements(screen);
      decide();
    }
  }
  if (todo_.empty()) return "";
  last_ = todo_.front();
  if (!plan_.allows(last_)) {
    surprise("planned " + last_.place() + " " + last_.second() + " is not possible");
    todo_.clear();
    return "";
  }
  awaiting_ = true;
  ++typed_;
  std::string line = minuteText(clock_) + " " + last_.place() + " " + last_.second();
  if (isAdmission(last_)) {
    const bot::Tram& t = plan_.trams[plan_.admitted];
    line += " (due at " + minuteText(t.scheduled) + (t.delay < 0 ? " " : " +") +
            std::to_string(t.delay) + ")";
  }
  journal_.push_back(line);
  return typed(last_);
}

std::string DispatcherBot::onWait(const TextScreen& screen) {
  if (!titleSeen_) {
    titleSeen_ = true;
    return "x";
  }
  const std::string message = trimmed(screen.textAt(1, kMessageRow, kScreenColumns));
  if (!message.empty()) rating_ = message;
  return "x";
}

}  // namespace tramdesk

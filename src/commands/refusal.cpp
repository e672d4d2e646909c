// The refusal on the message row and its entry in the log, and the reasons
// that need more than one test to tell: what holds a section, who stands
// where there is no room, which vehicle under way will take it.
#include "commands/refusal.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "line/board.h"

namespace tramdesk {

void logRefusal(Game& game, std::string_view why, std::initializer_list<TextArgument> args) {
  LineState& state = game.state;
  LoggedMessage message;
  message.clock = state.clock;
  message.command = state.messageLog.command;
  message.text = why;
  message.chargesBefore = state.chargeLog.charges.size();
  for (const TextArgument& a : args) message.args.emplace_back(a.text());
  state.messageLog.add(std::move(message));
}

void showRefusal(Game& game, std::string_view why, std::initializer_list<TextArgument> args) {
  showMessage(game.screen, translate(kRefusalMessage));
  logRefusal(game, why, args);
}

bool refuse(Game& game, std::string_view why, std::initializer_list<TextArgument> args) {
  showRefusal(game, why, args);
  return false;
}

namespace {

// The reasons of a taken section that is not a single track, by the kind that
// tests it: without and with the movement that holds it.
struct TakenReason {
  MovementKind kind;
  std::string_view taken;
  std::string_view takenBy;
};
constexpr TakenReason kTakenReasons[] = {
    {MovementKind::kHzToHp, reason::kLoopEntryTaken, reason::kLoopEntryTakenBy},
    {MovementKind::kHpToHz, reason::kLoopExitTaken, reason::kLoopExitTakenBy},
    {MovementKind::kHpToGt, reason::kLoopExitTaken, reason::kLoopExitTakenBy},
    {MovementKind::kGtToHp, reason::kLoopExitTaken, reason::kLoopExitTakenBy},
    {MovementKind::kHzToGt, reason::kSidingTaken, reason::kSidingTakenBy},
};

bool covers(const Spans& spans, int column, int row) {
  for (const Span& s : spans) {
    if (s.row == row && s.first <= column && column <= s.last) return true;
  }
  return false;
}

// Whether a movement with `minutesLeft` has already let the character go:
// each step frees a part of its path as the minutes run out.
bool freedBy(const Path& path, std::uint8_t minutesLeft, int column, int row) {
  for (std::size_t left = minutesLeft; left < path.freedAt.size(); ++left) {
    if (covers(path.freedAt[left], column, row)) return true;
  }
  return false;
}

// The movement under way that holds the character: the first in the list
// whose path still has it, or else the first whose path has it at all.
const Movement* holderOf(const MovementList& list, int column, int row) {
  const Movement* any = nullptr;
  for (int i = 1; i <= list.count(); ++i) {
    const Movement& m = list.at(i);
    const std::optional<MovementKind> kind = findMovementKind(m.from.view(), m.to.view());
    if (!kind || !movementRow(*kind).path) continue;
    const Path& path = *movementRow(*kind).path;
    if (!covers(path.occupied, column, row)) continue;
    if (!freedBy(path, m.minutesLeft, column, row)) return &m;
    if (any == nullptr) any = &m;
  }
  return any;
}

// The holder of the first tested character that is not free.
const Movement* holderOfTested(const TextScreen& screen, const MovementList& list,
                               const Path& path) {
  for (const Span& s : path.tested) {
    for (int column = s.first; column <= s.last; ++column) {
      if (screen.attributeAt(column, s.row) == kFreeTrack) continue;
      if (const Movement* m = holderOf(list, column, s.row)) return m;
    }
  }
  return nullptr;
}

}  // namespace

bool refuseMissingVehicle(Game& game, const MovementRow& row) {
  const LineState& state = game.state;
  const Cell source = *sourceCellOf(row);
  const std::string standing = state.cell(source).str();
  if (row.sourceTrack) {
    const std::string_view track = row.sourceTrack->name;
    if (!row.technicalCarOnly) return refuse(game, reason::kNoTramOnTrack, {row.from, track});
    if (state.isBlank(source)) {
      return refuse(game, reason::kNoTechnicalCarOnTrack, {row.from, track});
    }
    return refuse(game, reason::kNotTechnicalCarOnTrack, {row.from, track, standing});
  }
  if (!row.technicalCarOnly) return refuse(game, reason::kNoTram, {row.from});
  if (state.isBlank(source)) return refuse(game, reason::kNoTechnicalCar, {row.from});
  return refuse(game, reason::kNotTechnicalCar, {row.from, standing});
}

bool refuseNotSingle(Game& game, const MovementRow& row, PairState pairState) {
  const Track& track = *row.sourceTrack;
  const std::string_view name = track.name;
  if (pairState == PairState::kCoupling) {
    return refuse(game, reason::kCouplingUnderWay, {row.from, name});
  }
  // The code that parts the pair: U and the track.
  return refuse(game, reason::kOneByOne, {row.from, name, row.to, "U" + std::string(name)});
}

bool refuseTakenSection(Game& game, const MovementRow& row) {
  const Movement* holder = holderOfTested(game.screen, game.state.movements, *row.path);
  const std::string by = holder != nullptr ? holder->run.str() : "";
  for (const TakenReason& r : kTakenReasons) {
    if (r.kind != row.kind) continue;
    if (holder == nullptr) return refuse(game, r.taken);
    return refuse(game, r.takenBy, {by, holder->from.view(), holder->to.view()});
  }
  if (holder == nullptr) return refuse(game, reason::kTrackTaken, {row.from, row.to});
  return refuse(game, reason::kTrackTakenBy, {row.from, row.to, by});
}

bool refuseNoRoom(Game& game, const Track& track) {
  const LineState& state = game.state;
  const std::string_view place = track.place;
  const std::string_view name = track.name;
  const std::string front = state.cell(track.front).str();
  const std::string back = state.cell(track.back).str();
  if (state.isBlank(track.front)) return refuse(game, reason::kNoRoom, {place, name});
  if (state.isBlank(track.back)) return refuse(game, reason::kNoRoomOne, {place, name, front});
  return refuse(game, reason::kNoRoomTwo, {place, name, front, back});
}

bool refuseNoGoingThrough(Game& game, const Track& track) {
  const LineState& state = game.state;
  // The front cell fills first: a tram there, or only behind it.
  const Cell standing = state.isBlank(track.front) ? track.back : track.front;
  return refuse(game, reason::kNoGoingThrough,
                {track.place, track.name, state.cell(standing).str()});
}

bool refuseOnItsWay(Game& game, std::string_view place, const std::string& by) {
  if (by.empty()) return refuse(game, reason::kOnItsWay, {place});
  return refuse(game, reason::kOnItsWayBy, {place, by});
}

bool refuseOnItsWayBeyond(Game& game, std::string_view place, const std::string& by) {
  if (by.empty()) return refuse(game, reason::kOnItsWayBeyond, {place});
  return refuse(game, reason::kOnItsWayBeyondBy, {place, by});
}

}  // namespace tramdesk

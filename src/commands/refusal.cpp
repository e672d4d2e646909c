// The refusal on the message row and its entry in the log, and the reasons
// that need more than one test to tell: what holds a section, which track has
// no room.
#include "commands/refusal.h"

#include <initializer_list>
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

bool refuseTakenSection(Game& game, const MovementRow& row) {
  // Whatever is under way between the two places, either way, holds the section.
  const PlaceCode from(row.from);
  const PlaceCode to(row.to);
  std::string by;
  const MovementList& list = game.state.movements;
  for (int i = 1; i <= list.count() && by.empty(); ++i) {
    const Movement& m = list.at(i);
    if ((m.from == from && m.to == to) || (m.from == to && m.to == from)) {
      by = std::string(m.run.view());
    }
  }
  if (row.destinationCell == Cell::kHp) {
    return by.empty() ? refuse(game, reason::kLoopTaken) : refuse(game, reason::kLoopTakenBy, {by});
  }
  if (by.empty()) return refuse(game, reason::kTrackTaken, {row.from, row.to});
  return refuse(game, reason::kTrackTakenBy, {row.from, row.to, by});
}

bool refuseNoRoom(Game& game, const Track& track) {
  return refuse(game, reason::kNoRoom, {track.place, track.name});
}

}  // namespace tramdesk

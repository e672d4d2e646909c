// What a refused command must leave alone: the whole LineState but the log,
// which gets the refusal, and the whole screen store except the message row
// and the prompt row. Take a snapshot before the command and compare after it.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>
#include <string_view>

#include "line/board.h"
#include "line/game.h"
#include "state_fields.h"

namespace tramdesk {

struct Snapshot {
  LineState state;     // without its log
  std::size_t logged;  // the messages the log has taken
  std::array<std::uint8_t, TextScreen::kStoreSize> store;
};

inline Snapshot takeSnapshot(const Game& game) {
  Snapshot snapshot{{}, game.state.messageLog.added, game.screen.store()};
  fieldsApartFromLog(snapshot.state) = fieldsApartFromLog(game.state);
  return snapshot;
}

inline void describeStateChanges(std::ostringstream& out, const LineState& was,
                                 const LineState& now) {
  for (int i = 0; i < kCellCount; ++i) {
    if (!(was.cells[i] == now.cells[i])) {
      out << " cell " << i << " \"" << was.cells[i].view() << "\" -> \"" << now.cells[i].view()
          << "\";";
    }
  }
  for (int i = 0; i < kMarkerCount; ++i) {
    if (was.markers[i] != now.markers[i]) {
      out << " marker " << i << " " << static_cast<int>(was.markers[i]) << " -> "
          << static_cast<int>(now.markers[i]) << ";";
    }
  }
  if (!(was.movements == now.movements)) {
    out << " movements (" << was.movements.count() << " -> " << now.movements.count() << ");";
  }
  if (was.penaltyPoints != now.penaltyPoints) out << " penalty points;";
  if (was.clock != now.clock) out << " clock;";
  if (!(was == now)) out << " LineState differs;";
}

// The state with the log of messages left out.
inline LineState withoutLog(LineState state) {
  state.messageLog = {};
  return state;
}

// Rows 23 and 24 and the log may change; nothing else may.
inline ::testing::AssertionResult unchangedApartFromPromptRows(const Snapshot& before,
                                                               const Game& game) {
  std::ostringstream out;
  if (fieldsApartFromLog(before.state) != fieldsApartFromLog(game.state)) {
    describeStateChanges(out, withoutLog(before.state), withoutLog(game.state));
  }
  int shown = 0;
  for (int row = 1; row <= kScreenRows; ++row) {
    if (row == kMessageRow || row == kPromptRow) continue;
    // A row at a time first: cell by cell, the check of every command of a
    // day is slow under the sanitizers.
    const std::size_t rowStart = static_cast<std::size_t>(row - 1) * kScreenColumns * 2;
    if (std::memcmp(before.store.data() + rowStart, game.screen.store().data() + rowStart,
                    kScreenColumns * 2) == 0) {
      continue;
    }
    for (int column = 1; column <= kScreenColumns; ++column) {
      const int at = ((row - 1) * kScreenColumns + (column - 1)) * 2;
      if (before.store[at] == game.screen.store()[at] &&
          before.store[at + 1] == game.screen.store()[at + 1]) {
        continue;
      }
      if (++shown <= 8) {
        out << " (" << column << "," << row << ") char " << int{before.store[at]} << " -> "
            << int{game.screen.store()[at]} << " attr " << int{before.store[at + 1]} << " -> "
            << int{game.screen.store()[at + 1]} << ";";
      }
    }
  }
  if (out.str().empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "changed:" << out.str();
}

// The one refusal on the message row, in light red.
inline ::testing::AssertionResult showsRefusal(const Game& game) {
  constexpr std::string_view kRefusal = "To nie jest mozliwe";
  const std::string shown = game.screen.textAt(1, kMessageRow, static_cast<int>(kRefusal.size()));
  if (shown != kRefusal) {
    return ::testing::AssertionFailure() << "row 23 shows \"" << shown << "\"";
  }
  if ((game.screen.attributeAt(1, kMessageRow) & 0x0F) != kLightRed) {
    return ::testing::AssertionFailure()
           << "refusal in attribute " << int{game.screen.attributeAt(1, kMessageRow)};
  }
  return ::testing::AssertionSuccess();
}

// Refused, logged once with a reason, and nothing but rows 23 and 24 changed.
inline ::testing::AssertionResult refusedWithoutChange(const Snapshot& before, const Game& game) {
  if (auto shown = showsRefusal(game); !shown) return shown;
  const MessageLog& log = game.state.messageLog;
  if (log.added != before.logged + 1 || log.messages.back().text.empty()) {
    return ::testing::AssertionFailure() << "not logged once with its reason";
  }
  return unchangedApartFromPromptRows(before, game);
}

}  // namespace tramdesk

// What --explain adds for a learner: under the message, on the board's free
// row 25, the log's reason for a refusal and the cause of a charge of penalty
// points, standing until the next key or the end of the minute.
#pragma once

#include <cstddef>
#include <string_view>

#include "line/game.h"

namespace tramdesk {

class Explanation {
 public:
  // Off, it never writes anything, so the game is exactly as without it.
  explicit Explanation(bool on) : on_(on) {}

  // What the logs hold now is not news.
  void mark(const LineState& state);
  // The reason of a refusal, or else the cause of a charge, logged since the
  // mark, then marks again. The newest stands when there are several.
  void explainNews(Game& game);
  // At a key or the minute's end: the row goes blank again.
  void clear(Game& game);
  // Any other explanation on the same row, as the tutorial gives it.
  void show(Game& game, std::string_view text);

 private:
  bool on_;
  bool shown_ = false;
  std::size_t messages_ = 0;
  std::size_t charges_ = 0;
};

}  // namespace tramdesk

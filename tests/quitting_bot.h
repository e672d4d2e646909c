// The dispatcher bot as a player who quits once the clock shows a given time.
#pragma once

#include <string>
#include <utility>

#include "bot/dispatcher_bot.h"
#include "bot/player.h"
#include "line/board.h"

namespace tramdesk {

class QuittingBot final : public Player {
 public:
  // `quitAt` as the clock shows it, " 9.00"; empty: it plays the day out.
  explicit QuittingBot(std::string quitAt) : quitAt_(std::move(quitAt)) {}
  std::string onPoll(const TextScreen& screen) override {
    if (!quitAt_.empty() && screen.textAt(kClockColumn, kStatusRow, 5) == quitAt_) return "q";
    return bot_.onPoll(screen);
  }
  std::string onWait(const TextScreen& screen) override { return bot_.onWait(screen); }

 private:
  DispatcherBot bot_;
  std::string quitAt_;
};

}  // namespace tramdesk

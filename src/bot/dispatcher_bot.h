// A dispatcher at the keyboard: it reads only the screen (clock, cells,
// next-arrival panel, departures board, messages), remembers what it typed,
// and types its commands at the prompt like a player. It keeps a model of the
// line from both and checks that model against the screen every minute.
#pragma once

#include <string>
#include <vector>

#include "bot/dispatch_plan.h"
#include "bot/player.h"
#include "console/text_screen.h"

namespace tramdesk {

class DispatcherBot final : public Player {
 public:
  // Minutes ahead over which it weighs its choices.
  explicit DispatcherBot(int horizon = 40, bool throughMoves = true) : horizon_(horizon) {
    plan_.throughMoves = throughMoves;
    plan_.journal = &journal_;
  }
  DispatcherBot(const DispatcherBot&) = delete;
  DispatcherBot& operator=(const DispatcherBot&) = delete;

  std::string onPoll(const TextScreen& screen) override;
  std::string onWait(const TextScreen& screen) override;

  // Commands the game refused although the model allowed them.
  int refusals() const { return refusals_; }
  // Minutes at which the screen showed something else than the model expected.
  const std::vector<std::string>& surprises() const { return surprises_; }
  // The points the model expects the game to have charged.
  long expectedPoints() const { return plan_.points; }
  int commandsTyped() const { return typed_; }
  // Every command typed, every point charged and every surprise, with its minute.
  const std::vector<std::string>& journal() const { return journal_; }
  // The rating row as the game showed it at the end.
  const std::string& rating() const { return rating_; }

 private:
  void startMinute(const TextScreen& screen, int clock);
  void decide();
  void checkCells(const TextScreen& screen);
  void readAnnouncements(const TextScreen& screen);
  void surprise(const std::string& what);

  int horizon_;
  bot::Plan plan_;
  bool started_ = false;
  bool titleSeen_ = false;
  int clock_ = -1;
  std::vector<bot::Command> todo_;
  bool awaiting_ = false;  // a command was typed; its answer is on the screen now
  bot::Command last_;
  int refusals_ = 0;
  int typed_ = 0;
  std::vector<std::string> surprises_;
  std::vector<std::string> journal_;
  std::string rating_;
};

}  // namespace tramdesk

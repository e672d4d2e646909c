#include "shift/explanation.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "line/board.h"
#include "shift/log_screen.h"

namespace tramdesk {

void Explanation::mark(const LineState& state) {
  messages_ = state.messageLog.added;
  charges_ = state.chargeLog.charges.size();
}

void Explanation::explainNews(Game& game) {
  if (!on_) return;
  const LineState& state = game.state;
  const std::vector<LoggedMessage>& messages = state.messageLog.messages;
  const std::vector<Charge>& charges = state.chargeLog.charges;
  // The log lets its oldest messages go, never the newest.
  const std::size_t newMessages = state.messageLog.added - messages_;
  std::string text;
  for (std::size_t i = messages.size(); i > 0 && messages.size() - i < newMessages; --i) {
    // Notices of the next tram have no command and stand on row 21 already.
    if (!messages[i - 1].command.empty()) {
      text = loggedText(messages[i - 1]);
      break;
    }
  }
  if (text.empty() && charges.size() > charges_) text = chargeText(charges.back());
  mark(state);
  if (!text.empty()) show(game, text);
}

void Explanation::clear(Game& game) {
  if (!on_ || !shown_) return;
  clearExplanation(game.screen);
  shown_ = false;
}

void Explanation::show(Game& game, std::string_view text) {
  if (!on_) return;
  showExplanation(game.screen, text);
  shown_ = true;
}

}  // namespace tramdesk

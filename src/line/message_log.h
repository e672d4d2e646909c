// The shift's messages as the log shows them: every refusal with the command
// typed and why, and the notices of the next tram. Charges are kept in the
// charge log; each message notes how many came before it, so the two read
// back in the order they happened.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tramdesk {

struct LoggedMessage {
  std::uint16_t clock = 0;
  std::string command;    // as typed, "LM RM"; empty for a notice
  std::string_view text;  // a Polish catalogue key, composed with `args` where shown
  std::vector<std::string> args;
  std::size_t chargesBefore = 0;
  bool operator==(const LoggedMessage&) const = default;
};

struct MessageLog {
  // The log's screen shows the newest few; a day of refusals keeps no more
  // than these, so copying the line stays cheap however much is typed.
  static constexpr std::size_t kKept = 64;

  void add(LoggedMessage message) {
    if (messages.size() == 2 * kKept) messages.erase(messages.begin(), messages.begin() + kKept);
    messages.push_back(std::move(message));
    ++added;
  }

  std::vector<LoggedMessage> messages;
  std::size_t added = 0;  // every message of the shift, those let go included
  std::string command;    // the command being carried out, for its refusal
  int lastNotice = -1;    // the notice last logged, so each is logged once
  bool operator==(const MessageLog&) const = default;
};

}  // namespace tramdesk

// The shift's messages as the log shows them: every refusal with the command
// typed and why, and the notices of the next tram. Charges are kept in the
// charge log; each message notes how many came before it, so the two read
// back in the order they happened.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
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
  std::vector<LoggedMessage> messages;
  std::string command;  // the command being carried out, for its refusal
  int lastNotice = -1;  // the notice last logged, so each is logged once
  bool operator==(const MessageLog&) const = default;
};

}  // namespace tramdesk

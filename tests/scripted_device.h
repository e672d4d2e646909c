// A ConsoleDevice for tests: keys are scripted against a count of keyboard
// polls, so tests control simulated time exactly and no terminal is involved.
#pragma once

#include <algorithm>
#include <cstdint>
#include <deque>
#include <iterator>
#include <stdexcept>
#include <string_view>

#include "console/keyboard.h"

namespace tramdesk {

// Thrown when the game waits for a key the script does not have.
struct ScriptExhausted : std::runtime_error {
  ScriptExhausted() : std::runtime_error("the key script has run out") {}
};

class ScriptedDevice final : public ConsoleDevice {
 public:
  // Bytes that become waiting once `poll` polls have been made in all.
  // Scripted keys stay in the order of their polls, whatever order they are given in.
  void keysAt(std::uint64_t poll, std::string_view bytes) {
    // Most scripts are written in order: a search and an insert for each of
    // a day's keys add up under the sanitizers.
    if (events_.empty() || events_.back().atPoll <= poll) {
      for (char c : bytes) events_.push_back({poll, static_cast<std::uint8_t>(c)});
      return;
    }
    auto at = std::upper_bound(events_.begin(), events_.end(), poll,
                               [](std::uint64_t p, const Event& e) { return p < e.atPoll; });
    for (char c : bytes) at = std::next(events_.insert(at, {poll, static_cast<std::uint8_t>(c)}));
  }
  // Bytes waiting at once (or right after the ones already scripted).
  void keys(std::string_view bytes) { keysAt(lastPoll(), bytes); }
  // An extended key: 0 and the scan code.
  void extendedKey(std::uint8_t scan) {
    const std::uint64_t at = lastPoll();
    events_.push_back({at, 0});
    events_.push_back({at, scan});
  }

  void present(const TextScreen&) override { ++presents; }
  void ringBell() override { ++bells; }
  bool isKeyWaiting() override { return !events_.empty() && events_.front().atPoll <= polls; }
  std::uint32_t pollKeyboard(std::uint32_t count) override {
    if (count == 0) return 0;
    if (events_.empty() || events_.front().atPoll > polls + count) {
      polls += count;
      return count;
    }
    const std::uint64_t at = events_.front().atPoll;
    const auto made = static_cast<std::uint32_t>(at > polls + 1 ? at - polls : 1);
    polls += made;
    return made;
  }
  std::uint8_t readByte() override {
    if (events_.empty()) throw ScriptExhausted();
    const std::uint8_t b = events_.front().byte;
    events_.pop_front();
    return b;
  }

  // Only shown: a scripted minute is a count of polls at any speed.
  std::int64_t minuteNanoseconds() const override { return minute; }
  void setMinuteNanoseconds(std::int64_t nanoseconds) override { minute = nanoseconds; }

  bool scriptDone() const { return events_.empty(); }

  std::uint64_t polls = 0;  // polls made so far, the simulated time
  std::int64_t minute = 0;  // the real minute the game is told of; 0: none
  int presents = 0;
  int bells = 0;

 private:
  struct Event {
    std::uint64_t atPoll;
    std::uint8_t byte;
  };
  std::uint64_t lastPoll() const { return events_.empty() ? polls : events_.back().atPoll; }

  std::deque<Event> events_;
};

}  // namespace tramdesk

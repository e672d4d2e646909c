// Poll arithmetic in whole nanoseconds. A poll lasts minute / 12000, which is
// rarely a whole number of nanoseconds, so poll times are computed from the
// count, not summed.
#include "platform/poll_clock.h"

#include <algorithm>
#include <cstdint>

#include "console/keyboard.h"

namespace tramdesk {
namespace {

constexpr std::int64_t kShortestStall = 250'000'000;  // nanoseconds

}  // namespace

PollClock::PollClock(std::int64_t minuteNanoseconds, std::int64_t now)
    : minute_(minuteNanoseconds), base_(now) {}

std::int64_t PollClock::pollTime(std::uint64_t polls) const {
  const std::uint64_t minutes = polls / kPollsPerMinute;
  const std::uint64_t rest = polls % kPollsPerMinute;
  return base_ + static_cast<std::int64_t>(minutes) * minute_ +
         static_cast<std::int64_t>(rest) * minute_ / kPollsPerMinute;
}

std::int64_t PollClock::deadline(std::uint32_t polls) const {
  return pollTime(polls_ + polls);
}

std::uint32_t PollClock::pollsUntil(std::int64_t now, std::uint32_t limit) const {
  if (limit == 0) return 0;
  const std::int64_t since = now - base_;
  std::int64_t passed = 0;  // the last poll boundary at or before now, counted from the anchor
  if (since >= 0) {
    const std::int64_t rest = since % minute_;
    passed = since / minute_ * kPollsPerMinute + ((rest + 1) * kPollsPerMinute - 1) / minute_;
  }
  const std::int64_t made = passed - static_cast<std::int64_t>(polls_) + 1;
  return static_cast<std::uint32_t>(std::clamp<std::int64_t>(made, 1, limit));
}

void PollClock::advance(std::uint32_t polls) {
  polls_ += polls;
  // Fold whole minutes into the anchor, so the count stays small.
  const std::uint64_t minutes = polls_ / kPollsPerMinute;
  base_ += static_cast<std::int64_t>(minutes) * minute_;
  polls_ %= kPollsPerMinute;
}

void PollClock::setMinute(std::int64_t minuteNanoseconds) {
  const std::int64_t anchor = pollTime(polls_);
  if (frozen_) frozenAt_ += base_ - anchor;
  base_ = anchor;
  polls_ = 0;
  minute_ = minuteNanoseconds;
}

void PollClock::forgetStall(std::int64_t now) {
  // Ordinary late wake-ups are far shorter than this and are kept, so that
  // minutes do not drift.
  const std::int64_t longest = std::max<std::int64_t>(minute_, kShortestStall);
  const std::int64_t behind = now - deadline(0);
  if (behind > longest) base_ += behind;
}

void PollClock::restart(std::int64_t now) {
  base_ = now;
  polls_ = 0;
}

void PollClock::freeze(std::int64_t now) {
  if (frozen_) return;
  frozen_ = true;
  frozenAt_ = now - base_;
}

void PollClock::thaw(std::int64_t now) {
  if (!frozen_) return;
  frozen_ = false;
  base_ = now - frozenAt_;
}

}  // namespace tramdesk

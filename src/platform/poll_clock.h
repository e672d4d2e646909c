// Real time for the keyboard polls: a simulated minute of 12000 polls lasts a
// set number of nanoseconds. Times are nanoseconds on a monotonic clock. Poll
// boundaries are counted from an anchor, never from the last wake-up, so
// however late the process wakes the minutes do not drift.
#pragma once

#include <cstdint>

namespace tramdesk {

class PollClock {
 public:
  PollClock(std::int64_t minuteNanoseconds, std::int64_t now);

  // When `polls` more polls will have passed.
  std::int64_t deadline(std::uint32_t polls) const;
  // The polls made up to the one that finds a key waiting at `now`: at least
  // one, at most `limit`.
  std::uint32_t pollsUntil(std::int64_t now, std::uint32_t limit) const;
  void advance(std::uint32_t polls);
  // The polls from the last one counted on last `minuteNanoseconds` a minute;
  // those counted keep the times they had.
  void setMinute(std::int64_t minuteNanoseconds);
  std::int64_t minute() const { return minute_; }

  // A blocking read counts no polls: the next poll starts afresh at `now`.
  void restart(std::int64_t now);
  // No time passes between freeze and thaw; the poll in progress goes on
  // from where it was.
  void freeze(std::int64_t now);
  void thaw(std::int64_t now);
  bool frozen() const { return frozen_; }
  // A wake-up far behind the polls counted so far means the process was not
  // running (stopped from outside, or the machine slept): that time is
  // nobody's, so the count goes on from `now` instead of racing to catch up.
  void forgetStall(std::int64_t now);

 private:
  std::int64_t pollTime(std::uint64_t polls) const;

  std::int64_t minute_;
  std::int64_t base_;          // time of the anchor
  std::uint64_t polls_ = 0;    // polls counted since the anchor
  std::int64_t frozenAt_ = 0;  // time since the anchor when frozen
  bool frozen_ = false;
};

}  // namespace tramdesk

#include "platform/poll_clock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

namespace tramdesk {
namespace {

constexpr std::int64_t kSecond = 1'000'000'000;
constexpr std::int64_t kStart = 5 * kSecond;

// Whatever the batches and however odd the length of a minute, the minute
// boundaries stay where the anchor puts them.
TEST(PollClock, MinutesDoNotDrift) {
  const struct {
    std::int64_t minute;
    std::uint32_t batch;
  } cases[] = {{kSecond, 12000}, {50'000'001, 7}, {10'000'000, 11999}, {60 * kSecond, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.minute);
    PollClock clock(c.minute, kStart);
    std::uint64_t made = 0;
    const std::uint64_t total = 100ull * 12000;
    while (made < total) {
      const auto step = static_cast<std::uint32_t>(std::min<std::uint64_t>(c.batch, total - made));
      clock.advance(step);
      made += step;
    }
    EXPECT_EQ(clock.deadline(0), kStart + 100 * c.minute);
    EXPECT_EQ(clock.deadline(12000), kStart + 101 * c.minute);
  }
}

TEST(PollClock, PollsUntilAKeyCountTheOneThatFindsIt) {
  const std::int64_t minute = 12000 * 1000;  // a poll lasts 1000 ns
  const struct {
    const char* name;
    std::int64_t at;  // after the start
    std::uint32_t limit;
    std::uint32_t made;
  } cases[] = {
      {"at once", 0, 100, 1},
      {"within the first poll", 999, 100, 1},
      {"on the first boundary", 1000, 100, 2},
      {"after 41 polls", 41'500, 100, 42},
      {"no more than asked for", 500'000, 100, 100},
      {"a minute later", minute + 500, 20000, 12001},
      {"a clock read early still makes one", -50, 100, 1},
      {"none asked for", 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PollClock clock(minute, kStart);
    EXPECT_EQ(clock.pollsUntil(kStart + c.at, c.limit), c.made);
  }
}

TEST(PollClock, PollsAfterAdvancingCountFromTheLastCountedPoll) {
  PollClock clock(12000 * 1000, kStart);
  clock.advance(11990);
  EXPECT_EQ(clock.pollsUntil(kStart + 11'990'000, 20), 1u);
  EXPECT_EQ(clock.pollsUntil(kStart + 12'000'500, 20), 11u);
}

TEST(PollClock, FrozenTimeDoesNotCount) {
  PollClock clock(kSecond, kStart);
  clock.advance(6000);                      // half a minute
  clock.freeze(kStart + kSecond * 7 / 10);  // 0.2 s into the next half
  clock.freeze(kStart + 50 * kSecond);      // already frozen: ignored
  EXPECT_TRUE(clock.frozen());
  clock.thaw(kStart + 100 * kSecond);
  EXPECT_FALSE(clock.frozen());
  // 0.3 s of the minute were left when it froze.
  EXPECT_EQ(clock.deadline(6000), kStart + 100 * kSecond + kSecond * 3 / 10);
}

TEST(PollClock, RestartCountsFromNow) {
  PollClock clock(kSecond, kStart);
  clock.advance(3000);
  clock.restart(kStart + 40 * kSecond);
  EXPECT_EQ(clock.deadline(9000), kStart + 40 * kSecond + kSecond * 3 / 4);
}

TEST(PollClock, TimeNobodySawIsNotRacedThrough) {
  const struct {
    const char* name;
    std::int64_t minute;
    std::int64_t late;  // how far behind the polls counted the process wakes
    bool kept;
  } cases[] = {
      {"a late wake-up is kept", kSecond, 20'000'000, true},
      {"up to a whole minute is kept", kSecond, kSecond, true},
      {"a long stall is forgotten", kSecond, 600 * kSecond, false},
      {"short minutes keep a quarter second", 10'000'000, 200'000'000, true},
      {"short minutes forget a second", 10'000'000, kSecond, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PollClock clock(c.minute, kStart);
    clock.advance(12000);
    const std::int64_t now = kStart + c.minute + c.late;
    clock.forgetStall(now);
    EXPECT_EQ(clock.deadline(12000), (c.kept ? kStart + c.minute : now) + c.minute);
  }
}

}  // namespace
}  // namespace tramdesk

namespace tramdesk {
namespace {

// A new speed counts from the last poll counted: the polls before keep their
// times, the polls after take the new length.
TEST(PollClock, ANewMinuteStartsAtTheLastCountedPoll) {
  PollClock clock(kSecond, kStart);
  clock.advance(6000);
  clock.setMinute(kSecond / 4);
  EXPECT_EQ(clock.minute(), kSecond / 4);
  EXPECT_EQ(clock.deadline(0), kStart + kSecond / 2);
  EXPECT_EQ(clock.deadline(6000), kStart + kSecond / 2 + kSecond / 8);
  EXPECT_EQ(clock.pollsUntil(kStart + kSecond / 2 + kSecond / 4, 24000), 12001u);

  // Frozen at the change: the time up to the freeze still counts as it did.
  PollClock frozen(kSecond, kStart);
  frozen.advance(3000);
  frozen.freeze(kStart + kSecond / 2);
  frozen.setMinute(2 * kSecond);
  frozen.thaw(kStart + 10 * kSecond);
  EXPECT_EQ(frozen.deadline(0), kStart + 10 * kSecond - kSecond / 4);
}

}  // namespace
}  // namespace tramdesk

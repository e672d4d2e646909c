/*
 * Checks the text made from a minute's length in nanoseconds, from whole seconds down to
 * hundredths, against a table.
 */
#include "shift/speed.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace tramdesk {
namespace {

constexpr std::int64_t kMs = kNanosecondsPerMillisecond;

// Half a hundredth is added before the division: 1'999'000'000 gives 200 hundredths, hence "2".
TEST(Speed, SecondsAsTheStatusLineShowsThem) {
  const struct {
    std::int64_t nanoseconds;
    const char* text;
  } cases[] = {
      {4000 * kMs, "4"},     {500 * kMs, "0.5"},   {250 * kMs, "0.25"},
      {100 * kMs, "0.1"},    {10 * kMs, "0.01"},   {60000 * kMs, "60"},
      {333'333'333, "0.33"}, {1'999'000'000, "2"}, {12'340 * kMs, "12.34"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(secondsText(c.nanoseconds), c.text) << c.nanoseconds;
  }
}

}  // namespace
}  // namespace tramdesk

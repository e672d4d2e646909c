#include "console/text_screen.h"

#include <gtest/gtest.h>

namespace tramdesk {
TEST(TextScreen, StartsBlank) { EXPECT_EQ(TextScreen().charAt(1, 1), ' '); }
}  // namespace tramdesk

#include <gtest/gtest.h>

#include "platform/single.h"

TEST(Placeholder, Builds) { EXPECT_EQ(velkor::ToInt16(10.5), 10); }

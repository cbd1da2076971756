#include "engine/core/Format.h"

#include <gtest/gtest.h>

int main2();
TEST(FormatSmoke, Basic) {
    EXPECT_EQ(Format("{0:N0} coins, {1:00}:{2:00}", 12345, 7, 5), "12,345 coins, 07:05");
}

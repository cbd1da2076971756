#include "engine/core/ObjectTable.h"

#include <gtest/gtest.h>

TEST(ObjectTable, ReusedSlotLeavesOldIdReadingNone) {
    ObjectTable table;
    int a = 0;
    int b = 0;
    auto* objectA = reinterpret_cast<Object*>(&a);
    auto* objectB = reinterpret_cast<Object*>(&b);
    const ObjectId first = table.Add(objectA);
    table.Remove(first);
    const ObjectId second = table.Add(objectB);
    EXPECT_EQ(first.slot, second.slot);
    EXPECT_NE(first.generation, second.generation);
    EXPECT_EQ(table.Find(first), nullptr);
    EXPECT_EQ(table.Find(second), objectB);
    EXPECT_EQ(table.Find(ObjectId{}), nullptr);
}

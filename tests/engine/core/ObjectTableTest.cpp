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

#if defined(PACTUM_ASSERTS)
// Only the engine removes ids, once per object: a second removal means its bookkeeping is broken,
// which checked builds stop at instead of letting the slot's next object be freed by mistake.
TEST(ObjectTableDeathTest, RemovingAnIdTwiceStopsACheckedBuild) {
    ObjectTable table;
    int a = 0;
    const ObjectId id = table.Add(reinterpret_cast<Object*>(&a));
    table.Remove(id);
    EXPECT_DEATH(table.Remove(id), "engine invariant broken: an object removed from the object table");
}
#endif

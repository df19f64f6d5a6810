// The generational table under objects, routines and physics bodies.
#include "platform/core/SlotMap.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

using namespace platform;
using testing::ElementsAre;

TEST(SlotMapTest, AHandleReadsEmptyOnceErasedEvenWhenItsSlotIsReused) {
    SlotMap<std::string> map;
    EXPECT_EQ(map.Get(Handle{}), nullptr) << "the zero handle is never a value";
    const Handle a = map.Insert("a");
    const Handle b = map.Insert("b");
    // Slot 0 must not be handed out, because the zero handle has to stay empty.
    EXPECT_NE(a.slot, 0u);
    ASSERT_NE(map.Get(a), nullptr);
    EXPECT_EQ(*map.Get(a), "a");

    EXPECT_TRUE(map.Erase(a));
    EXPECT_FALSE(map.Erase(a)) << "a stale handle erases nothing";
    EXPECT_EQ(map.Get(a), nullptr);
    EXPECT_EQ(map.AtSlot(a.slot), nullptr);

    const Handle c = map.Insert("c");
    EXPECT_EQ(c.slot, a.slot) << "the freed slot is used again";
    // The slot numbers are equal here, so the handles must differ in their other part. That
    // difference is what keeps a stale handle from reading the new value.
    EXPECT_NE(c, a);
    EXPECT_EQ(map.Get(a), nullptr) << "the old handle does not reach the new value";
    EXPECT_EQ(*map.Get(c), "c");
    EXPECT_EQ(*map.Get(b), "b");
    EXPECT_EQ(map.size(), 2u);
    EXPECT_EQ(map.Get(Handle{99, 1}), nullptr) << "a slot never handed out";
}

TEST(SlotMapTest, SlotsAreReusedLastFreedFirstAndWalkedInSlotOrder) {
    SlotMap<int> map;
    std::vector<Handle> h;
    h.reserve(5);
    for (int i = 0; i < 5; ++i) h.push_back(map.Insert(i));
    // Slot 1 is freed before slot 3, so the next insert takes slot 3 and the one after it takes
    // slot 1.
    map.Erase(h[1]);
    map.Erase(h[3]);
    EXPECT_EQ(map.Insert(30).slot, h[3].slot);
    EXPECT_EQ(map.Insert(10).slot, h[1].slot);
    const Handle last = map.Insert(5);
    EXPECT_EQ(last.slot, map.slotEnd() - 1) << "no free slot: a new one at the end";

    std::vector<int> seen;
    // The slots now hold 0, 10, 2, 30, 4, 5. Erasing the first leaves a hole that the walk must
    // skip.
    map.Erase(h[0]);
    map.ForEach([&](int& v) { seen.push_back(v); });
    EXPECT_THAT(seen, ElementsAre(10, 2, 30, 4, 5));
}

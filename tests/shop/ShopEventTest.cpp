/*
 * Checks how an event treats its subscribers by logging their calls: they run in the order they
 * subscribed, they leave through their owner component or the number Subscribe returned, and a
 * change made while the event is raised counts from the next raise.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ShopFixture.h"
#include "shop/ShopEvent.h"

namespace {

using namespace shop_testing;
using ::testing::ElementsAre;

class ShopEventTest : public ShopSceneTest {};

TEST_F(ShopEventTest, SubscribersRunInOrderAndLeaveCleanly) {
    ShopEvent<int> event;
    event.Raise(1);  // nobody listening: nothing happens
    std::vector<std::string> calls;
    auto* panel = platform::GameObject::Create("panel")->AddComponent<ShopItems>();
    auto* other = platform::GameObject::Create("other")->AddComponent<ShopItems>();
    event.Subscribe([&](int v) { calls.push_back("a" + std::to_string(v)); });
    event.Subscribe([&](int v) { calls.push_back("panel" + std::to_string(v)); }, panel);
    const int late = event.Subscribe([&](int v) { calls.push_back("b" + std::to_string(v)); });
    event.Subscribe([&](int v) { calls.push_back("other" + std::to_string(v)); }, other);
    event.Raise(1);
    EXPECT_THAT(calls, ElementsAre("a1", "panel1", "b1", "other1"));

    // A destroyed subscriber is never called again.
    calls.clear();
    // The component passed to Subscribe ties the entry to its object, so nothing has to
    // unsubscribe here.
    scene->DestroyImmediate(&other->gameObject());
    event.Raise(2);
    EXPECT_THAT(calls, ElementsAre("a2", "panel2", "b2"));

    calls.clear();
    EXPECT_TRUE(event.Unsubscribe(panel));
    // The first call already removed the panel's entry; a repeat reports false instead of failing.
    EXPECT_FALSE(event.Unsubscribe(panel));
    EXPECT_TRUE(event.Unsubscribe(late));
    event.Raise(3);
    EXPECT_THAT(calls, ElementsAre("a3"));
}

TEST_F(ShopEventTest, ChangesDuringARaiseCountFromTheNextOne) {
    ShopEvent<> event;
    int first = 0, added = 0;
    int id = 0;
    id = event.Subscribe([&] {
        ++first;
        event.Unsubscribe(id);
        event.Subscribe([&] { ++added; });
    });
    event.Subscribe([&] { ++first; });
    event.Raise();
    EXPECT_EQ(first, 2);
    EXPECT_EQ(added, 0);
    // The self-removed subscriber is gone, so first grows by one, from 2 to 3.
    event.Raise();
    EXPECT_EQ(first, 3);
    EXPECT_EQ(added, 1);
}

}  // namespace

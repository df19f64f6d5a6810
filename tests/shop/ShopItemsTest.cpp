/*
 * Covers single items and the container that collects them: when a change of ownership is
 * announced, which items ignore writes, how the child list is built, and what idle animation and
 * sounds do. Tests of one item add its component to a fresh object, since ownership and rotation
 * need no controller. The sound test builds a whole shop, because clips play through the
 * controller's audio source.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ShopFixture.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Time.h"

namespace {

using namespace shop_testing;
using ::testing::ElementsAre;

// 4410 samples at 44100 per second give a tenth of a second of sound. Its content does not matter,
// as clips are told apart by name.
platform::AudioClipPtr Beep(const char* name) {
    return platform::AudioClip::FromFloat(name, std::vector<float>(4410, 0.1f), 1, 44100);
}

class ShopItemsTest : public ShopSceneTest {};

TEST_F(ShopItemsTest, OwnershipEventFiresOnEveryChangeAndNeverOnARepeat) {
    auto* item = platform::GameObject::Create("snail")->AddComponent<TridShopItem>();
    std::vector<std::pair<IShopItem*, bool>> seen;
    // Stores the state read inside the callback, which shows that the new value is already in
    // place when the event fires.
    item->ItemActivated().Subscribe([&](IShopItem* i) { seen.emplace_back(i, i->IsActivated()); });

    struct Step {
        bool write;
        // A running total, not the events of one step: the five writes leave it at 0, 1, 1, 2 and
        // 2.
        size_t eventsAfter;
    };
    // Starts locked: a repeat of the current value is silent in both directions.
    for (Step s : {Step{false, 0}, Step{true, 1}, Step{true, 1}, Step{false, 2}, Step{false, 2}}) {
        item->SetIsActivated(s.write);
        EXPECT_EQ(item->IsActivated(), s.write);
        EXPECT_EQ(seen.size(), s.eventsAfter) << "after writing " << s.write;
    }
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], std::make_pair(static_cast<IShopItem*>(item), true));
    EXPECT_EQ(seen[1], std::make_pair(static_cast<IShopItem*>(item), false));
}

TEST_F(ShopItemsTest, ACopiedModelIsNotHeardByTheOriginalsListeners) {
    auto* original = platform::GameObject::Create("snail")->AddComponent<TridShopItem>();
    original->m_UnlockType = ItemUnlockType::Lottery;
    int heard = 0;
    original->ItemActivated().Subscribe([&](IShopItem*) { ++heard; });
    // The copy takes over field values such as the unlock type, but not the subscriptions, and its
    // ownership is separate from then on.
    platform::GameObject* copyObj = scene->Instantiate(original->gameObject());
    auto* copy = copyObj->GetComponent<TridShopItem>();
    ASSERT_NE(copy, original);
    EXPECT_EQ(copy->UnlockType(), ItemUnlockType::Lottery);
    copy->SetIsActivated(true);
    EXPECT_EQ(heard, 0);
    EXPECT_FALSE(original->IsActivated());
}

TEST_F(ShopItemsTest, FixedItemsIgnoreWhatIsWrittenToThem) {
    auto* def = platform::GameObject::Create("cube")->AddComponent<DefaultTridShopItem>();
    auto* rnd = platform::GameObject::Create("dice")->AddComponent<RandomTridShopItem>();
    int events = 0;
    def->ItemActivated().Subscribe([&](IShopItem*) { ++events; });
    rnd->ItemActivated().Subscribe([&](IShopItem*) { ++events; });

    // Both items start out owned, so false would be a real change, and true after it would be one
    // again if the first write had been kept.
    for (bool v : {false, true, false}) {
        def->SetIsActivated(v);
        rnd->SetIsActivated(v);
        rnd->SetUnlockType(ItemUnlockType::Money);
        EXPECT_TRUE(def->IsActivated());
        EXPECT_TRUE(rnd->IsActivated());
    }
    EXPECT_EQ(events, 0);
    // The default item keeps everything else of an ordinary item.
    EXPECT_EQ(def->Name(), "cube");
    EXPECT_EQ(def->UnlockType(), ItemUnlockType::Money);
    EXPECT_FLOAT_EQ(def->Width(), 20);

    EXPECT_EQ(rnd->UnlockType(), ItemUnlockType::RandomItem);
    // 128 is a single bit, which lets callers add this type to a mask of types or leave it out.
    EXPECT_EQ(int(rnd->UnlockType()), 128);
    EXPECT_FLOAT_EQ(rnd->Width(), 0);
    EXPECT_EQ(rnd->ID(), "RandomItemID");
    // Its Name is its own field, not its object's name.
    EXPECT_EQ(rnd->Name(), "Random");
    EXPECT_EQ(rnd->Description(), "Random Item");
    rnd->SetDescription("Any of yours");
    rnd->SetDisplayName("Surprise");
    EXPECT_EQ(rnd->Description(), "Any of yours");
    EXPECT_EQ(rnd->DisplayName(), "Surprise");
}

TEST_F(ShopItemsTest, ContainerCollectsItemChildrenInOrderOnce) {
    // A plain child between items, and names that are prefixes of each other.
    MakeItems({{"pig", ItemUnlockType::Money}, {"pig2", ItemUnlockType::Lottery}});
    platform::GameObject* plain = platform::GameObject::Create("stand");
    plain->transform().SetParent(&container->transform());
    platform::GameObject* last = platform::GameObject::Create("p");
    last->transform().SetParent(&container->transform());
    last->AddComponent<TridShopItem>();
    // Inactive models are collected too.
    last->SetActive(false);
    // MakeItems added this component before "p" was parented. "p" is still found because the
    // children are walked at the first GetItems call, not when the component is added.
    auto* models = container->GetComponent<ShopItems>();

    std::vector<std::string> names;
    for (IShopItem* item : models->GetItems()) names.push_back(item->Name());
    EXPECT_THAT(names, ElementsAre("pig", "pig2", "p"));

    // Later calls keep the first list, without walking the children again.
    platform::GameObject::Create("late")->transform().SetParent(&container->transform());
    container->transform().Find("late")->gameObject().AddComponent<TridShopItem>();
    // The container now has four item children, yet the list stays at three.
    EXPECT_EQ(models->GetItems().size(), 3u);
}

TEST_F(ShopItemsTest, DuplicateNamesFailTheCollection) {
    MakeItems({{"frog", ItemUnlockType::Money},
               {"toad", ItemUnlockType::Money},
               {"frog", ItemUnlockType::Lottery}});
    auto* models = container->GetComponent<ShopItems>();
    try {
        // The clash shows up when the list is first collected; building the models with a repeated
        // name succeeds.
        models->GetItems();
        FAIL() << "a duplicate name was accepted";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "duplicate item name:frog");
    }
}

TEST_F(ShopItemsTest, IdleAnimationRestoresTheRotationItSaved) {
    auto* item = platform::GameObject::Create("snail")->AddComponent<TridShopItem>();
    item->Trans().setEulerAngles({0, 30, 0});
    // Saves the 30 degree turn. The rotation set next is thrown away by StopIdleAnimation.
    item->StartIdleAnimation();
    item->Trans().setEulerAngles({10, 200, 5});
    item->Trans().setPosition({3, 4, 0});
    item->StopIdleAnimation();
    EXPECT_NEAR(item->Trans().eulerAngles().y, 30, 1e-3);
    EXPECT_NEAR(item->Trans().eulerAngles().x, 0, 1e-3);
    // Only the rotation comes back; the model stays where it was moved.
    EXPECT_EQ(item->Trans().position(), platform::Vec3(3, 4, 0));
}

TEST_F(ShopItemsTest, RandomItemSpinsAtItsSpeedPerSecond) {
    auto* rnd = platform::GameObject::Create("dice")->AddComponent<RandomTridShopItem>();
    rnd->m_RotateSpeed = 90;
    Frames(1);  // a 1/60 s frame
    // The turn comes from this call, not from the frame itself: 90 degrees per second over 1/60 s
    // is 1.5 degrees.
    rnd->RotateSelf();
    EXPECT_NEAR(rnd->Trans().eulerAngles().y, 90.0f / 60.0f, 1e-3);
    rnd->StartIdleAnimation();
    for (int i = 0; i < 30; ++i) rnd->RotateSelf();
    // One call before the idle animation and 30 during it make 31 turns of 1.5 degrees, 46.5 in
    // all. Stopping goes back to the 1.5 that was saved at the start, not to zero.
    EXPECT_NEAR(rnd->Trans().eulerAngles().y, 90.0f * 31 / 60, 1e-2);
    rnd->StopIdleAnimation();
    EXPECT_NEAR(rnd->Trans().eulerAngles().y, 90.0f / 60.0f, 1e-3);
}

TEST_F(ShopItemsTest, ItemSoundPlaysThroughTheShopOnlyWithAClipAndSoundOn) {
    MakeShop();
    // The casts hold because the roster builds "snail" as a plain item and "dice" as the random
    // one.
    auto* snail = static_cast<TridShopItem*>(Item("snail"));
    auto* dice = static_cast<RandomTridShopItem*>(Item("dice"));

    snail->PlayAudio();  // no clip set: silence
    EXPECT_EQ(audio->startCount(), 0);

    snail->m_Audio = Beep("snail-hello");
    dice->m_Audio = Beep("dice-roll");
    snail->PlayAudio();
    EXPECT_TRUE(audio->IsClipPlaying("snail-hello"));
    // One source: the next sound replaces the one playing.
    dice->PlayAudio();
    EXPECT_FALSE(audio->IsClipPlaying("snail-hello"));
    EXPECT_TRUE(audio->IsClipPlaying("dice-roll"));

    shop->IsSoundOn = false;
    // Ends the dice sound that is still playing, so that an empty list afterwards shows the snail
    // stayed silent.
    shop->StopAudio();
    snail->PlayAudio();
    EXPECT_TRUE(audio->Playing().empty());
    // One start for the snail and one for the dice; the calls without a clip and with sound off
    // added none.
    EXPECT_EQ(audio->startCount(), 2);
}

}  // namespace

// The carousel under a real camera, driven by scripted pointer input.
#include "shop/view/ListControl.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/camera/Camera.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "shop/ShopFixture.h"

namespace {

using namespace shop_testing;
using MoravelGame::Tools::Shop::View::ListControl;
using platform::Vec3;

platform::AudioClipPtr Clip(const std::string& name) {
    return platform::AudioClip::FromFloat(name, std::vector<float>(441, 0.1f), 1, 44100);
}

class ListControlTest : public ShopSceneTest {
  protected:
    void SetUp() override {
        ShopSceneTest::SetUp();
        MakeShop();
        platform::GameObject* eye = platform::GameObject::Create("ShopCamera");
        eye->transform().setPosition({0, 1, -10});
        camera = eye->AddComponent<platform::Camera>();

        platform::GameObject* row = platform::GameObject::Create("Row");
        list = row->AddComponent<ListControl>();
        list->m_Camera = camera;
        list->m_Audio = Clip("tick");
        list->CurrentItemChanged.Subscribe([this](IShopItem* item) { changed.push_back(item); });

        // Each model its own size and its own sound, so compounding scales and
        // the wrong voice both show.
        for (size_t i = 0; i < Roster().size(); ++i) {
            IShopItem* item = Item(Roster()[i].name);
            item->Trans().setLocalScale(Vec3(0.5f + 0.1f * float(i)));
            base.push_back(item->Trans().localScale());
            if (auto* t = dynamic_cast<TridShopItem*>(item)) t->m_Audio = Clip(Roster()[i].name);
            row_.push_back(item);
        }
        list->AddItems(row_);
        list->Show();
        changed.clear();
        audio->ClearHistory();
    }

    float d() const { return list->ItemSpacing(); }
    float RowX() const { return list->transform().position().x; }
    int Next() const { return platform::Time::frameCount() + 1; }
    // Screen pixels that move the row by that many item spacings.
    float Px(float spacings) const {
        return spacings * list->m_ItemWidth * float(platform::Screen::width());
    }
    // The world x of the screen's centre, where the centred item stands.
    float CentreX() const {
        return camera
            ->ScreenToWorldPoint(
                {platform::Screen::width() * 0.5f, platform::Screen::height() * 0.5f, 0})
            .x;
    }
    // Frames until the fling and the snap are over; fails rather than hangs.
    int Settle(int limit = 600) {
        int n = 0;
        while (list->IsSettling() && n < limit) {
            Frames(1);
            ++n;
        }
        EXPECT_LT(n, limit) << "the row never came to rest";
        return n;
    }
    // Drags by `spacings` in one move, then holds still long enough that the
    // release is slow (the fling stays below its stop speed).
    void SlowDrag(float spacings) {
        const int f = Next();
        const float x0 = 540, x1 = x0 - Px(spacings);
        platform::InputScript s;
        s.Press(f, x0, 960).Move(f + 1, x1, 960).Release(f + 300, x1, 960);
        platform::Input::Play(s);
        Frames(300);
    }
    void ExpectCentredOn(int index) {
        ASSERT_GE(index, 0);
        EXPECT_EQ(list->LeftScrolledCount(), index);
        EXPECT_NEAR(RowX(), -float(index) * d(), 1e-4f);
        IShopItem* item = row_[size_t(index)];
        EXPECT_NEAR(item->Trans().position().x, CentreX(), 1e-4f);
        EXPECT_NEAR(item->Trans().localScale().x, base[size_t(index)].x * 1.6f, 1e-4f);
        EXPECT_EQ(list->TotalLeftOffset(), 0.0f);
        EXPECT_EQ(list->ItemOnShow(), item);
    }

    platform::Camera* camera = nullptr;
    ListControl* list = nullptr;
    std::vector<IShopItem*> row_;
    std::vector<Vec3> base;
    std::vector<IShopItem*> changed;
};

TEST_F(ListControlTest, ShowLaysTheRowOutOneSpacingApartFromTheCentre) {
    ASSERT_GT(d(), 0.0f);
    EXPECT_TRUE(list->gameObject().activeSelf());
    EXPECT_EQ(list->CurrentItem(), row_[0]);
    for (size_t i = 0; i < row_.size(); ++i) {
        EXPECT_EQ(row_[i]->Trans().parent(), &list->transform());
        EXPECT_TRUE(row_[i]->Trans().gameObject().activeSelf());
        EXPECT_NEAR(row_[i]->Trans().position().x, CentreX() + float(i) * d(), 1e-4f);
    }
    EXPECT_EQ(list->transform().position(), Vec3(0, 1, 0));
}

// A tap has no speed: no motion and no snap, but the centred item comes on
// show, and an owned one plays its own sound once.
TEST_F(ListControlTest, TapWithoutMovementShowsTheCentredItemWithoutSnapping) {
    for (int held : {0, 5}) {  // 0: press and release in one frame
        SCOPED_TRACE(held);
        list->Show();
        audio->ClearHistory();
        for (int tap = 0; tap < 2; ++tap) {
            platform::Input::Play(platform::InputScript().Tap(Next(), 540, 960, held));
            Frames(held + 2);
            EXPECT_FALSE(list->IsSettling());
            EXPECT_EQ(RowX(), 0.0f);
            EXPECT_EQ(list->TotalLeftOffset(), 0.0f);
            EXPECT_EQ(list->ItemOnShow(), Item("cube"));
        }
        EXPECT_EQ(audio->PlayCount("cube"), 1) << "only the first tap brings it on show";
        EXPECT_EQ(audio->PlayCount("tick"), 0);
    }
    // A locked item comes on show in silence.
    list->ScrollToItem(Item("snail"));
    platform::Input::Play(platform::InputScript().Tap(Next(), 540, 960, 3));
    Frames(5);
    EXPECT_EQ(list->ItemOnShow(), Item("snail"));
    EXPECT_EQ(audio->PlayCount("snail"), 0);
}

// A slow release snaps to the nearest item; forward only when the bounds allow.
TEST_F(ListControlTest, SlowReleaseSnapsToTheNearestItemWithinBounds) {
    struct Case {
        const char* what;
        int start;
        float spacings;  // positive: the row pulled left
        int expected;
    } cases[] = {
        {"0.4 past an item snaps back", 2, 0.4f, 2},
        {"0.6 past an item snaps forward", 2, 0.6f, 3},
        {"0.4 the other way snaps back", 2, -0.4f, 2},
        {"0.6 the other way snaps to the previous one", 2, -0.6f, 1},
        {"0.6 past the last item cannot go on", 8, 0.6f, 8},
        {"0.6 before the first item cannot go on", 0, -0.6f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        list->Hide();  // as the screen does between two showings
        list->AddItems(row_);
        list->Show();
        list->ScrollToItem(row_[size_t(c.start)]);
        SlowDrag(c.spacings);
        EXPECT_NEAR(RowX(), -(float(c.start) + c.spacings) * d(), 1e-3f) << "moved before release";
        Frames(1);
        Settle();
        ExpectCentredOn(c.expected);
        for (size_t i = 0; i < row_.size(); ++i)
            if (int(i) != c.expected) {
                EXPECT_LT(row_[i]->Trans().localScale().x, base[i].x * 1.6f - 1e-3f) << i;
            }
    }
}

// Duration 0: infinite or undefined speed must never reach the row's position.
TEST_F(ListControlTest, GestureOfNoDurationDoesNotFling) {
    // Time stands still, so the finger moves the row but the gesture takes 0 s.
    platform::Time::setTimeScale(0);
    const int f = Next();
    platform::InputScript s;
    s.Press(f, 540, 960).Move(f + 1, 540 - Px(0.3f), 960).Release(f + 2, 540 - Px(0.3f), 960);
    platform::Input::Play(s);
    Frames(10);
    EXPECT_TRUE(std::isfinite(RowX()));
    EXPECT_NEAR(RowX(), -0.3f * d(), 1e-4f);
    EXPECT_EQ(list->ItemOnShow(), Item("cube"));
    platform::Time::setTimeScale(1);
    Settle();
    ExpectCentredOn(0);
}

TEST_F(ListControlTest, DraggingPastTheEndsStopsAtTheBoundsAndKeepsTheIndexOnTheRow) {
    const int n = int(row_.size());
    struct Case {
        float spacings;
        float limitX;
        int index;
    } cases[] = {
        {float(n) + 3, -(d() * float(n) - 0.1f), n - 1},  // far left beyond the last item
        {-3, d() - 0.1f, 0},                              // far right before the first
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spacings);
        list->Show();
        // Small finger steps, one per frame, as a real swipe.
        const int f = Next(), steps = 120;
        platform::InputScript s;
        s.Press(f, 540, 960);
        float x = 540;
        for (int i = 1; i <= steps; ++i) {
            x -= Px(c.spacings) / steps;
            s.Move(f + i, x, 960);
        }
        platform::Input::Play(s);
        int worst = 0;
        for (int i = 0; i <= steps; ++i) {
            Frames(1);
            worst = std::max(worst, list->LeftScrolledCount());
            EXPECT_GE(list->LeftScrolledCount(), 0);
        }
        EXPECT_LE(worst, n - 1);
        EXPECT_EQ(list->LeftScrolledCount(), c.index);
        // Stopped within one finger step of the bound, never beyond it.
        const float step = std::fabs(c.spacings) * d() / steps;
        if (c.limitX < 0) {
            EXPECT_GE(RowX(), c.limitX - 1e-4f);
            EXPECT_LT(RowX(), c.limitX + step + 1e-4f);
        } else {
            EXPECT_LE(RowX(), c.limitX + 1e-4f);
            EXPECT_GT(RowX(), c.limitX - step - 1e-4f);
        }
        EXPECT_EQ(list->CurrentItem(), row_[size_t(c.index)]);
        // Released: the fling is refused at the bound and the snap brings the
        // end item back to the centre.
        platform::Input::Play(platform::InputScript().Release(Next() + 300, x, 960));
        Frames(302);
        Settle();
        ExpectCentredOn(c.index);
    }
}

TEST_F(ListControlTest, EmptyRowHasNoCurrentItemAndDoesNotMove) {
    list->ClearItems();
    list->Show();
    EXPECT_TRUE(list->Items().empty());
    EXPECT_EQ(list->CurrentItem(), nullptr);
    const int f = Next();
    platform::InputScript s;
    s.Press(f, 540, 960).Move(f + 2, 100, 960).Release(f + 4, 100, 960);
    platform::Input::Play(s);
    Frames(30);
    EXPECT_EQ(RowX(), 0.0f);
    EXPECT_EQ(list->CurrentItem(), nullptr);
    list->ScrollToItem(nullptr);  // nothing to take: logged, no crash
    EXPECT_EQ(list->CurrentItem(), nullptr);
}

TEST_F(ListControlTest, JumpTicksOnceAndRaisesTwiceWithoutAnimation) {
    list->ScrollToItem(row_[3]);
    EXPECT_EQ(audio->PlayCount("tick"), 1);
    EXPECT_EQ(changed, (std::vector<IShopItem*>{row_[3], row_[3]}));
    EXPECT_FALSE(list->IsSettling());
    EXPECT_EQ(list->TotalLeftOffset(), 0.0f);
    EXPECT_EQ(list->LeftScrolledCount(), 3);
    EXPECT_NEAR(RowX(), -3 * d(), 1e-4f);
    EXPECT_NEAR(row_[3]->Trans().localScale().x, base[3].x * 1.6f, 1e-4f);
    EXPECT_NEAR(row_[2]->Trans().localScale().x, base[2].x, 1e-4f);
    EXPECT_NEAR(row_[4]->Trans().localScale().x, base[4].x, 1e-4f);

    // Onto the centred item again: only the event, for panels to refresh.
    changed.clear();
    list->ScrollToItem(row_[3]);
    EXPECT_EQ(audio->PlayCount("tick"), 1);
    EXPECT_EQ(changed, std::vector<IShopItem*>{row_[3]});

    // No item means the first one.
    changed.clear();
    list->ScrollToItem(nullptr);
    EXPECT_EQ(list->LeftScrolledCount(), 0);
    EXPECT_NEAR(RowX(), 0.0f, 1e-4f);
    EXPECT_EQ(changed, (std::vector<IShopItem*>{row_[0], row_[0]}));
}

TEST_F(ListControlTest, ClearItemsGivesTheModelsBackHiddenAtTheirOwnScale) {
    list->ScrollToItem(row_[1]);  // scales a few of them
    ASSERT_NE(row_[1]->Trans().localScale(), base[1]);
    list->Hide();
    EXPECT_TRUE(list->Items().empty());
    EXPECT_FALSE(list->gameObject().activeSelf());
    for (size_t i = 0; i < row_.size(); ++i) {
        EXPECT_EQ(row_[i]->Trans().parent(), &container->transform()) << i;
        EXPECT_FALSE(row_[i]->Trans().gameObject().activeSelf()) << i;
        EXPECT_NEAR(row_[i]->Trans().localScale().x, base[i].x, 1e-6f) << i;
    }
}

// The own scale is recorded once for every carousel: a model handed on while
// drawn large must not make the large size its own.
TEST_F(ListControlTest, OwnScaleIsSharedAndRecordedOnce) {
    list->ScrollToItem(row_[2]);
    const Vec3 large = row_[2]->Trans().localScale();
    ASSERT_GT(large.x, base[2].x * 1.5f);
    list->RemoveItem(row_[2]);
    EXPECT_EQ(list->Items().size(), row_.size() - 1);

    ListControl* other = platform::GameObject::Create("LotteryRow")->AddComponent<ListControl>();
    other->m_Camera = camera;
    other->AddItem(row_[2]);
    other->Show();
    other->ScrollToItem(row_[2]);
    EXPECT_NEAR(row_[2]->Trans().localScale().x, base[2].x * 1.6f, 1e-4f);
    other->ResetItemScale(row_[2]);
    EXPECT_NEAR(row_[2]->Trans().localScale().x, base[2].x, 1e-6f);
}

TEST_F(ListControlTest, FlingCarriesOnThenSnapsExactlyOntoAnItem) {
    // A quick swipe of 0.3 spacings: on its own it would snap back to item 0.
    const int f = Next();
    platform::InputScript s;
    s.Press(f, 540, 960);
    for (int i = 1; i <= 6; ++i) s.Move(f + i, 540 - Px(0.05f * float(i)), 960);
    s.Release(f + 6, 540 - Px(0.3f), 960);
    platform::Input::Play(s);
    Frames(7);
    const float atRelease = RowX();
    ASSERT_TRUE(list->IsSettling());
    Frames(10);
    EXPECT_LT(RowX(), atRelease) << "the fling keeps the row moving left";
    Settle();
    EXPECT_GE(list->LeftScrolledCount(), 1);
    ExpectCentredOn(list->LeftScrolledCount());
    EXPECT_EQ(audio->PlayCount("tick"), list->LeftScrolledCount());
}

// A press now stops a running fling where it is.
TEST_F(ListControlTest, PressStopsTheFling) {
    const int f = Next();
    platform::InputScript s;
    s.Press(f, 540, 960).Move(f + 3, 540 - Px(0.3f), 960).Release(f + 3, 540 - Px(0.3f), 960);
    s.Press(f + 8, 300, 960);
    platform::Input::Play(s);
    Frames(9);
    EXPECT_FALSE(list->IsSettling());
    const float held = RowX();
    Frames(20);
    EXPECT_EQ(RowX(), held);
}

// The press that opened the screen was never this row's: its release must not fling.
TEST_F(ListControlTest, ReleaseOfAGestureBegunBeforeShowIsIgnored) {
    list->Hide();
    const int f = Next();
    platform::InputScript s;
    s.Press(f, 900, 960).Release(f + 4, 100, 960);
    platform::Input::Play(s);
    Frames(2);
    list->AddItems(row_);
    list->Show();
    Frames(10);
    EXPECT_EQ(RowX(), 0.0f);
    EXPECT_FALSE(list->IsSettling());
    EXPECT_EQ(list->ItemOnShow(), nullptr);
}

TEST_F(ListControlTest, ScriptedScrollLocksTheFingerAndRoundsAnExactHalfTowardsTheStart) {
    // Fast enough to land in one step, exactly half way to item 1.
    // (It ends in the frame after its last move.)
    list->StartDoDrag(0.5f * d(), 1000 * d());
    Frames(2);
    EXPECT_FALSE(list->IsScrolling());
    EXPECT_EQ(RowX(), -0.5f * d());
    EXPECT_EQ(list->LeftScrolledCount(), 0) << "an exact half goes towards item 0";
    list->StartDoDrag(0.02f * d(), 1000 * d());
    Frames(2);
    EXPECT_EQ(list->LeftScrolledCount(), 1);

    // Slowly back, with a speed whose sign does not match: it still ends, and
    // the finger is ignored meanwhile.
    list->StartDoDrag(-0.52f * d(), 0.5f * d());
    EXPECT_TRUE(list->IsScrolling());
    const int f = Next();
    platform::InputScript s;
    s.Press(f, 540, 960).Move(f + 2, 100, 960).Release(f + 3, 100, 960);
    platform::Input::Play(s);
    Frames(90);
    EXPECT_FALSE(list->IsScrolling());
    EXPECT_NEAR(RowX(), 0.0f, 1e-5f);
    EXPECT_EQ(list->LeftScrolledCount(), 0);
    EXPECT_FALSE(list->IsSettling());
}

// Spacing that is not positive would stall the snap for ever: it is logged and
// the row stays still.
TEST_F(ListControlTest, UnusableSpacingIsLoggedAndTheRowStaysStill) {
    struct Case {
        const char* what;
        float itemWidth;
        float cameraYaw;
    } cases[] = {{"no width", 0, 0}, {"negative width", -0.5f, 0}, {"mirrored camera", 0.5f, 180}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log->Clear();
        list->m_ItemWidth = c.itemWidth;
        camera->transform().setEulerAngles({0, c.cameraYaw, 0});
        list->Show();
        EXPECT_TRUE(log->HasError("ListControl")) << c.what;
        const int f = Next();
        platform::InputScript s;
        s.Press(f, 540, 960).Move(f + 2, 200, 960).Release(f + 3, 200, 960);
        platform::Input::Play(s);
        Frames(30);
        list->ScrollToItem(row_[3]);
        list->StartDoDrag(1, 1);
        Frames(30);
        EXPECT_EQ(RowX(), 0.0f);
        EXPECT_FALSE(list->IsSettling());
    }
}

}  // namespace

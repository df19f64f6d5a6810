// What a death looks like in the real Game scene: a short flash over the
// screen that ends by itself, a burst in the dead character's own colours, and
// a new run that starts with neither.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <tuple>

#include "core/GameStatus.h"
#include "core/HitFlash.h"
#include "platform/audio/Audio.h"
#include "platform/core/GameObject.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiTesting.h"
#include "scene/GameScene.h"
#include "scene/VoxelModel.h"
#include "shop/IShopItem.h"
#include "support/SceneFixture.h"

namespace {

using platform::Color;
using platform::GameObject;

auto Key(const Color& c) {
    return std::make_tuple(c.r, c.g, c.b);
}

class DeathEffectsTest : public testing_support::SceneTest {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        platform::Audio::UseNullBackend();
        parts = scene::BuildGameScene(*scene);
        flash = scene->Find("Canvas")
                    ->transform()
                    .Find("HitFlash")
                    ->gameObject()
                    .GetComponent<HitFlash>();
        picture = &flash->transform().Find("Picture")->gameObject();
        burst = parts.player->transform()
                    .Find("DeathBurst")
                    ->gameObject()
                    .GetComponent<platform::ParticleSystem>();
    }
    bool RunUntil(GameState s, int limit) {
        for (int i = 0; i < limit && GameStatus::currentState != s; ++i) Frames(1);
        return GameStatus::currentState == s;
    }
    void ExpectNothingShown(const char* when) {
        EXPECT_FALSE(flash->IsFlashing()) << when;
        EXPECT_FALSE(picture->activeInHierarchy()) << when;
        EXPECT_EQ(burst->particleCount(), 0) << when;
        EXPECT_FALSE(burst->isPlaying()) << when;
    }

    scene::GameSceneParts parts;
    HitFlash* flash = nullptr;
    GameObject* picture = nullptr;
    platform::ParticleSystem* burst = nullptr;
};

TEST_F(DeathEffectsTest, ADeathFlashesAndBurstsInTheCharactersColoursAndANewRunShowsNeither) {
    // A lent character, so the colours are not just the default one's.
    GameObject* frog = &parts.characters->transform().Find("frog")->gameObject();
    auto* item = frog->GetComponent<MoravelGame::Tools::Shop::IShopItem>();
    ASSERT_NE(item, nullptr);
    GameStatus::TRYOUT_OBJ = item;
    const std::optional<VoxelModel> voxels = VoxelModel::Load("frog");
    ASSERT_TRUE(voxels);
    std::set<std::tuple<float, float, float>> palette;
    for (const auto& e : voxels->palette) palette.insert(Key(e.color));

    ASSERT_TRUE(RunUntil(GameState::HELP, 120));
    GameStatus::currentState = GameState::MENU;
    ASSERT_TRUE(RunUntil(GameState::MENU, 20));
    Frames(10);
    // The burst lies beside the model, so the run's start leaves it off.
    EXPECT_EQ(parts.player->transform().Find("model")->Find("DeathBurst"), nullptr);
    GameStatus::currentState = GameState::PLAYING;
    Frames(10);
    ExpectNothingShown("in the run");

    // Nobody jumps: the course ends the run within seconds.
    ASSERT_TRUE(RunUntil(GameState::OVER, 60 * 20));
    EXPECT_TRUE(flash->IsFlashing());
    EXPECT_TRUE(picture->activeInHierarchy());
    EXPECT_FALSE(picture->GetComponent<platform::Image>()->raycastTarget) << "taps pass through";
    Frames(1);
    EXPECT_GT(picture->GetComponent<platform::Image>()->color.a, 0.2f);
    ASSERT_GT(burst->particleCount(), 20);
    std::set<std::tuple<float, float, float>> seen;
    for (const platform::Particle& p : burst->particles()) {
        EXPECT_TRUE(palette.count(Key(p.startColor))) << p.startColor.r << "," << p.startColor.g;
        seen.insert(Key(p.startColor));
    }
    EXPECT_GE(seen.size(), 2u) << "more than one of its colours";
    // A short flash: gone a quarter of a second later; the burst falls away too.
    Frames(15);
    EXPECT_FALSE(flash->IsFlashing());
    EXPECT_FALSE(picture->activeInHierarchy());
    Frames(45);
    EXPECT_EQ(burst->particleCount(), 0);

    // A death again, then a new run at once: neither shows from the reset on.
    GameStatus::currentState = GameState::MENU;
    ASSERT_TRUE(RunUntil(GameState::MENU, 20));
    Frames(6);
    GameStatus::currentState = GameState::PLAYING;
    Frames(6);
    GameStatus::GameOver();
    EXPECT_TRUE(flash->IsFlashing());
    EXPECT_GT(burst->particleCount(), 0);
    GameStatus::currentState = GameState::MENU;
    Frames(6);
    ExpectNothingShown("after the reset");
    GameStatus::currentState = GameState::PLAYING;
    Frames(10);
    ExpectNothingShown("in the new run");
    for (const std::string& e : log->errors()) ADD_FAILURE() << e;
}

}  // namespace

// The shop's characters: every item with its model file, clips, effects and
// sounds, named after its localisation keys, and fit to be the player's model.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "audio/GameSounds.h"
#include "audio/MusicControl.h"
#include "audio/PlayerMusic.h"
#include "platform/anim/Animation.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/effects/TrailRenderer.h"
#include "platform/files/Resources.h"
#include "platform/render/MeshRenderer.h"
#include "player/PlayerControl.h"
#include "scene/CharacterBuilder.h"
#include "scene/SoundBuilder.h"
#include "scene/VoxelModel.h"
#include "scene/panels/SceneLayers.h"
#include "shop/DefaultTridShopItem.h"
#include "shop/RandomTridShopItem.h"
#include "shop/ShopItems.h"
#include "support/SceneFixture.h"

namespace {

using MoravelGame::Tools::Shop::IShopItem;
using MoravelGame::Tools::Shop::ItemUnlockType;
using platform::GameObject;
using platform::Transform;
using platform::Vec3;
using scene::SceneLayers;

// Rendering the recipes takes a while; every test shares one set.
const GameSounds& Sounds() {
    // Loaded on the first call and kept until the program ends, so the reference stays valid for
    // every test; being const, it cannot carry changes from one test to another.
    static const GameSounds sounds = GameSounds::Load();
    return sounds;
}

class CharactersTest : public testing_support::SceneTest {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        // The characters are built anew for each test, and only the sounds are shared.
        container = scene::BuildCharacters(*scene, nullptr, Sounds());
    }
    GameObject& Item(std::string_view name) {
        Transform* t = container->transform().Find(name);
        // The function returns a reference and has no null to give back; the exception fails the
        // test with the missing name in its message.
        if (!t) throw std::runtime_error("no character " + std::string(name));
        return t->gameObject();
    }
    GameObject* container = nullptr;
};

TEST_F(CharactersTest, TheShopFindsTenItemsNamedForTheirTextsWithEveryUnlockWay) {
    auto* items = container->GetComponent<MoravelGame::Tools::Shop::ShopItems>();
    ASSERT_NE(items, nullptr);
    const std::vector<IShopItem*> list = items->GetItems();
    ASSERT_GE(list.size(), 10u);
    // The message part is evaluated only when the check fails, so front() is never called on an
    // empty list.
    EXPECT_TRUE(log->errors().empty()) << log->errors().front();

    // If the text cannot be loaded, the empty string makes every lookup below fail with the item's
    // name.
    const std::string texts = platform::Resources::LoadText("LocalizationText").value_or("");
    std::map<ItemUnlockType, int> ways;
    for (IShopItem* item : list) {
        const std::string& name = item->gameObject().name();
        // The opening quote is part of the search, so a longer key that merely ends in the same
        // words does not count: for cube it looks for "cube_Name" with its quotes.
        EXPECT_NE(texts.find("\"" + name + "_Name\""), std::string::npos) << name;
        EXPECT_NE(texts.find("\"" + name + "_Desc\""), std::string::npos) << name;
        ++ways[item->UnlockType()];
    }
    // The shop's default is the first always-owned item; the lottery needs items to draw.
    EXPECT_NE(dynamic_cast<MoravelGame::Tools::Shop::DefaultTridShopItem*>(list.front()), nullptr);
    // The order of the list matters here: cube has to come first, not just be present.
    EXPECT_EQ(list.front()->gameObject().name(), "cube");
    EXPECT_NE(Item("random").GetComponent<MoravelGame::Tools::Shop::RandomTridShopItem>(), nullptr);
    EXPECT_GE(ways[ItemUnlockType::Money], 2);
    EXPECT_GE(ways[ItemUnlockType::Lottery], 2);
    // A way that no item uses is created as 0 by the lookup and so fails the comparison.
    for (ItemUnlockType t :
         {ItemUnlockType::VirtualMoney, ItemUnlockType::Other, ItemUnlockType::Facebook,
          ItemUnlockType::Twitter, ItemUnlockType::RandomItem})
        EXPECT_EQ(ways[t], 1) << int(t);
}

TEST_F(CharactersTest, EveryCharacterHasItsModelClipsEffectsAndSounds) {
    for (const scene::CharacterDef& def : scene::Characters::Defs()) {
        SCOPED_TRACE(std::string(def.name));
        GameObject& item = Item(def.name);
        EXPECT_FALSE(item.activeSelf()) << "hidden until the carousel shows it";
        EXPECT_EQ(item.layer(), SceneLayers::kShopModels);
        Transform* body = item.transform().Find("pivot/body");
        ASSERT_NE(body, nullptr);
        auto* look = body->gameObject().GetComponent<platform::MeshRenderer>();
        ASSERT_NE(look, nullptr);
        EXPECT_GT(look->mesh->voxels().size(), 100u);
        EXPECT_EQ(body->gameObject().layer(), SceneLayers::kShopModels);

        auto* anim = item.GetComponent<platform::Animation>();
        ASSERT_NE(anim, nullptr);
        EXPECT_NE(anim->GetClip("run"), nullptr);
        EXPECT_NE(anim->GetClip("idle"), nullptr);
        // The default clip must be the very same object as "run", not merely an equal one.
        EXPECT_EQ(anim->clip, anim->GetClip("run"));

        // Compared in both directions: an effect the definition does not declare fails just as a
        // missing one does.
        EXPECT_EQ(item.transform().Find("JumpParticle") != nullptr, def.jumpEffect);
        // The items are inactive, so `true` is needed to have the search include hidden objects;
        // the same goes for the particle systems below.
        EXPECT_EQ(item.GetComponentsInChildren<platform::TrailRenderer>(true).size(),
                  def.trail ? 1u : 0u);
        // The jump effect is a particle system too: a character with both flags has two, with one
        // flag one, and otherwise none.
        const size_t particles = (def.particles ? 1u : 0u) + (def.jumpEffect ? 1u : 0u);
        EXPECT_EQ(item.GetComponentsInChildren<platform::ParticleSystem>(true).size(), particles);

        auto* music = item.GetComponent<PlayerMusic>();
        ASSERT_NE(music, nullptr);
        // A sound the definition leaves empty must stay null in PlayerMusic, so that having no
        // sound of its own can be told from having one.
        EXPECT_EQ(music->jumpSound != nullptr, !def.ownJump.empty());
        EXPECT_EQ(music->deadSound != nullptr, !def.ownDead.empty());
        // Two sources can fill the background sound: the running loop or a named sound of the
        // character's own.
        EXPECT_EQ(music->backgroundSound != nullptr, def.runningLoop || !def.ownBackground.empty());
    }
    EXPECT_TRUE(log->errors().empty()) << log->errors().front();
    EXPECT_TRUE(log->warnings().empty()) << log->warnings().front();
}

// What the player does with the chosen item: a copy turned by (-90, 90, 0) and
// dropped half a cell. The copy must stand upright on the ground, face the
// way it runs, bob, and show its effects.
TEST_F(CharactersTest, EachCharacterStandsUprightAndRunsAsThePlayersModel) {
    // Built ahead of the player because the loop below asks MusicControl for the current player's
    // music.
    GameObject* sounds = scene::BuildSounds(*scene, nullptr, Sounds());
    ASSERT_NE(sounds, nullptr);
    GameObject* player = scene->CreateObject("Player");
    // Put in place before PlayerControl is added, so that even the first ReplaceModel has an old
    // model to replace.
    scene->CreateObject("model")->transform().SetParent(&player->transform());
    auto* control = player->AddComponent<PlayerControl>();
    player->transform().setPosition({5, 1, 0});
    for (const scene::CharacterDef& def : scene::Characters::Defs()) {
        if (def.kind == scene::CharacterDef::Kind::Random) continue;  // never the player's model
        SCOPED_TRACE(std::string(def.name));
        control->ReplaceModel(&Item(def.name));
        Frames(1);  // the old model goes at the end of the frame
        GameObject* model = control->model.get();
        ASSERT_NE(model, nullptr);
        Transform* body = model->transform().Find("pivot/body");
        ASSERT_NE(body, nullptr);
        // The body's own up and forward axes turned into world space. A component above 0.99
        // allows a tilt of about 8 degrees.
        const Vec3 up = body->rotation() * Vec3(0, 1, 0), ahead = body->rotation() * Vec3(1, 0, 0);
        EXPECT_GT(up.y, 0.99f);
        EXPECT_GT(ahead.x, 0.99f);
        // The player stands at height 1 and the model is dropped by half a cell, which gives 0.5;
        // the tolerance leaves room for the bob.
        EXPECT_NEAR(body->position().y, 0.5f, 0.1f) << "feet on the floor's top";
        // The shop item sits on kShopModels, so the copy must have been moved to the player's
        // layer.
        EXPECT_EQ(model->layer(), SceneLayers::kPlayerModel);
        EXPECT_EQ(control->jumpParticle.get() != nullptr, def.jumpEffect);
        // It must be the music of the copy, not that of the shop item it was made from.
        EXPECT_EQ(MusicControl::GetInstance()->CurrentPlayerMusic(),
                  model->GetComponent<PlayerMusic>());

        auto* anim = model->GetComponent<platform::Animation>();
        ASSERT_NE(anim, nullptr);
        EXPECT_TRUE(anim->IsPlaying("run"));
        // The limits start far outside the real range, so the first frame sets both.
        float lowest = 1e9f, highest = -1e9f;
        for (int i = 0; i < 20; ++i) {
            Frames(1);
            lowest = std::min(lowest, body->position().y);
            highest = std::max(highest, body->position().y);
        }
        EXPECT_GT(highest - lowest, 0.04f) << "a run bob";

        control->PlayRun();
        for (auto* trail : model->GetComponentsInChildren<platform::TrailRenderer>(true))
            EXPECT_TRUE(trail->enabled());
        // PlayRun starts the running effects but must leave the jump effect still: isPlaying has
        // to be false for exactly the object named JumpParticle.
        for (auto* ps : model->GetComponentsInChildren<platform::ParticleSystem>(true))
            EXPECT_EQ(ps->isPlaying(), ps->gameObject().name() != "JumpParticle");
        if (def.jumpEffect) {
            control->PlayJumpParticle();
            // Particles are counted after a frame has passed, which gives the system time to emit.
            Frames(1);
            EXPECT_GT(control->jumpParticle->particleCount(), 0);
        }
    }
    EXPECT_TRUE(log->errors().empty()) << log->errors().front();
}

TEST(VoxelModelTest, ReadsPaletteLayersAndRepeats) {
    const char* text =
        "# two slices\n"
        "cell 0.5\n"
        "colour a ff0000\n"
        "colour b 00FF00\n"
        "layer 3\n"
        "ab\n"
        ".a\n"
        "layer\n"
        "b.\n";
    platform::LogCapture log;
    std::optional<VoxelModel> m = VoxelModel::Parse(text, "t");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->layers.size(), 4u);
    // The first slice has three voxels (a, b, a) and is repeated three times, the second has one:
    // 9 + 1 = 10. The dots are empty cells.
    EXPECT_EQ(m->VoxelCount(), 3 * 3 + 1);
    // Two columns, two rows and four layers at a cell of 0.5 give 1 by 1 by 2, so layers run along
    // z.
    EXPECT_EQ(m->Size(), Vec3(1.0f, 1.0f, 2.0f));
    ASSERT_EQ(m->palette.size(), 2u);
    EXPECT_EQ(m->palette[1].color, (platform::Color{0, 1, 0, 1}));
    auto mesh = m->ToMesh();
    EXPECT_EQ(mesh->voxels().size(), 10u);
    EXPECT_TRUE(log.errors().empty());
}

TEST(VoxelModelTest, RefusesDamagedFilesWithTheLine) {
    // Each file has one fault, paired with a fragment of the message it must cause. Lines count
    // from 1. The last two name no line, because that nothing was drawn is known only once the
    // whole text has been read.
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"colour a ff0000\nlayer\nab\n", "line 3: no colour for 'b'"},
        {"colour a ff00\nlayer\na\n", "line 1: colour wants"},
        {"colour ab ff0000\n", "line 1: colour wants"},
        {"cell 0\ncolour a ff0000\nlayer\na\n", "line 1: cell"},
        {"cell big\n", "line 1: cell"},
        {"cell nan\ncolour a ff0000\nlayer\na\n", "line 1: cell"},
        {"colour a ff0000\nlayer 0\na\n", "line 2: layer repeat"},
        {"colour a ff0000\nlayer x\na\n", "line 2: layer repeat"},
        {"colour a ff0000\nab\n", "line 2: unknown line"},
        {"colour a ff0000\nlayer\n...\n", "no voxels"},
        {"", "no voxels"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // A fresh capture for each case, so the count below proves that a damaged file reports
        // exactly one error.
        platform::LogCapture log;
        EXPECT_FALSE(VoxelModel::Parse(c.text, "bad"));
        ASSERT_EQ(log.errors().size(), 1u);
        EXPECT_NE(log.errors()[0].find("voxel model bad"), std::string::npos);
        EXPECT_NE(log.errors()[0].find(c.error), std::string::npos) << log.errors()[0];
    }
    platform::LogCapture log;
    // A missing file is refused like a damaged one, with an empty result and an error that names
    // the model.
    EXPECT_FALSE(VoxelModel::Load("no_such_model"));
    EXPECT_TRUE(log.HasError("no_such_model"));
}

}  // namespace

// The player's reset, its character model from the shop, and the model's
// trails, particles and animation across a run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlayerFixture.h"
#include "audio/MusicControl.h"
#include "audio/PlayerMusic.h"
#include "platform/core/Scene.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/effects/TrailRenderer.h"
#include "shop/DefaultTridShopItem.h"
#include "shop/Shop.h"
#include "shop/TridShopItem.h"

namespace player_test {
namespace {

using MoravelGame::Tools::Shop::DefaultTridShopItem;
using MoravelGame::Tools::Shop::Shop;
using MoravelGame::Tools::Shop::TridShopItem;
using platform::ParticleSystem;
using platform::TrailRenderer;

// Puts shop characters on the player and follows the model through choosing, running, jumping,
// death and reset. Character builds a source object and ReplaceModel puts a copy of it on the
// player, so the helpers look the parts up again through control->model each time. PlayRun and
// PlayNone drive the trails, particles and animation, while initPlayer puts the body and jump back
// and picks the model from the shop. The flags isPig2 and isSnail are static and follow the latest
// model. A replaced model is destroyed at the end of the frame, so tests that count models advance
// one frame first.
class PlayerControlTest : public PlayerTest {
  protected:
    void SetUp() override {
        PlayerTest::SetUp();
        // The music object must exist before a character is put on, because the new model's
        // PlayerMusic becomes the current one of MusicControl::GetInstance().
        scene->CreateObject("Music")->AddComponent<MusicControl>();
        MakePlayer();
    }

    // A character as the shop shows it: animation and sounds on the root, a jump
    // effect, a trail, a running dust effect and a part switched off.
    template <class Item = TridShopItem>
    GameObject* Character(const std::string& name, bool animated = true) {
        GameObject* c = scene->CreateObject(name);
        // A place away from the player shows whether the copy was moved and the source left where
        // it was.
        c->transform().setPosition({40, 8, 0});
        c->setTag(name);  // copies keep it, so a model tells which character it is
        c->AddComponent<Item>();
        c->AddComponent<PlayerMusic>();
        if (animated) c->AddComponent<platform::Animation>();
        Part(c, "JumpParticle")->AddComponent<ParticleSystem>();
        Part(c, "trail")->AddComponent<TrailRenderer>();
        // Not starting by itself, the dust can only be seen playing because the run started it.
        Part(c, "dust")->AddComponent<ParticleSystem>()->playOnAwake = false;
        GameObject* hidden = Part(c, "hidden");
        // A disabled trail on an inactive part tests that switching trails reaches parts an
        // ordinary search would skip.
        hidden->AddComponent<TrailRenderer>()->setEnabled(false);
        hidden->SetActive(false);
        return c;
    }
    GameObject* Part(GameObject* parent, const std::string& name) {
        GameObject* p = scene->CreateObject(name);
        p->transform().SetParent(&parent->transform(), false);
        return p;
    }

    GameObject* Model() const { return control->model.get(); }
    // Passing true includes inactive parts, so a Character yields two trails: "trail" and
    // "hidden".
    std::vector<TrailRenderer*> Trails() const {
        return Model()->GetComponentsInChildren<TrailRenderer>(true);
    }
    // Not the opposite of TrailsOff: with one trail on and one off both return false, and with no
    // trails both return true.
    bool TrailsOn() const {
        for (TrailRenderer* t : Trails())
            if (!t->enabled()) return false;
        return true;
    }
    bool TrailsOff() const {
        for (TrailRenderer* t : Trails())
            if (t->enabled()) return false;
        return true;
    }
    // The lookup is not checked, so the name must be a direct child of the current model that
    // carries a ParticleSystem.
    ParticleSystem* Effect(const char* name) const {
        return Model()->transform().Find(name)->gameObject().GetComponent<ParticleSystem>();
    }
    // Every model put on the player is renamed "model", so this also counts replaced ones that are
    // still waiting to be destroyed.
    int ModelChildren() const {
        int n = 0;
        for (platform::Transform* c : player->transform().children())
            n += c->gameObject().name() == "model";
        return n;
    }
};

struct ModelCase {
    // Must not be empty, since PrintTo reads its last entry.
    std::vector<const char*> chosen;  // in order; the last one counts
    // The flags expected after the last model has been put on.
    bool pig2, snail;
};

void PrintTo(const ModelCase& c, std::ostream* os) {
    *os << c.chosen.back();
}

class ModelFlagsTest : public PlayerControlTest, public ::testing::WithParamInterface<ModelCase> {};

TEST_P(ModelFlagsTest, SpecialCharactersAreKnownByTheirModelName) {
    // Each replacement has to clear what the one before it set: "pig2" then "snail" must end with
    // isPig2 false and isSnail true.
    for (const char* name : GetParam().chosen) control->ReplaceModel(Character(name));
    EXPECT_EQ(PlayerControl::isPig2, GetParam().pig2);
    EXPECT_EQ(PlayerControl::isSnail, GetParam().snail);
}

// The last case fixes that names are compared with their case: "Pig2" sets no flag, and it also
// clears the one "snail" had set.
INSTANTIATE_TEST_SUITE_P(Models, ModelFlagsTest,
                         ::testing::Values(ModelCase{{"pig2"}, true, false},
                                           ModelCase{{"snail"}, false, true},
                                           ModelCase{{"pig2", "cat"}, false, false},
                                           ModelCase{{"pig2", "snail"}, false, true},
                                           ModelCase{{"snail", "Pig2"}, false, false}),
                         [](const auto& info) {
                             // Joins the models with underscores, so "pig2" then "cat" becomes
                             // "pig2_cat_last"; this keeps the names unique and within the
                             // characters GoogleTest accepts.
                             std::string n;
                             for (const char* c : info.param.chosen) n += std::string(c) + "_";
                             return n + "last";
                         });

TEST_F(PlayerControlTest, ModelIsACopyPlacedOnThePlayerOnTheCharacterLayer) {
    GameObject* cat = Character("cat");
    control->ReplaceModel(cat);
    GameObject* m = Model();
    ASSERT_NE(m, nullptr);
    EXPECT_NE(m, cat);
    EXPECT_EQ(m->name(), "model");
    EXPECT_EQ(m->transform().parent(), &player->transform());
    EXPECT_TRUE(m->activeSelf());
    // Half a unit down puts the model's origin at the player's feet: with the centre at 1.0 that
    // is 0.5, the top of the floor.
    EXPECT_EQ(m->transform().localPosition(), Vec3(0, -0.5f, 0));
    const platform::Quat want = platform::QuatFromEuler({-90, 90, 0});
    // A quaternion and its negative are the same rotation, so the absolute dot product is compared
    // with 1.
    EXPECT_NEAR(std::abs(glm::dot(m->transform().localRotation(), want)), 1.0f, 1e-5f);
    std::vector<platform::Transform*> parts{&m->transform()};
    // The vector grows while it is walked, so the loop uses an index; push_back may move the
    // elements and would invalidate iterators.
    for (size_t i = 0; i < parts.size(); ++i) {
        EXPECT_EQ(parts[i]->gameObject().layer(), PlayerControl::MODEL_LAYER)
            << parts[i]->gameObject().name();
        for (platform::Transform* c : parts[i]->children()) parts.push_back(c);
    }
    // The root and its four parts: JumpParticle, trail, dust and hidden. The inactive one is
    // copied and given the layer as well.
    EXPECT_EQ(parts.size(), 5u);
    // The shop's own model stays as it was.
    EXPECT_EQ(cat->layer(), 0);
    EXPECT_EQ(cat->transform().position(), Vec3(40, 8, 0));
    // The jump effect waits for a jump; the animation loops; the sounds are the copy's.
    EXPECT_FALSE(Effect("JumpParticle")->isPlaying());
    // The control must hold the copy's effect; the source's would play at the shop character's
    // place.
    EXPECT_EQ(control->jumpParticle.get(), Effect("JumpParticle"));
    EXPECT_EQ(m->GetComponent<platform::Animation>()->wrapMode(), platform::WrapMode::Loop);
    EXPECT_EQ(MusicControl::GetInstance()->CurrentPlayerMusic(), m->GetComponent<PlayerMusic>());
    EXPECT_FALSE(log->HasError("[代码有毒]"));
}

TEST_F(PlayerControlTest, ReplacedModelGoesAtTheEndOfTheFrameLeavingOne) {
    // A Ref turns false when its object is destroyed, where a plain pointer would be left
    // dangling.
    platform::Ref<GameObject> first = Model();
    control->ReplaceModel(Character("cat"));
    control->ReplaceModel(Character("dog"));
    Frames(1);
    EXPECT_EQ(ModelChildren(), 1);
    // The name is "model" for every copy, so the tag tells which character is worn.
    EXPECT_EQ(Model()->tag(), "dog");
    EXPECT_FALSE(first) << "the scene's own model is gone";
}

TEST_F(PlayerControlTest, WithoutAShopThePlayerKeepsItsOwnModel) {
    GameObject* own = Model();
    control->initPlayer();
    Frames(1);
    EXPECT_EQ(Model(), own);
    EXPECT_EQ(ModelChildren(), 1);
    EXPECT_EQ(control->jumpParticle.get(), nullptr) << "a model without a jump effect shows none";
    Frame(true);
    // The jump is still counted with no jump effect to play, so the missing particle does not cut
    // the jump's handling short.
    EXPECT_EQ(GameStatus::score, 1);
}

TEST_F(PlayerControlTest, ShopSelectionBuildsTheModelAndALentCharacterWins) {
    Shop* shop = scene->CreateObject("Shop")->AddComponent<Shop>();
    GameObject* snail = Character("snail");
    GameObject* pig = Character("pig2");
    GameObject* fallback = Character<DefaultTridShopItem>("default");
    shop->AddItem(snail->GetComponent<TridShopItem>());
    shop->AddItem(pig->GetComponent<TridShopItem>());
    shop->AddItem(fallback->GetComponent<DefaultTridShopItem>());

    control->initPlayer();
    // With items in the shop but none selected, the DefaultTridShopItem supplies the model.
    EXPECT_EQ(Model()->tag(), "default") << "nothing selected";

    shop->SetSelectedItem(snail->GetComponent<TridShopItem>());
    control->initPlayer();
    EXPECT_EQ(Model()->tag(), "snail");
    EXPECT_TRUE(PlayerControl::isSnail);

    // The snail stays selected in the shop, so the change to "pig2" comes from TRYOUT_OBJ being
    // looked at first.
    GameStatus::TRYOUT_OBJ = pig->GetComponent<TridShopItem>();
    control->initPlayer();
    EXPECT_EQ(Model()->tag(), "pig2");
    EXPECT_TRUE(PlayerControl::isPig2);
    EXPECT_FALSE(PlayerControl::isSnail);
    Frames(1);
    // Three resets in one frame each put on a new model; after the frame the last one alone is
    // left.
    EXPECT_EQ(ModelChildren(), 1);
}

TEST_F(PlayerControlTest, ModelWithoutAnimationWorksButSaysSoEachTime) {
    control->ReplaceModel(Character("stiff", false));
    EXPECT_EQ(log->errors().size(), 1u);
    control->PlayRun();
    control->PlayNone();
    // One error from ReplaceModel, one from PlayRun and one from PlayNone. The single error before
    // them also shows that SetUp logged none.
    EXPECT_EQ(log->errors().size(), 3u);
    for (const std::string& e : log->errors()) EXPECT_EQ(e, PlayerControl::NO_ANIMATION_ERROR);
    // PlayNone logs "pl" when it has an animation to stop, so here the line must be absent.
    EXPECT_FALSE(log->HasInfo("pl"));
}

TEST_F(PlayerControlTest, RunSwitchesTrailsOnAndItsEndOffOneSecondLater) {
    control->ReplaceModel(Character("cat"));
    // Starting with the trails off makes sure that PlayRun is what switches them on.
    control->CloseTrail();
    ASSERT_TRUE(TrailsOff());
    control->PlayRun();
    EXPECT_TRUE(TrailsOn()) << "inactive parts included";
    EXPECT_TRUE(Effect("dust")->isPlaying());
    EXPECT_FALSE(Effect("JumpParticle")->isPlaying()) << "the jump effect is not a trail";

    control->PlayNone();
    EXPECT_TRUE(log->HasInfo("pl"));
    EXPECT_FALSE(Model()->GetComponent<platform::Animation>()->isPlaying());
    GameStatus::currentState = GameState::OVER;
    // 55 frames are about 0.92 s and the 10 after them make about 1.08 s, so the two checks lie on
    // either side of the one-second delay.
    Frames(55);
    EXPECT_TRUE(TrailsOn()) << "still shown in the first second of the tumble";
    Frames(10);
    EXPECT_TRUE(TrailsOff());
    EXPECT_FALSE(Effect("dust")->isPlaying());
}

TEST_F(PlayerControlTest, CountedJumpPlaysTheJumpEffect) {
    control->ReplaceModel(Character("cat"));
    Floor(-1, 20);
    control->PlayRun();
    Frame(true);
    EXPECT_TRUE(Effect("JumpParticle")->isPlaying());
    EXPECT_TRUE(TrailsOn()) << "only the snail hides its trail in the air";
}

TEST_F(PlayerControlTest, SnailShowsItsTrailOnlyOnTheGround) {
    control->ReplaceModel(Character("snail"));
    Floor(-1, 40);
    control->PlayRun();
    Frames(3);
    EXPECT_TRUE(TrailsOn());
    Frame(true);
    // The trails go in the same frame as the press, and PlayRun is not called again before they
    // return at the landing.
    EXPECT_TRUE(TrailsOff());
    while (jump->isJump) Frame(false);
    EXPECT_TRUE(TrailsOn()) << "back at the landing";
}

TEST_F(PlayerControlTest, DeathReleasesTheBodyWithItsLastSpeeds) {
    Floor(-1, 20);
    Block("floor", 3, 4);  // met by the front probe on the way up
    Frame(true);
    while (GameStatus::currentState == GameState::PLAYING) Frame(false);
    EXPECT_TRUE(log->HasInfo("前部撞墙死"));
    // The player must still be rising, or the vertical speed compared below could be zero and
    // prove nothing.
    EXPECT_GT(jump->GetYSpeed(), 0);
    EXPECT_FALSE(box->isTrigger());
    EXPECT_FALSE(body->isKinematic());
    EXPECT_NEAR(body->velocity().x, MyConfiguration::PLAYER_X_SPEED, 1e-4);
    EXPECT_NEAR(body->velocity().y, jump->GetYSpeed(), 1e-4);
    const float before = x();
    Frames(1);
    // More than 0.1 in one frame of 1/60 s is over 6 units a second, so the body keeps its speed
    // when the physics takes over.
    EXPECT_GT(x(), before + 0.1f) << "the physics carries it on";
}

TEST_F(PlayerControlTest, ResetAfterADeathFreezesAndPutsThePlayerBackStanding) {
    Floor(-1, 20);
    Block("wall", 3, 1);
    Frame(true);
    while (GameStatus::currentState == GameState::PLAYING) Frame(false);
    // Half a second of tumbling moves and turns the body, so the reset has something to undo.
    Frames(30);
    control->initPlayer();
    EXPECT_TRUE(box->isTrigger());
    EXPECT_TRUE(body->isKinematic());
    EXPECT_EQ(player->transform().position(), Vec3(0, 1, 0));
    // The real part comes first, so this is the identity: no rotation is left from the tumble.
    EXPECT_EQ(player->transform().rotation(), platform::Quat(1, 0, 0, 0));
    EXPECT_FALSE(jump->isJump);
    EXPECT_EQ(jump->ySpeed, 0);
    EXPECT_TRUE(jump->isSecondTouch);
    EXPECT_TRUE(contacts->colliderList.empty());
    // And the next run plays as the first.
    GameStatus::currentState = GameState::PLAYING;
    Frames(2);
    // A leftover speed or contact from the last run would show here as a height other than 1.0.
    EXPECT_FLOAT_EQ(y(), 1.0f);
    EXPECT_EQ(GameStatus::currentState, GameState::PLAYING);
}

TEST_F(PlayerControlTest, TheFirstJumpOfARunCountsEvenWhenTheLastRunEndedJustAfterAJump) {
    Floor(-1, 20);
    // A block over the head ends the run in the frame its jump starts, while
    // the counted start still blocks the next one.
    GameObject* ceiling = Block("floor", 0.3f, 2.9f);
    // The block's lower edge is at 2.4, above the standing player's head at 1.5, so the run goes
    // on until the jump starts.
    Frame(true);
    ASSERT_EQ(GameStatus::currentState, GameState::OVER);
    ASSERT_EQ(GameStatus::score, 1);
    scene->Destroy(ceiling);
    // Destroy takes effect at the end of a frame; without this one the ceiling would still be
    // there to stop the new run's jump.
    Frames(1);

    control->initPlayer();
    // Set back by hand, so the 1 expected below can only come from the new jump.
    GameStatus::score = 0;
    GameStatus::currentState = GameState::PLAYING;
    Frame(true);
    EXPECT_TRUE(jump->isJump);
    EXPECT_EQ(GameStatus::score, 1) << "the new run's first jump went uncounted";
}

TEST_F(PlayerControlTest, IdlePlaysOnTheFirstChild) {
    // The fixture attaches "upper" before "model", so the first child is the upper-body collider,
    // which has no Animation. PlayIdle therefore logs the error although the model itself could be
    // animated.
    GameObject* first = &player->transform().GetChild(0)->gameObject();
    control->PlayIdle();
    EXPECT_TRUE(log->HasError(PlayerControl::NO_ANIMATION_ERROR))
        << first->name() << " has no animation";
}

}  // namespace
}  // namespace player_test

// Every operation name the Game scene's data binds reaches a receiver, and a
// copied player drives its own parts.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/audio/Audio.h"
#include "platform/bridge/AndroidHelperStandIn.h"
#include "platform/core/GameObject.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Button.h"
#include "player/JumpControl.h"
#include "player/NewPlayerCollider.h"
#include "player/PlayerControl.h"
#include "scene/GameScene.h"
#include "support/BoundNames.h"
#include "support/SceneFixture.h"

namespace {

using platform::GameObject;
using testing_support::InboundName;
using testing_support::UnreceivedNames;

// What the Android side sends in, on the desktop stand-in and the real helper alike.
constexpr InboundName kAndroidSide[] = {
    {platform::AndroidHelperStandIn::kReceiverObject, platform::AndroidHelperStandIn::kRewardOp},
};

// A receiver with both kinds of operation: Open and Shut take nothing, Answer takes a text. The
// bodies are empty because the check is about names and their kinds, not about what a call does.
class Door : public platform::Behaviour<Door> {
  public:
    void Open() {}
    void Shut() {}
    void Answer(std::string_view) {}
    static constexpr auto kBindings = platform::BindingTable<Door>({
        platform::Op<&Door::Open>("Open"),
        platform::Op<&Door::Shut>("Shut"),
        platform::TextOp<&Door::Answer>("Answer"),
    });
};

using BoundNamesTest = testing_support::SceneTest;

TEST_F(BoundNamesTest, TheCheckFindsEveryKindOfNameThatNothingReceives) {
    GameObject* door = GameObject::Create("Door");
    door->AddComponent<Door>();
    GameObject* panel = GameObject::Create("Panel");
    GameObject* button = GameObject::Create("Button");
    button->transform().SetParent(&panel->transform());
    auto* b = button->AddComponent<platform::Button>();
    // Only this first binding is good. The next is misspelt, the third names an operation of the
    // wrong kind, and the last loses its target.
    b->onClick.AddBinding(door, "Open");
    b->onClick.AddBinding(door, "Opne");
    b->onClick.AddBinding(door, "Answer");  // takes a text: a button sends none
    GameObject* gone = GameObject::Create("Gone");
    b->onClick.AddBinding(gone, "Open");
    // Destroyed only after the binding was added, so the button is left holding a binding whose
    // target no longer exists.
    scene->DestroyImmediate(gone);

    auto clip = std::make_shared<platform::AnimationClip>("swing");
    // One event name that Door receives and one that it does not. No frame runs in this test, so
    // the names must be found without the clip ever playing.
    clip->AddEvent(0.1f, "Shut");
    clip->AddEvent(0.2f, "Shtu");
    auto controller = std::make_shared<platform::AnimatorController>();
    controller->AddState("Swing", clip, true);
    // The animator sits on the door itself, and its events are matched against the receivers
    // there.
    door->AddComponent<platform::Animator>(controller);
    door->SetActive(false);  // inactive objects are checked too

    // Inbound calls carry a text, so the kinds swap roles: Answer, refused from the button, is
    // fine here, while Open is refused. The third entry names an object that does not exist.
    const InboundName inbound[] = {{"Door", "Answer"}, {"Door", "Open"}, {"Nowhere", "Open"}};
    // The match is exact apart from the order: six complaints and no more, so a message about one
    // of the good names would fail the test as well.
    EXPECT_THAT(UnreceivedNames(*scene, inbound),
                testing::UnorderedElementsAre(
                    "Panel/Button: binds Opne to Door, which has no receiver",
                    "Panel/Button: binds Answer to Door, which has no receiver",
                    "Panel/Button: a binding of Open to an object that is gone",
                    "Door: animator state Swing sends Shtu, which has no receiver",
                    "Door has no receiver of Open", "no object Nowhere to receive Open"));
}

class GameSceneBindings : public testing_support::SceneTest {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        platform::Audio::UseNullBackend();
        parts = scene::BuildGameScene(*scene);
        Frames(2);  // the parts that make themselves at the start ("Util")
    }
    scene::GameSceneParts parts;
};

TEST_F(GameSceneBindings, EveryNameBoundInTheSceneIsReceived) {
    // Comparing with an empty list, instead of asking whether the result is empty, makes a failure
    // print the names that nothing receives.
    EXPECT_EQ(UnreceivedNames(*scene, kAndroidSide), std::vector<std::string>{});
}

TEST_F(GameSceneBindings, ACopiedPlayerDrivesItsOwnParts) {
    // A model with a jump effect, so that every reference of the player is set.
    GameObject* sample = GameObject::Create("sample");
    // The effect is recognised by its object's name, so the child must carry exactly JUMP_PARTICLE
    // before the model is handed over.
    GameObject* fx = GameObject::Create(std::string(PlayerControl::JUMP_PARTICLE));
    fx->transform().SetParent(&sample->transform());
    fx->AddComponent<platform::ParticleSystem>();
    auto* original = parts.player->GetComponent<PlayerControl>();
    original->ReplaceModel(sample);
    // Without this reference set on the original, the copy's jumpParticle would have nothing to be
    // carried over from, and the checks below would prove nothing about it.
    ASSERT_NE(original->jumpParticle.get(), nullptr);

    // A reference copied as it stands would still point at the original's parts, and the copy
    // would then move the wrong player. Each expected value below is therefore fetched from the
    // copy, never from the original.
    GameObject* copy = scene->Instantiate(*parts.player);
    auto* player = copy->GetComponent<PlayerControl>();
    ASSERT_NE(player, nullptr);
    ASSERT_NE(player, original);
    EXPECT_EQ(player->jumpControl.get(), copy->GetComponent<JumpControl>());
    EXPECT_EQ(player->colliderControl.get(), copy->GetComponent<NewPlayerCollider>());
    EXPECT_EQ(player->mRigibody.get(), copy->GetComponent<platform::Rigidbody>());
    EXPECT_EQ(player->mBoxCollider.get(), copy->GetComponent<platform::BoxCollider>());
    // The model is a child object and not a component, so its owner is told by its parent. The
    // jump effect hangs one level deeper and is checked against the copy's model in the same way.
    ASSERT_NE(player->model.get(), nullptr);
    EXPECT_EQ(player->model->transform().parent(), &copy->transform());
    ASSERT_NE(player->jumpParticle.get(), nullptr);
    EXPECT_EQ(player->jumpParticle->transform().parent(), &player->model->transform());
    // The collision handler's jump controller is the copy's too.
    EXPECT_EQ(copy->GetComponent<NewPlayerCollider>()->jumpControl.get(),
              copy->GetComponent<JumpControl>());
}

}  // namespace

// The legacy clip player, as character models use it.
#include "platform/anim/Animation.h"

#include <gmock/gmock.h>

#include "AnimTestSupport.h"
#include "platform/core/Scene.h"
#include "support/SceneFixture.h"

using namespace platform;
using anim_test::Recorder;
using testing::ElementsAre;

namespace {

// The clip lasts one second and moves x at a constant rate, so a test can read the clip time off
// the position: with the default, x is ten times the time. The empty path means the animated
// object itself.
std::shared_ptr<AnimationClip> Clip(const char* name, float to = 10) {
    auto c = std::make_shared<AnimationClip>(name);
    c->SetCurve("", AnimProperty::PositionX, AnimationCurve::Linear(0, 0, 1, to));
    return c;
}

class AnimationTest : public testing_support::SceneTest {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        model = GameObject::Create("model");
        // The recorder sits on the object that gets the Animation, which is where clip events
        // arrive.
        recorder = model->AddComponent<Recorder>();
    }
    float X() const { return model->transform().localPosition().x; }
    GameObject* model = nullptr;
    Recorder* recorder = nullptr;
};

TEST_F(AnimationTest, WrapModesAtAndPastTheEnd) {
    struct Case {
        WrapMode mode;
        float at;
        float x;
        bool playing;
    };
    // Ping-pong runs back after the end: 1.25 s is read at 0.75 and gives 7.5, and 2.25 s is on
    // the way up again at 0.25. Loop takes 3.5 s as 0.5. ClampForever holds the end pose like Once
    // but still counts as playing.
    const Case cases[] = {
        {WrapMode::Once, 0.5f, 5, true},         {WrapMode::Once, 1.5f, 10, false},
        {WrapMode::Default, 1.5f, 10, false},    {WrapMode::Loop, 1.25f, 2.5f, true},
        {WrapMode::Loop, 3.5f, 5, true},         {WrapMode::PingPong, 1.25f, 7.5f, true},
        {WrapMode::PingPong, 2.25f, 2.5f, true}, {WrapMode::ClampForever, 1.5f, 10, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << int(k.mode) << " at " << k.at);
        GameObject* o = GameObject::Create("o");
        auto* anim = o->AddComponent<Animation>();
        anim->AddClip(Clip("run"));
        anim->setWrapMode(k.mode);
        ASSERT_TRUE(anim->Play("run"));
        // The margin keeps a sum that has reached the target from starting one more step; 1.25 s
        // takes five ticks.
        for (float t = 0; t < k.at - 1e-4f; t += 0.25f) anim->Tick(0.25f);
        EXPECT_NEAR(o->transform().localPosition().x, k.x, 1e-3f);
        EXPECT_EQ(anim->isPlaying(), k.playing);
        EXPECT_EQ(anim->IsPlaying("run"), k.playing);
    }
}

TEST_F(AnimationTest, ModelPlaysItsDefaultClipAndTakesLoopWhilePlaying) {
    auto* anim = model->AddComponent<Animation>();
    anim->AddClip(Clip("run"));
    anim->AddClip(Clip("idle", -4));
    // The clips were added after the component, so switching the object off and on is what starts
    // the default clip here.
    model->SetActive(false);
    model->SetActive(true);  // as a copied model is switched on
    EXPECT_TRUE(anim->IsPlaying("run")) << "the first clip added is the default one";
    anim->setWrapMode(WrapMode::Loop);  // set after it started, as the game does
    // Ninety frames are 1.5 s, which looping turns into 0.5 s of the second round, so x is 5.
    Frames(90);
    EXPECT_TRUE(anim->IsPlaying("run"));
    EXPECT_NEAR(X(), 5, 0.2f);

    EXPECT_TRUE(anim->Play("run"));
    EXPECT_NEAR(X(), 5, 0.2f) << "playing the playing clip again does not rewind it";
    EXPECT_TRUE(anim->Play("idle"));
    EXPECT_TRUE(anim->IsPlaying("idle"));
    EXPECT_FALSE(anim->IsPlaying("run"));
    // The idle clip starts at its own beginning: half a second towards -4 gives -2.
    Frames(30);
    EXPECT_NEAR(X(), -2, 0.2f);

    anim->Stop();
    EXPECT_FALSE(anim->isPlaying());
    Frames(10);
    EXPECT_NEAR(X(), -2, 0.2f) << "a stopped clip leaves the pose where it was";

    // An unknown name returns false and logs one warning that names the clip.
    EXPECT_FALSE(anim->Play("fly"));
    EXPECT_TRUE(log->warnings().size() == 1u &&
                log->warnings()[0].find("fly") != std::string::npos);
}

TEST_F(AnimationTest, EventsFireOnceAndEachRoundWhenLooping) {
    auto clip = Clip("flap");
    clip->AddEvent(0, "Start");
    clip->AddEvent(0.5f, "Flap");
    clip->AddEvent(1, "End");
    auto* anim = model->AddComponent<Animation>();
    // Switched off so that Play alone starts the clip and the event at 0 is not sent by an
    // automatic start.
    anim->playAutomatically = false;
    anim->AddClip(clip);

    anim->Play("flap");
    anim->Tick(10);  // a once clip crossed in one step
    EXPECT_THAT(recorder->calls, ElementsAre("Start", "Flap", "End"));
    EXPECT_FALSE(anim->isPlaying());

    recorder->calls.clear();
    anim->setWrapMode(WrapMode::Loop);
    anim->Play("flap");
    anim->Tick(0.75f);
    // The clip time goes from 0.75 to 1.75. Start belongs to the new round and must follow End,
    // although both fall on the same instant.
    anim->Tick(1.0f);  // crosses End of round one, Start and Flap of round two
    EXPECT_THAT(recorder->calls, ElementsAre("Start", "Flap", "End", "Start", "Flap"));
}

TEST_F(AnimationTest, DisabledObjectStopsItsClip) {
    auto* anim = model->AddComponent<Animation>();
    anim->AddClip(Clip("run"));
    anim->playAutomatically = false;
    anim->Play("run");
    model->SetActive(false);
    EXPECT_FALSE(anim->isPlaying());
    model->SetActive(true);
    EXPECT_FALSE(anim->isPlaying()) << "without playAutomatically nothing restarts it";
}

}  // namespace

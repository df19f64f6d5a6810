// The animator as the panels, the HUD and the coins drive it.
#include "platform/anim/Animator.h"

#include <gmock/gmock.h>

#include "AnimTestSupport.h"
#include "platform/camera/Camera.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/effects/Renderer.h"
#include "support/SceneFixture.h"

using namespace platform;
using anim_test::FakeGraphic;
using anim_test::Recorder;
using testing::ElementsAre;

namespace {

// x from 0 to `to` over `len` seconds.
std::shared_ptr<AnimationClip> SlideX(const char* name, float len, float to) {
    // x grows at a constant rate, so the tests read the clip time off the position: 100 over one
    // second puts half a second at 50.
    auto c = std::make_shared<AnimationClip>(name);
    c->SetCurve("", AnimProperty::PositionX, AnimationCurve::Linear(0, 0, len, to));
    return c;
}

// The panel shape: enter (1 s, then UIReady) into a looping idle, "Exit" leads
// to the exit clip, which ends with ChangeGameState.
std::shared_ptr<AnimatorController> PanelController() {
    auto enter = SlideX("enter", 1, 100);
    // The event lies on the clip's last instant, so it has to be sent before the state moves on to
    // Idle.
    enter->AddEvent(1, "UIReady");
    auto idle = std::make_shared<AnimationClip>("idle");
    // Holds the x where the enter clip ends, so the change of state causes no jump.
    idle->SetCurve("", AnimProperty::PositionX, AnimationCurve::Constant(0, 100));
    idle->SetLength(2);
    auto leave = SlideX("leave", 0.5f, -50);
    leave->AddEvent(0.5f, "ChangeGameState");
    auto c = std::make_shared<AnimatorController>();
    c->AddTrigger("Exit");
    // The first state added is the one the animator starts in. The last argument names the state
    // that follows when the clip has ended.
    c->AddState("Enter", enter, false, "Idle");
    c->AddState("Idle", idle, true);
    c->AddState("Leave", leave);
    // Idle is the only state with a way out on Exit; a trigger set in Enter or Leave finds no
    // transition and stays up.
    c->AddTransition("Idle", "Leave", {AnimatorCondition::Trigger("Exit")});
    return c;
}

class AnimatorTest : public testing_support::SceneTest {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        panel = GameObject::Create("panel");
        // Events go to the components of the animator's own object, so the recorder is placed
        // beside it.
        recorder = panel->AddComponent<Recorder>();
    }
    float X() const { return panel->transform().localPosition().x; }

    GameObject* panel = nullptr;
    Recorder* recorder = nullptr;
};

TEST_F(AnimatorTest, DefaultStateRestartsEveryTimeTheObjectIsEnabled) {
    auto* a = panel->AddComponent<Animator>(PanelController());
    // Checked before any frame: adding the component already enters the default state.
    EXPECT_EQ(a->currentStateName(), "Enter");
    Frames(30);
    EXPECT_NEAR(X(), 50, 2);
    a->SetTrigger("Exit");  // left pending: Enter has no way out on it

    panel->SetActive(false);
    panel->SetActive(true);
    // No frame runs between the switch and these checks, so enabling alone must reset the state,
    // the time, the pose and the parameters.
    EXPECT_EQ(a->currentStateName(), "Enter");
    EXPECT_FLOAT_EQ(a->normalizedTime(), 0);
    EXPECT_FLOAT_EQ(X(), 0) << "the first pose shows at once";
    EXPECT_FALSE(a->GetTrigger("Exit")) << "parameters start over with the object";
}

TEST_F(AnimatorTest, PanelProtocolRunsEnterIdleExitInOrder) {
    auto* a = panel->AddComponent<Animator>(PanelController());
    // Fifty-nine frames stop just short of the one second where UIReady lies; the next two cross
    // it and bring Idle in.
    Frames(59);
    EXPECT_TRUE(recorder->calls.empty());
    Frames(2);
    EXPECT_THAT(recorder->calls, ElementsAre("UIReady"));
    EXPECT_EQ(a->currentStateName(), "Idle");

    a->SetTrigger("Exit");
    Frames(1);
    EXPECT_EQ(a->currentStateName(), "Leave");
    EXPECT_FALSE(a->GetTrigger("Exit")) << "the transition uses the trigger up";
    a->SetTrigger("Exit");  // a second press during the exit
    // Forty frames are more than the half second of the leave clip. The second press must neither
    // restart it nor send ChangeGameState again.
    Frames(40);
    EXPECT_THAT(recorder->calls, ElementsAre("UIReady", "ChangeGameState"));
    EXPECT_FLOAT_EQ(X(), -50) << "a finished clip holds its last pose";
    // A state that does not loop stops at 1, whereas a looping one goes on counting its rounds.
    EXPECT_FLOAT_EQ(a->normalizedTime(), 1);
}

TEST_F(AnimatorTest, TriggerWaitsForAStateThatCanUseIt) {
    auto* a = panel->AddComponent<Animator>(PanelController());
    a->SetTrigger("Exit");
    Frames(30);
    EXPECT_EQ(a->currentStateName(), "Enter");
    EXPECT_TRUE(a->GetTrigger("Exit"));
    // With the 30 before them these make 62 frames, just past the end of the one-second enter
    // clip.
    Frames(32);  // Enter ends, Idle takes the pending trigger
    EXPECT_EQ(a->currentStateName(), "Leave");

    // Leave has no use for the trigger, so ResetTrigger is what takes it down here.
    a->SetTrigger("Exit");
    a->ResetTrigger("Exit");
    EXPECT_FALSE(a->GetTrigger("Exit"));
}

TEST_F(AnimatorTest, IntegerParameterPicksTheEnterLayout) {
    // The game-over panel: a waiting state, then one enter clip per layout value.
    auto c = std::make_shared<AnimatorController>();
    // The default must match none of the four conditions, or the panel would leave Wait before a
    // layout was chosen: -1 is neither 0 nor 1, not above 5 and not below -5.
    c->AddInt("EnterState", -1);
    // A state without a clip has nothing to play and simply holds until a condition is met.
    c->AddState("Wait", nullptr);
    for (const char* s : {"Normal", "Record", "Big", "Negative"}) c->AddState(s, SlideX(s, 1, 1));
    c->AddTransition("Wait", "Normal", {AnimatorCondition::IntEquals("EnterState", 0)});
    c->AddTransition("Wait", "Record", {AnimatorCondition::IntEquals("EnterState", 1)});
    c->AddTransition("Wait", "Big", {AnimatorCondition::IntGreater("EnterState", 5)});
    c->AddTransition("Wait", "Negative", {AnimatorCondition::IntLess("EnterState", -5)});
    auto* a = panel->AddComponent<Animator>(c);

    struct Case {
        int value;
        const char* state;
    };
    // 3 and -1 lie in the gap between the conditions, so both must stay in Wait.
    for (Case k : {Case{0, "Normal"}, Case{1, "Record"}, Case{9, "Big"}, Case{-9, "Negative"},
                   Case{3, "Wait"}, Case{-1, "Wait"}}) {
        // Switching off and on returns the animator to Wait and the default value, which keeps the
        // cases independent of their order.
        panel->SetActive(false);
        panel->SetActive(true);
        EXPECT_EQ(a->GetInteger("EnterState"), -1) << "back to the default on each showing";
        a->SetInteger("EnterState", k.value);
        EXPECT_EQ(a->GetInteger("EnterState"), k.value);
        Frames(2);
        EXPECT_EQ(a->currentStateName(), k.state) << "EnterState " << k.value;
    }
}

TEST_F(AnimatorTest, UnknownNamesWarnAndChangeNothing) {
    auto* a = panel->AddComponent<Animator>(PanelController());
    a->SetTrigger("Exitt");
    // A name that exists with another type is treated like an unknown one: it warns, and the
    // trigger is not set.
    a->SetInteger("Exit", 3);  // a trigger, not an int
    a->Play("Nowhere");
    EXPECT_EQ(a->currentStateName(), "Enter");
    // One warning for each of the three calls, counted before the animator without a controller
    // adds its own.
    EXPECT_EQ(log->warnings().size(), 3u);
    EXPECT_THAT(log->warnings()[0], testing::HasSubstr("Parameter 'Exitt' does not exist."));

    auto* bare = GameObject::Create("bare")->AddComponent<Animator>();
    bare->SetTrigger("Score");  // an animator without a controller only warns
    Frames(1);
    EXPECT_TRUE(bare->currentStateName().empty());
}

TEST_F(AnimatorTest, PlayJumpsToAStateAtOnce) {
    auto* a = panel->AddComponent<Animator>(PanelController());
    // The second argument is a share of the clip, not seconds: half of the way from 0 to -50 is
    // -25. The pose is written without waiting for a tick.
    a->Play("Leave", 0.5f);
    EXPECT_EQ(a->currentStateName(), "Leave");
    EXPECT_FLOAT_EQ(X(), -25);
    a->Play("Leave");
    EXPECT_FLOAT_EQ(X(), 0) << "playing the current state again restarts it";
}

TEST_F(AnimatorTest, EveryEventFiresOnceEvenWhenOneStepCrossesThemAll) {
    auto clip = SlideX("burst", 1, 10);
    clip->AddEvent(0, "AtStart");
    clip->AddEvent(0.25f, "Quarter");
    // An event with text arrives through CallWithText, which the recorder notes as "Half:text".
    clip->AddEvent(0.5f, "Half", "text");
    clip->AddEvent(1, "AtEnd");
    // Tail has no curves, so nothing in it overwrites the x that Burst leaves behind; the check
    // for 10 relies on that.
    auto tail = std::make_shared<AnimationClip>("tail");
    tail->AddEvent(0, "TailStart");
    tail->AddEvent(0.5f, "TailHalf");
    tail->SetLength(1);
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Burst", clip, false, "Tail");
    c->AddState("Tail", tail);

    // Small frames and one big step must send the same calls, in clip order.
    for (bool bigStep : {false, true}) {
        SCOPED_TRACE(bigStep ? "one 5 s step" : "frames");
        recorder->calls.clear();
        // Each round gets a new animator on the same panel, so the second starts from the first
        // state as well.
        auto* a = panel->AddComponent<Animator>(c);
        // Both ways outlast the two one-second clips: one step of 5 s, or 200 frames of about 3.3
        // s in all. The big step must carry the time left over from Burst into Tail.
        if (bigStep)
            a->Tick(5);
        else
            for (int i = 0; i < 200; ++i) a->Tick(1.0f / 60);
        EXPECT_THAT(recorder->calls, ElementsAre("AtStart", "Quarter", "Half:text", "AtEnd",
                                                 "TailStart", "TailHalf"));
        EXPECT_EQ(a->currentStateName(), "Tail");
        EXPECT_FLOAT_EQ(X(), 10) << "the skipped clip still ends on its last pose";
        a->Tick(5);
        EXPECT_EQ(recorder->calls.size(), 6u) << "a finished state sends nothing more";
        // Turned off before the next round adds another animator, so that two of them do not drive
        // the same panel.
        a->setEnabled(false);
    }
}

TEST_F(AnimatorTest, LoopingStateSendsItsEventEachRound) {
    auto spin = std::make_shared<AnimationClip>("spin");
    spin->AddEvent(0.5f, "Tick");
    spin->SetLength(1);
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Spin", spin, true);
    auto* a = panel->AddComponent<Animator>(c);
    // Stops at 0.4, before the first event; the next step ends at 3.6, so four events lie inside
    // it.
    a->Tick(0.4f);
    EXPECT_EQ(recorder->Count("Tick"), 0);
    a->Tick(3.2f);  // crosses 0.5, 1.5, 2.5 and 3.5
    EXPECT_EQ(recorder->Count("Tick"), 4);
    // For a looping state the whole part counts the finished rounds: 3.6 means three rounds and
    // 0.6 of the fourth.
    EXPECT_NEAR(a->normalizedTime(), 3.6f, 1e-4f);
}

TEST_F(AnimatorTest, EventThatHidesOrDestroysTheObjectEndsTheStepSafely) {
    // Both events fall into the single one-second tick below. The first one changes the object
    // from inside the call, so the animator must notice that and give up the rest of the step,
    // "After" included.
    auto clip = std::make_shared<AnimationClip>("close");
    clip->AddEvent(0.1f, "Close");
    clip->AddEvent(0.2f, "After");
    clip->SetLength(1);
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Close", clip);

    struct Case {
        const char* what;
        std::function<void(GameObject&)> close;
    };
    // The replay case leaves the object alive and active, yet the old step must still end: Play
    // has jumped to 0.5, past "After" at 0.2, and carrying on from the old time would send it.
    const Case cases[] = {
        {"deactivate", [](GameObject& o) { o.SetActive(false); }},
        {"destroy", [](GameObject& o) { Destroy(&o); }},
        {"replay", [](GameObject& o) { o.GetComponent<Animator>()->Play("Close", 0.5f); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        GameObject* o = GameObject::Create(k.what);
        auto* r = o->AddComponent<Recorder>();
        r->onCall = [o, &k](std::string_view op) {
            if (op == "Close") k.close(*o);
        };
        auto* a = o->AddComponent<Animator>(c);
        a->Tick(1);
        EXPECT_THAT(r->calls, ElementsAre("Close")) << "nothing after the call that closed it";
        // Run only after the check, because the recorder belongs to an object that the destroy
        // case has given up.
        Frames(2);
    }
}

TEST_F(AnimatorTest, UnscaledAnimatorMovesWhileTheGameIsPaused) {
    GameObject* other = GameObject::Create("hud");
    auto* paused = panel->AddComponent<Animator>(PanelController());
    paused->updateMode = AnimatorUpdateMode::UnscaledTime;
    // A second animator on the same controller keeps the default update mode, as a control: it
    // must stand still while the panel moves.
    auto* scaled = other->AddComponent<Animator>(PanelController());
    Time::setTimeScale(0);
    Frames(30);
    EXPECT_NEAR(X(), 50, 2);
    EXPECT_FLOAT_EQ(other->transform().localPosition().x, 0);
    EXPECT_FLOAT_EQ(scaled->normalizedTime(), 0);
    // With the first 30 this makes 62 frames of unscaled time, enough to pass the event at one
    // second.
    Frames(32);
    EXPECT_THAT(recorder->calls, ElementsAre("UIReady")) << "events run on unscaled time too";
}

TEST_F(AnimatorTest, ColourCurvesDriveTheGraphicOfAChildPath) {
    GameObject* title = GameObject::Create("title");
    // Curve paths are names joined by slashes, starting below the animator's object. The tree is
    // complete before the animator is added, because its first pose is written right then.
    title->transform().SetParent(&panel->transform());
    GameObject* label = GameObject::Create("label");
    label->transform().SetParent(&title->transform());
    auto* graphic = label->AddComponent<FakeGraphic>();

    auto fade = std::make_shared<AnimationClip>("fade");
    fade->SetAlpha("title/label", AnimationCurve::Linear(0, 0, 1, 1));
    // No child has this name. The curve must be passed over without disturbing the one for the
    // label.
    fade->SetCurve("title/missing", AnimProperty::ColorA, AnimationCurve::Linear(0, 0, 1, 1));
    auto tint = std::make_shared<AnimationClip>("tint");
    tint->SetColor("title/label", {{0, Color{1, 0, 0, 1}}, {1, Color{0, 0, 1, 0.5f}}});
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Fade", fade);
    c->AddState("Tint", tint);
    auto* a = panel->AddComponent<Animator>(c);
    // The graphic began with alpha 1, so 0 shows that the first pose was written before any tick.
    EXPECT_FLOAT_EQ(graphic->color.a, 0);
    a->Tick(0.25f);
    EXPECT_FLOAT_EQ(graphic->color.a, 0.25f);
    EXPECT_FLOAT_EQ(graphic->color.r, 0.2f) << "channels without a curve keep their value";
    EXPECT_FLOAT_EQ(graphic->color.b, 0.6f);

    a->Play("Tint");
    // Halfway between the two colours: red falls from 1 to 0.5, blue rises from 0 to 0.5 and alpha
    // drops from 1 to 0.75.
    a->Tick(0.5f);
    EXPECT_EQ(graphic->color, (Color{0.5f, 0, 0.5f, 0.75f}));
}

TEST_F(AnimatorTest, ClipSetsPoseActivityAndKeepsUnanimatedRotation) {
    GameObject* star = GameObject::Create("star");
    star->transform().SetParent(&panel->transform());
    // A turn about x that no curve touches; animating z alone must not reset it.
    star->transform().setLocalEulerAngles({100, 0, 0});
    auto pop = std::make_shared<AnimationClip>("pop");
    pop->SetLocalScale("star", {{0, Vec3(0)}, {1, Vec3(2, 2, 1)}});
    pop->SetCurve("star", AnimProperty::RotationZ, AnimationCurve::Linear(0, 0, 1, 90));
    // Activity switches at its keys and is not blended: off until 0.5, then on. The clip has to
    // keep driving the star while it is inactive, or it could not switch it on again.
    pop->SetActive("star", {{0, false}, {0.5f, true}});
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Pop", pop);
    auto* a = panel->AddComponent<Animator>(c);
    EXPECT_FALSE(star->activeSelf());
    a->Tick(0.75f);
    EXPECT_TRUE(star->activeSelf());
    EXPECT_FLOAT_EQ(star->transform().localScale().x, 1.5f);
    EXPECT_FLOAT_EQ(star->transform().localScale().z, 0.75f);
    // Euler read back may flip (100,0,0 reads as 80,180,180); compare rotations.
    Quat want = QuatFromEuler({100, 0, 67.5f});
    // A quaternion and its negative are the same rotation, so the absolute value of the dot
    // product is compared with 1. The z angle wanted is 0.75 of 90, which is 67.5.
    EXPECT_NEAR(std::abs(glm::dot(star->transform().localRotation(), want)), 1, 1e-5f);
}

TEST_F(AnimatorTest, CopiedObjectAnimatesItsOwnSubtree) {
    GameObject* body = GameObject::Create("body");
    body->transform().SetParent(&panel->transform());
    auto bob = std::make_shared<AnimationClip>("bob");
    bob->SetCurve("body", AnimProperty::PositionY, AnimationCurve::Linear(0, 0, 1, 4));
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Bob", bob, true);
    panel->AddComponent<Animator>(c);
    // A quarter of a second brings the body to y = 1 before the copy is taken.
    Frames(15);
    GameObject* copy = Instantiate(*panel);
    const float originalY = body->transform().localPosition().y;
    Frames(15);
    Transform* copiedBody = copy->transform().Find("body");
    ASSERT_NE(copiedBody, nullptr);
    // After another quarter second the copy is at 1 and the original at 2. A copy that went on
    // from the original's time would be at 2, and one still bound to the original's body would not
    // move its own.
    EXPECT_NEAR(copiedBody->localPosition().y, 1, 0.1f) << "the copy starts its own default state";
    EXPECT_NEAR(body->transform().localPosition().y, originalY + 1, 0.1f);
}

}  // namespace

namespace {

// A renderer one unit wide on its object, as a coin's model is.
class BoxRenderer : public Behaviour<BoxRenderer, Renderer> {
  public:
    // The bounds follow the object's position, so a written pose also moves what the camera tests.
    // Extents are half sizes: 0.5 makes a box one unit wide.
    bool GetWorldBounds(Vec3& center, Vec3& extents) const override {
        center = transform().position();
        extents = Vec3(0.5f);
        return true;
    }
};

}  // namespace

TEST_F(AnimatorTest, CulledAnimatorKeepsTimeAndEventsButPosesOnlyInView) {
    // A square screen makes the view as wide as it is high, so the orthographic size limits x as
    // well as y.
    Screen::SetSize(1000, 1000);
    GameObject* eye = GameObject::Create("Camera");
    eye->transform().setPosition({0, 0, -10});
    Camera* cam = eye->AddComponent<Camera>();
    cam->orthographic = true;
    cam->orthographicSize = 60;  // sees x and y in [-60, 60]
    GameObject* holder = GameObject::Create("parked");
    holder->transform().setPosition({1000, 0, 0});
    // Passing false keeps the local position, so the panel stays at local x 0 and moves out of
    // view with its holder. The curves write local x and would not bring it back.
    panel->transform().SetParent(&holder->transform(), false);
    panel->AddComponent<BoxRenderer>();
    auto* a = panel->AddComponent<Animator>(PanelController());
    a->cullingMode = AnimatorCullingMode::CullUpdateTransforms;

    // Seventy frames run past the one-second enter clip, so the state change and its event both
    // fall in the time out of view.
    Frames(70);
    EXPECT_EQ(a->currentStateName(), "Idle") << "time goes on out of view";
    EXPECT_EQ(recorder->Count("UIReady"), 1) << "and so do the events";
    EXPECT_FLOAT_EQ(X(), 0) << "but no pose is written";

    // World x is -50 before the pose and 50 after it, both inside 60, so writing the pose does not
    // take the box out of view again.
    holder->transform().setPosition({-50, 0, 0});  // unposed and posed (x 100) in view
    Frames(1);
    EXPECT_FLOAT_EQ(X(), 100) << "seen again, it shows the pose of the moment";
    a->SetTrigger("Exit");
    // The leave clip runs from 0 down to -50, so an x below 100 shows that poses are being written
    // again.
    Frames(15);
    EXPECT_LT(X(), 100);
}

// What the culled animator looks at follows its subtree: a renderer that comes
// under it later counts, one that goes or is switched off no longer does.
TEST_F(AnimatorTest, CulledAnimatorSeesTheRenderersItsSubtreeHasNow) {
    Screen::SetSize(1000, 1000);
    GameObject* eye = GameObject::Create("Camera");
    eye->transform().setPosition({0, 0, -10});
    Camera* cam = eye->AddComponent<Camera>();
    cam->orthographic = true;
    cam->orthographicSize = 200;  // sees the panel both unposed and posed
    auto* a = panel->AddComponent<Animator>(PanelController());
    a->cullingMode = AnimatorCullingMode::CullUpdateTransforms;
    Frames(70);
    // The panel itself is in view, but visibility is judged by renderers and there is none under
    // it yet.
    EXPECT_FLOAT_EQ(X(), 0) << "no renderer: nothing to see, no pose";

    GameObject* model = GameObject::Create("model");
    // With its local position kept at 0, the model stands where the panel stands and moves along
    // with its pose.
    model->transform().SetParent(&panel->transform(), false);
    auto* box = model->AddComponent<BoxRenderer>();
    Frames(1);
    EXPECT_FLOAT_EQ(X(), 100) << "a renderer came under it, in view";

    box->setEnabled(false);
    a->SetTrigger("Exit");
    // The state does change to Leave here, whose clip would write 0 or less; an x still at 100
    // proves that no pose was written.
    Frames(15);
    EXPECT_FLOAT_EQ(X(), 100) << "switched off, it is not seen";
    box->setEnabled(true);
    // Done before any frame runs with the box switched on: one frame with it enabled under the
    // panel would write the Leave pose and spoil the check.
    model->transform().SetParent(nullptr);
    Frames(2);
    EXPECT_FLOAT_EQ(X(), 100) << "moved out from under it, it is not its renderer";
}

// The scene semantics the game relies on: lifecycle order, activation, destroy
// at the end of the frame, copies, references, delayed calls by name.
#include "platform/core/Scene.h"

#include <algorithm>
#include <functional>
#include <stdexcept>

#include <gmock/gmock.h>

#include "platform/core/Time.h"
#include "support/SceneFixture.h"

using namespace platform;
using testing::ElementsAre;
using testing_support::SceneTest;

namespace {

// Set by LifecycleTest only. Under the plain SceneTest it stays null and a Recorder merely counts
// its updates.
std::vector<std::string>* g_events = nullptr;

// Notes each callback as "tag:name", so one list shows the order of calls across several objects.
class Recorder : public Behaviour<Recorder> {
  public:
    std::string tag = "r";
    Ref<GameObject> target;  // remapped on copy when it points into the copied subtree
    // Only the first Update and LateUpdate are noted, so the list does not grow with the number of
    // frames run; later ones show up in this count.
    int updates = 0;
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        ++updates;
        if (g_events && updates == 1) Note("Update");
    }
    void LateUpdate() override {
        // Update has already raised the count in this frame, so 1 still means the first frame.
        if (g_events && updates == 1) Note("LateUpdate");
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void Ping() { Note("Ping"); }
    void Break() { throw std::runtime_error("handler broke"); }

    // tag is not listed because it is a plain value; target is, because it may have to be pointed
    // at the copy.
    static constexpr auto kBindings = BindingTable<Recorder>({
        Op<&Recorder::Ping>("Ping"),
        Op<&Recorder::Break>("Break"),
        Field<&Recorder::target>("target"),
    });

  private:
    void Note(const char* what) {
        if (g_events) g_events->push_back(tag + ":" + what);
    }
};

class LifecycleTest : public SceneTest {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        g_events = &events;
    }
    void TearDown() override {
        // The list is let go only after the base's teardown, so callbacks raised while the scene
        // is taken down still have somewhere to write.
        SceneTest::TearDown();
        g_events = nullptr;
    }
    std::vector<std::string> events;
};

}  // namespace

TEST_F(LifecycleTest, OrderOfCallsOverTheFirstFrameAndDestroy) {
    GameObject* o = GameObject::Create("o");
    o->AddComponent<Recorder>();
    // Awake and OnEnable run inside AddComponent, before any frame; Start waits for the first
    // frame and comes just ahead of Update.
    EXPECT_THAT(events, ElementsAre("r:Awake", "r:OnEnable"));
    Frames(1);
    EXPECT_THAT(events,
                ElementsAre("r:Awake", "r:OnEnable", "r:Start", "r:Update", "r:LateUpdate"));
    events.clear();
    Destroy(o);
    // The name lookup skips the object as soon as Destroy is called, although its callbacks come
    // later.
    EXPECT_EQ(scene->Find("o"), nullptr) << "a destroying object is not found by name";
    EXPECT_TRUE(events.empty()) << "destroy waits for the end of the frame";
    Frames(1);
    EXPECT_THAT(events, ElementsAre("r:OnDisable", "r:OnDestroy"));
}

TEST_F(LifecycleTest, InactiveObjectDefersAwakeUntilActivated) {
    GameObject* parent = GameObject::Create("p");
    GameObject* child = GameObject::Create("c");
    child->transform().SetParent(&parent->transform());
    // Only the parent is switched off. The child's own flag is untouched, yet it counts as
    // inactive through the hierarchy.
    parent->SetActive(false);
    auto* r = child->AddComponent<Recorder>();
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(child->activeInHierarchy());
    Frames(1);
    EXPECT_EQ(r->updates, 0);
    parent->SetActive(true);
    // Both calls made up for here, inside SetActive, with no frame in between.
    EXPECT_THAT(events, ElementsAre("r:Awake", "r:OnEnable"));
    Frames(2);
    EXPECT_EQ(r->updates, 2);
    events.clear();
    parent->SetActive(false);
    parent->SetActive(true);
    EXPECT_THAT(events, ElementsAre("r:OnDisable", "r:OnEnable")) << "Awake and Start run once";
}

TEST_F(LifecycleTest, DisabledComponentSkipsUpdateButKeepsItsRoutines) {
    GameObject* o = GameObject::Create("o");
    auto* r = o->AddComponent<Recorder>();
    Frames(1);
    r->setEnabled(false);
    Frames(3);
    // Stands at 1 from the frame before the component was disabled; the three frames since added
    // nothing.
    EXPECT_EQ(r->updates, 1);
    r->setEnabled(true);
    Frames(1);
    EXPECT_EQ(r->updates, 2);
}

TEST_F(LifecycleTest, SetParentUnderInactiveParentDisables) {
    GameObject* off = GameObject::Create("off");
    off->SetActive(false);
    GameObject* o = GameObject::Create("o");
    o->AddComponent<Recorder>();
    // Drops the Awake and OnEnable of the creation, so that only the effect of the new parent is
    // left to check.
    events.clear();
    o->transform().SetParent(&off->transform());
    EXPECT_FALSE(o->activeInHierarchy());
    // The change of parent alone raises OnDisable, at once, and the object is not awakened or
    // destroyed by it.
    EXPECT_THAT(events, ElementsAre("r:OnDisable"));
}

TEST_F(SceneTest, DestroyTakesTheSubtreeAndReferencesReadEmpty) {
    GameObject* root = GameObject::Create("root");
    GameObject* child = GameObject::Create("child");
    child->transform().SetParent(&root->transform());
    // References to the root, a child and a child's transform: all three must read empty, though
    // only the root is destroyed by name.
    Ref<GameObject> rootRef(root), childRef(child);
    Ref<Transform> childT(&child->transform());
    Destroy(root);
    EXPECT_TRUE(rootRef) << "still there until the end of the frame";
    Frames(1);
    EXPECT_FALSE(rootRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(childT);
    EXPECT_EQ(scene->objectCount(), 0u);
    // A new object may reuse the slot, yet old references stay empty.
    GameObject* again = GameObject::Create("again");
    // A reference tells the old object from a new one in the same place, so it does not come back
    // to life with "again".
    EXPECT_FALSE(rootRef);
    EXPECT_TRUE(Ref<GameObject>(again));
}

TEST_F(SceneTest, DestroyingAComponentLeavesTheObject) {
    GameObject* o = GameObject::Create("o");
    auto* r = o->AddComponent<Recorder>();
    Ref<Recorder> ref(r);
    Destroy(r);
    // The component is no longer found right after Destroy; the object itself is not affected.
    EXPECT_EQ(o->GetComponent<Recorder>(), nullptr);
    Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(Ref<GameObject>(o));
}

namespace {
class Named : public Behaviour<Named> {
  public:
    int id = 0;
    // Must point at a list before a pause is sent, because OnApplicationPause writes through it
    // without a check.
    inline static std::vector<int>* paused = nullptr;
    void OnApplicationPause(bool) override { paused->push_back(id); }
};
}  // namespace

TEST_F(SceneTest, ManyDestroysKeepTheOthersInCreationOrder) {
    // Destroys leave gaps in the scene's tables and, once there are many, the
    // gaps are closed: the survivors must stay findable and in their order.
    std::vector<GameObject*> objs;
    // Forty objects share just two names, so a lookup by name must return the oldest survivor of
    // that name.
    for (int i = 0; i < 40; ++i) {
        GameObject* o = GameObject::Create(i % 2 ? "odd" : "even");
        o->AddComponent<Named>()->id = i;
        objs.push_back(o);
    }
    // A child queued before its parent goes with the parent, once.
    GameObject* child = GameObject::Create("child");
    // Object 4 is itself destroyed below (4 % 3 is 1), so the child is reached twice: by its own
    // Destroy and through its parent.
    child->transform().SetParent(&objs[4]->transform());
    Destroy(child);
    // Of the first 36, those with i % 3 == 2 stay (2, 5, ... 35), which makes 12. With 36 to 39,
    // 16 are left; 24 objects and the child go.
    for (int i = 0; i < 36; ++i)
        if (i % 3 != 2) Destroy(objs[size_t(i)]);
    Frames(1);
    std::vector<int> left;
    for (int i = 0; i < 40; ++i)
        if (i % 3 == 2 || i >= 36) left.push_back(i);
    // Counting the child twice, or not at all, would make this differ from 16.
    EXPECT_EQ(scene->objectCount(), left.size());

    std::vector<int> paused;
    Named::paused = &paused;
    scene->SendApplicationPause(true);
    // The pause reaches components in creation order, so the recorded ids must match the
    // survivors' list exactly.
    EXPECT_EQ(paused, left);
    EXPECT_EQ(scene->FindObjectOfType<Named>()->id, 2);
    // 5 is the lowest surviving odd number: 1 and 3 were destroyed.
    EXPECT_EQ(GameObject::Find("odd")->GetComponent<Named>()->id, 5);
    EXPECT_EQ(GameObject::Find("even")->GetComponent<Named>()->id, 2);

    // After the gaps closed, a destroy takes that object and no other.
    Destroy(objs[5]);
    // Created while object 5 still awaits its end, so the scene adds one and removes one in the
    // same frame.
    GameObject* late = GameObject::Create("odd");
    late->AddComponent<Named>()->id = 99;
    Frames(1);
    left.erase(std::find(left.begin(), left.end(), 5));
    // The newcomer belongs at the end, wherever its storage may lie.
    left.push_back(99);
    paused.clear();
    scene->SendApplicationPause(true);
    EXPECT_EQ(paused, left);
    // With 5 gone, the next surviving odd number is 11, since 8 is even and 7 and 9 were
    // destroyed. The new "odd" object is younger and must not be found first.
    EXPECT_EQ(GameObject::Find("odd")->GetComponent<Named>()->id, 11);
    // The list is local to this test, so the static pointer must not outlast it.
    Named::paused = nullptr;
}

TEST_F(LifecycleTest, InstantiateCopiesSubtreeComponentsAndRemapsInnerReferences) {
    GameObject* sample = GameObject::Create("Floor");
    GameObject* inner = GameObject::Create("collider");
    inner->transform().SetParent(&sample->transform());
    inner->transform().setLocalPosition({0, 0.5f, 0});
    GameObject* outside = GameObject::Create("outside");
    auto* r = sample->AddComponent<Recorder>();
    r->tag = "sample";
    // One reference into the subtree and, on the inner object, one out of it: the two cases that a
    // copy treats differently.
    r->target = inner;
    auto* r2 = inner->AddComponent<Recorder>();
    r2->tag = "inner";
    r2->target = outside;
    sample->transform().setPosition({3, 4, 0});
    events.clear();

    GameObject* copy = Instantiate(*sample);
    EXPECT_EQ(copy->name(), "Floor");
    EXPECT_EQ(copy->transform().position(), Vec3(3, 4, 0));
    ASSERT_EQ(copy->transform().childCount(), 1);
    GameObject* copyInner = &copy->transform().GetChild(0)->gameObject();
    EXPECT_NE(copyInner, inner);
    // The parent's (3, 4, 0) plus the local offset (0, 0.5, 0), which the copy keeps.
    EXPECT_EQ(copyInner->transform().position(), Vec3(3, 4.5f, 0));
    auto* cr = copy->GetComponent<Recorder>();
    ASSERT_NE(cr, nullptr);
    EXPECT_NE(cr, r);
    EXPECT_EQ(cr->tag, "sample");
    EXPECT_EQ(cr->target.get(), copyInner) << "reference into the subtree points at the copy";
    EXPECT_EQ(copyInner->GetComponent<Recorder>()->target.get(), outside)
        << "reference out of the subtree is kept";
    // The tags in these entries show that values are copied before Awake runs. The parent gets
    // both its calls before the child gets its first.
    EXPECT_THAT(events,
                ElementsAre("sample:Awake", "sample:OnEnable", "inner:Awake", "inner:OnEnable"));
}

TEST_F(LifecycleTest, InstantiateUnderParentKeepsLocalValuesUnlessAskedForWorld) {
    GameObject* sample = GameObject::Create("s");
    sample->transform().setPosition({1, 2, 0});
    GameObject* parent = GameObject::Create("p");
    parent->transform().setPosition({10, 0, 0});
    // The sample's (1, 2, 0) is taken as local to the parent at (10, 0, 0), which gives a world
    // position of (11, 2, 0).
    GameObject* a = Instantiate(*sample, &parent->transform());
    EXPECT_EQ(a->transform().position(), Vec3(11, 2, 0));
    // With true the world position is kept instead, so the copy's x ends up at -9 relative to the
    // parent.
    GameObject* b = Instantiate(*sample, &parent->transform(), true);
    EXPECT_EQ(b->transform().position(), Vec3(1, 2, 0));
    EXPECT_EQ(parent->transform().childCount(), 2);
}

TEST_F(LifecycleTest, SendMessageAndDelayedCallsByName) {
    GameObject* o = GameObject::Create("o");
    auto* r = o->AddComponent<Recorder>();
    Frames(1);
    events.clear();
    // Runs the handler at once, without waiting for a frame.
    EXPECT_TRUE(o->SendMessage("Ping"));
    EXPECT_THAT(events, ElementsAre("r:Ping"));
    EXPECT_FALSE(o->SendMessage("Nope"));
    EXPECT_TRUE(log->HasError("Nope"));
    // The return value tells whether a handler was found, not whether it succeeded. The exception
    // goes to the log and does not reach the caller.
    EXPECT_TRUE(o->SendMessage("Break")) << "a failing handler still received it";
    EXPECT_TRUE(log->HasError("handler broke"));
    EXPECT_FALSE(log->HasError("SendMessage Break has no receiver"));

    events.clear();
    r->Invoke("Ping", 0.5f);
    EXPECT_TRUE(r->IsInvoking("Ping"));
    Frames(29);  // 0.483 s of 0.5
    EXPECT_TRUE(events.empty());
    // The 30th frame completes the half second, and the call is made within it.
    Frames(1);
    EXPECT_THAT(events, ElementsAre("r:Ping"));
    EXPECT_FALSE(r->IsInvoking("Ping"));

    events.clear();
    r->Invoke("Ping", 0.1f);
    r->CancelInvoke("Ping");
    // 20 frames are well past the 0.1 s, so an entry that was not cancelled would have fired.
    Frames(20);
    EXPECT_TRUE(events.empty());

    // Scaled time: at time scale 0 a delayed call waits.
    r->Invoke("Ping", 0.1f);
    Time::setTimeScale(0);
    Frames(20);
    EXPECT_TRUE(events.empty());
    Time::setTimeScale(1);
    // 7 frames at full scale are about 0.117 s. The 20 frames at scale 0 counted for nothing.
    Frames(7);
    EXPECT_THAT(events, ElementsAre("r:Ping"));
}

TEST_F(SceneTest, ErrorsInCallbacksAreLoggedAndTheFrameGoesOn) {
    struct Thrower : Behaviour<Thrower> {
        void Update() override { throw std::runtime_error("boom"); }
    };
    // Created first and so updated first: if its exception ended the step, the Recorder after it
    // would miss its updates.
    GameObject::Create("t")->AddComponent<Thrower>();
    auto* r = GameObject::Create("r")->AddComponent<Recorder>();
    Frames(2);
    EXPECT_TRUE(log->HasError("boom"));
    // Two frames, two updates, though the other component threw in both.
    EXPECT_EQ(r->updates, 2);
}

TEST_F(SceneTest, TimeAdvancesScaledAndUnscaled) {
    Time::setTimeScale(0.5f);
    // 60 frames of 1/60 s are one real second and, at scale 0.5, half a scaled one. The scaled
    // step is then 1/120 s.
    Frames(60);
    EXPECT_EQ(Time::frameCount(), 60);
    EXPECT_NEAR(Time::time(), 0.5f, 1e-4);
    EXPECT_NEAR(Time::realtimeSinceStartup(), 1.0f, 1e-4);
    EXPECT_NEAR(Time::deltaTime(), 1.0f / 120, 1e-6);
    EXPECT_NEAR(Time::unscaledDeltaTime(), 1.0f / 60, 1e-6);
}

TEST_F(SceneTest, ComponentsAddedDuringUpdateStartNextFrame) {
    struct Spawner : Behaviour<Spawner> {
        Recorder* made = nullptr;
        void Update() override {
            // Makes one Recorder only, in the first update; later frames leave it alone.
            if (!made) made = GameObject::Create("late")->AddComponent<Recorder>();
        }
    };
    auto* s = GameObject::Create("s")->AddComponent<Spawner>();
    Frames(1);
    ASSERT_NE(s->made, nullptr);
    // The new component comes after the spawner in order, yet the step under way must not reach
    // it.
    EXPECT_EQ(s->made->updates, 0);
    Frames(1);
    EXPECT_EQ(s->made->updates, 1);
}

namespace {
// Must be set before a frame runs with a Stepper in the scene; Update writes through it unchecked.
std::vector<std::string>* g_ran = nullptr;
class Stepper : public Behaviour<Stepper> {
  public:
    // Lets a test change the scene in the middle of a step, from within a component's own update.
    std::function<void()> onUpdate;
    void Update() override {
        // Recorded before onUpdate runs, so a component's turn is noted whatever its function then
        // changes.
        g_ran->push_back(gameObject().name());
        if (onUpdate) onUpdate();
    }
};
// Overrides no callback, so it sits between the Steppers without taking part in the step.
class Idle : public Behaviour<Idle> {};
}  // namespace

TEST_F(SceneTest, StepsRunEnabledComponentsInCreationOrderWhileTheListChanges) {
    std::vector<std::string> ran;
    g_ran = &ran;
    auto make = [](const char* name) { return GameObject::Create(name)->AddComponent<Stepper>(); };
    Stepper* a = make("a");
    Stepper* b = make("b");
    Stepper* c = make("c");
    GameObject::Create("quiet")->AddComponent<Idle>();  // no per-frame work
    Stepper* e = make("e");
    // Gives every Stepper its first frame, so the steps below test only the changes made to the
    // list.
    Frames(1);
    e->setEnabled(false);
    // In one step: a switches c off and e back on, and makes a newcomer; b
    // switches a off again after it ran.
    a->onUpdate = [&] {
        c->setEnabled(false);
        e->setEnabled(true);
        make("new");
        a->onUpdate = nullptr;
    };
    b->onUpdate = [&] {
        a->setEnabled(false);
        b->onUpdate = nullptr;
    };
    ran.clear();
    Frames(1);
    // c was switched off before its turn and is passed over, e came back on before its turn and
    // runs, and "new" waits for the next frame. a is listed because it had already run when b
    // disabled it.
    EXPECT_THAT(ran, ElementsAre("a", "b", "e"));
    ran.clear();
    Frames(1);
    // a and c are both off now, and the newcomer takes its place at the end.
    EXPECT_THAT(ran, ElementsAre("b", "e", "new"));
    c->setEnabled(true);  // back in its place among the others
    a->setEnabled(true);
    ran.clear();
    Frames(1);
    // Enabling restores the place given by creation and not the order of enabling: c was switched
    // on before a, yet a runs first.
    EXPECT_THAT(ran, ElementsAre("a", "b", "c", "e", "new"));
    // Points at a local list, so it is cleared before that goes out of scope.
    g_ran = nullptr;
}

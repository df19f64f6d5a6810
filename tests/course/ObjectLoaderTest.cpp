/*
 * Exercises the pool that course pieces are drawn from: one node per kind hands out its children,
 * a sample is copied when no free child is left, and returned pieces go back under their node.
 * Tests stock the loader with BuildLoader, ask for pieces and move them to a parent of their own,
 * because a piece counts as taken only once it has left its node. ReturnObj closes the circle by
 * hiding the piece at hidePosition. Error lines in the log are checked as a second result, and
 * delays are driven by stepping frames and changing the time scale.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

#include "CourseFixture.h"
#include "diagnostics/NxDebug.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics.h"

namespace course_test {
namespace {

using platform::Ref;

class ObjectLoaderTest : public CourseTest {};

// A getter only picks a piece; it is the caller's SetParent that takes it out of stock. Two calls
// with no reparenting in between therefore give the same object, and a caller that wants two
// pieces has to move the first or hold it.
TEST_F(ObjectLoaderTest, StockedPieceStaysTheSameUntilReparented) {
    BuildLoader({{"Floor", 2}});
    GameObject* first = loader->getFloor();
    EXPECT_EQ(loader->getFloor(), first);
    EXPECT_EQ(first->transform().parent(), Node("Floor"));

    first->transform().SetParent(&MakeContainer()->transform());
    GameObject* second = loader->getFloor();
    EXPECT_NE(second, first);
    EXPECT_EQ(KindOf(second), "Floor");
    EXPECT_TRUE(log->errors().empty());
}

// Pieces handed out but left under their node for a later placement are
// passed over; once one has gone, the next hold is the next in line, and a
// node whose every piece is held is dry.
TEST_F(ObjectLoaderTest, HeldPiecesArePassedOverUntilTheyLeave) {
    BuildLoader({{"Wall1", 3}});
    Transform& node = loader->PoolNode("Wall1");
    // Copied up front, since the reparenting below changes the node's children while the original
    // stock order is needed to the end.
    const std::vector<Transform*> stocked(node.children().begin(), node.children().end());
    GameObject* a = loader->GetObj("Wall1", loader->preWall1.get());
    // Hold names the node and not the piece, so it has to follow the GetObj whose piece it covers.
    // Two rounds of this give stocked[0] and then stocked[1], though neither has left the node.
    loader->Hold(node);
    GameObject* b = loader->GetObj("Wall1", loader->preWall1.get());
    loader->Hold(node);
    EXPECT_EQ(&a->transform(), stocked[0]);
    EXPECT_EQ(&b->transform(), stocked[1]);
    EXPECT_EQ(loader->heldPieces(), 2);

    GameObject* box = scene->CreateObject("Stretch");
    // Release goes together with the piece leaving its node. With a gone, one hold remains and b
    // is the first child, so the next request skips b and finds stocked[2]. A hold left over here
    // would skip one free piece too many.
    a->transform().SetParent(&box->transform());
    loader->Release(node);
    GameObject* c = loader->GetObj("Wall1", loader->preWall1.get());
    EXPECT_EQ(&c->transform(), stocked[2]) << "b is still held";
    loader->Hold(node);
    EXPECT_TRUE(log->errors().empty());

    // The node still has two children, b and c, but both are held. The pool then acts as if it
    // were empty: it reports the short stock and copies the sample instead of giving a piece out
    // twice.
    GameObject* copy = loader->GetObj("Wall1", loader->preWall1.get());
    EXPECT_TRUE(log->HasError("Wall1预置不足")) << "every piece left is held";
    EXPECT_NE(copy, b);
    EXPECT_NE(copy, c);
    EXPECT_EQ(copy->transform().parent(), nullptr);
    // One Release for each piece that leaves brings the held count from 2 down to 0, in step with
    // the children.
    for (GameObject* p : {b, c}) {
        p->transform().SetParent(&box->transform());
        loader->Release(node);
    }
    EXPECT_EQ(loader->heldPieces(), 0);
    EXPECT_EQ(node.childCount(), 0);
}

TEST_F(ObjectLoaderTest, DryPoolCopiesTheSampleAndReportsTheShortStock) {
    BuildLoader({{"Spike", 1}});
    Transform* stretch = &MakeContainer()->transform();
    GameObject* stocked = loader->getSpike();
    stocked->transform().SetParent(stretch);
    ASSERT_TRUE(log->errors().empty());

    // The only spike now hangs under the stretch, so this request has to fall back on copying
    // preSpike. The sample itself is never the piece given out.
    GameObject* copy = loader->getSpike();
    ASSERT_NE(copy, stocked);
    EXPECT_NE(copy, loader->preSpike.get());
    ASSERT_EQ(log->errors().size(), 1u);
    EXPECT_EQ(log->errors()[0], "Spike预置不足");
    // A copy stands where its sample stands, outside the pool, tagged and movable.
    EXPECT_EQ(copy->transform().parent(), nullptr);
    EXPECT_EQ(copy->transform().position(), kSamplePosition);
    EXPECT_EQ(KindOf(copy), "Spike");
    EXPECT_NE(copy->GetComponent<AutoMoveControl>(), nullptr);

    // A copy enters the pool by its first return, so a stock of one has grown to two. The child
    // order also shows that a return appends: the stocked piece came back first and stays in
    // front.
    copy->transform().SetParent(stretch);
    loader->ReturnObj(stocked);
    loader->ReturnObj(copy);
    Transform* node = Node("Spike");
    ASSERT_EQ(node->childCount(), 2);
    EXPECT_EQ(node->GetChild(0), &stocked->transform());
    EXPECT_EQ(node->GetChild(1), &copy->transform());
    for (Transform* t : node->children()) EXPECT_EQ(t->position(), loader->hidePosition);
}

// The node works as a queue: a return appends at the end and a getter takes from the front. Pieces
// returned in the order 2, 0, 1 must come out as 2, 0, 1.
TEST_F(ObjectLoaderTest, PiecesGoOutInTheOrderTheyCameBack) {
    BuildLoader({{"Top", 3}});
    Transform* stretch = &MakeContainer()->transform();
    std::vector<GameObject*> out;
    for (int i = 0; i < 3; ++i) {
        out.push_back(loader->getTop());
        out.back()->transform().SetParent(stretch);
    }
    loader->ReturnObj(out[2]);
    loader->ReturnObj(out[0]);
    loader->ReturnObj(out[1]);
    for (GameObject* expected : {out[2], out[0], out[1]}) {
        GameObject* got = loader->getTop();
        EXPECT_EQ(got, expected);
        // Without the move the getter would offer this same piece again on the next turn.
        got->transform().SetParent(stretch);
    }
    EXPECT_TRUE(log->errors().empty());
}

// A piece from stock comes out with its collider off, and the wait for it counts scaled time. At
// 60 frames a second a tenth is 6 frames: 1 + 4 = 5 frames (0.083 s) leave it off, and two more
// (0.117 s) are past the mark. The 30 paused frames add nothing.
TEST_F(ObjectLoaderTest, ReusedPieceBecomesSolidOnlyAfterATenthOfGameTime) {
    BuildLoader({{"Window", 1}});
    GameObject* piece = loader->getWindow();
    MapAt(piece, Vec3(3, 0, 0));
    auto* collider = ColliderOf(piece);
    // The ray runs ten units along x from the origin, so the piece at x = 3 lies in its way as
    // soon as it is solid.
    auto hit = [] {
        platform::RaycastHit h;
        return platform::Physics::Raycast(Vec3(0, 0, 0), Vec3(1, 0, 0), 10, h);
    };

    Frames(1);
    EXPECT_FALSE(collider->enabled());
    EXPECT_FALSE(hit());
    // Paused: the wait stands still however many frames go by.
    platform::Time::setTimeScale(0);
    Frames(30);
    EXPECT_FALSE(collider->enabled());
    platform::Time::setTimeScale(1);
    Frames(4);  // 5/60 s of game time in all
    EXPECT_FALSE(collider->enabled());
    Frames(2);
    EXPECT_TRUE(collider->enabled());
    Frames(1);
    EXPECT_TRUE(hit());
}

// The half second runs from the call to ReturnObj and in game time. At 0.45 s the coin is still on
// the course, 120 paused frames leave it there, and 0.1 s more makes 0.55 s, so it has gone back.
TEST_F(ObjectLoaderTest, DelayedReturnWaitsForGameTime) {
    BuildLoader({{"Gold", 1}});
    GameObject* coin = loader->GetGold();
    MapAt(coin, Vec3(4, 1, 0));
    loader->ReturnObj(coin, 0.5f);

    StepSeconds(0.45f);
    EXPECT_EQ(coin->transform().parent(), &course->transform());
    platform::Time::setTimeScale(0);
    Frames(120);
    EXPECT_EQ(coin->transform().parent(), &course->transform());
    platform::Time::setTimeScale(1);
    StepSeconds(0.1f);
    EXPECT_EQ(coin->transform().parent(), Node("Gold"));
    EXPECT_EQ(coin->transform().position(), loader->hidePosition);
}

TEST_F(ObjectLoaderTest, HandOutPlaysAndReturnStopsThePiecesEffects) {
    BuildLoader({{"JumpParticle", 1}});
    // Taken from the node directly, so that its effects, on the third and fourth children, can be
    // looked at before the loader hands the piece out.
    GameObject& stocked = Node("JumpParticle")->GetChild(0)->gameObject();
    auto* fx =
        stocked.transform().GetChild(2)->gameObject().GetComponent<platform::ParticleSystem>();
    auto* sound =
        stocked.transform().GetChild(3)->gameObject().GetComponent<platform::AudioSource>();
    // 44100 samples at 44100 Hz last one second. The sound is thus still running after the 0.2 s
    // below, and its silence after the return is the work of ReturnObj and not the end of the
    // clip.
    sound->setClip(
        platform::AudioClip::FromFloat("pop", std::vector<float>(44100, 0.1f), 1, 44100));
    ASSERT_FALSE(fx->isPlaying());

    GameObject* piece = loader->getJumpParticle();
    ASSERT_EQ(piece, &stocked);
    EXPECT_TRUE(fx->isPlaying());
    EXPECT_TRUE(sound->isPlaying());
    MapAt(piece, Vec3(2, 1, 0));
    // Set by hand to give the return something to reset; a flag left on would carry over to the
    // next use of the piece.
    piece->GetComponent<AutoMoveControl>()->_isAvailable = true;
    StepSeconds(0.2f);
    ASSERT_TRUE(ColliderOf(piece)->enabled());
    ASSERT_TRUE(sound->isPlaying());

    // No frame is stepped after this call, so effects, collider, flag, parent and position must
    // all be reset before it returns.
    loader->ReturnObj(piece);
    EXPECT_FALSE(fx->isPlaying());
    EXPECT_FALSE(sound->isPlaying());
    EXPECT_FALSE(ColliderOf(piece)->enabled());
    EXPECT_FALSE(piece->GetComponent<AutoMoveControl>()->_isAvailable);
    EXPECT_EQ(piece->transform().parent(), Node("JumpParticle"));
    EXPECT_EQ(piece->transform().position(), loader->hidePosition);
}

// A return needs both an NxObject tag and a kind in it to know which node to use. If either is
// lacking, the object is reported and destroyed, not pooled.
TEST_F(ObjectLoaderTest, ObjectsThatAreNoPiecesAreDestroyed) {
    BuildLoader({});
    struct Case {
        const char* what;
        std::function<GameObject*()> make;
    };
    const Case cases[] = {
        {"no tag", [&] { return MakePiece("Floor", false); }},
        {"tag without a kind",
         [&] {
             GameObject* o = MakePiece("Floor", false);
             o->AddComponent<NxObject>();
             return o;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log->Clear();
        // A Ref reads as empty once its object is destroyed, which a raw pointer could not show.
        // One frame is allowed for the destruction.
        Ref<GameObject> obj = c.make();
        loader->ReturnObj(obj.get());
        EXPECT_TRUE(log->HasError("[ObjectLoader]无效对象，直接销毁"));
        Frames(1);
        EXPECT_FALSE(obj);
    }
}

TEST_F(ObjectLoaderTest, MissingOrDestroyedPoolNodesAreMadeAgain) {
    BuildLoader({{"Wall1", 1}});
    // No node for tops in the scene: the first request makes one and copies the sample.
    GameObject* top = loader->getTop();
    ASSERT_NE(Node("Top"), nullptr);
    EXPECT_TRUE(log->HasError("Top预置不足"));
    MapAt(top, Vec3(1, 0, 0));
    loader->ReturnObj(top);
    EXPECT_EQ(top->transform().parent(), Node("Top"));

    // The stray piece has to outlive the node destroyed next. Its return then finds no Wall1 node
    // and must make one before it can be put away.
    GameObject* stray = MakePiece("Wall1");
    scene->DestroyImmediate(Node("Wall1") ? &Node("Wall1")->gameObject() : nullptr);
    ASSERT_EQ(Node("Wall1"), nullptr);
    loader->ReturnObj(stray);
    ASSERT_NE(Node("Wall1"), nullptr);
    EXPECT_EQ(stray->transform().parent(), Node("Wall1"));
}

// Nothing is stocked, so each getter has to copy a sample. That lets the name be checked as well
// as the tag: a getter tied to the wrong sample would fail here even if the tag were right. A new
// getter needs a row in the table.
TEST_F(ObjectLoaderTest, EveryGetterHandsOutItsKind) {
    BuildLoader({});
    using Getter = GameObject* (ObjectLoader::*)();
    const std::pair<Getter, const char*> cases[] = {
        {&ObjectLoader::getFloor, "Floor"},
        {&ObjectLoader::getFloor2, "Floor2"},
        {&ObjectLoader::getFloor3, "Floor3"},
        {&ObjectLoader::getFloor4, "Floor4"},
        {&ObjectLoader::getFloor5, "Floor5"},
        {&ObjectLoader::getFloor6, "Floor6"},
        {&ObjectLoader::getFloor7, "Floor7"},
        {&ObjectLoader::getFloor8, "Floor8"},
        {&ObjectLoader::getFloor9, "Floor9"},
        {&ObjectLoader::getFloor10, "Floor10"},
        {&ObjectLoader::getFloor11, "Floor11"},
        {&ObjectLoader::getFloor12, "Floor12"},
        {&ObjectLoader::getFloor13, "Floor13"},
        {&ObjectLoader::getFloor25, "Floor25"},
        {&ObjectLoader::getSpike, "Spike"},
        {&ObjectLoader::getTop, "Top"},
        {&ObjectLoader::getWindow, "Window"},
        {&ObjectLoader::GetWaterFloor4, "WaterFloor4"},
        {&ObjectLoader::GetWaterFloor5, "WaterFloor5"},
        {&ObjectLoader::GetGold, "Gold"},
        {&ObjectLoader::getJumpParticle, "JumpParticle"},
    };
    ObjectLoader& pool = *loader;
    for (const auto& [get, kind] : cases) {
        SCOPED_TRACE(kind);
        GameObject* piece = (pool.*get)();
        EXPECT_EQ(KindOf(piece), kind);
        EXPECT_EQ(piece->name(), kind);  // the copy of that kind's sample
    }
}

// A return makes a missing node for its kind, so a special slab drawn in one of the 200 rounds
// would leave an SFloor5 node behind.
TEST_F(ObjectLoaderTest, SlabDrawsNeverPickTheSpecialVariant) {
    BuildLoader({});
    for (int i = 0; i < 200; ++i) {
        GameObject* slab = loader->getFloor5();
        ASSERT_EQ(KindOf(slab), "Floor5");
        loader->ReturnObj(slab);
    }
    EXPECT_EQ(Node("SFloor5"), nullptr);
}

// With equal odds 400 draws give 100 of each look, with a standard deviation of about 8.7. The
// bound of 60 lies more than four deviations below that, so chance alone will hardly fail the
// test.
TEST_F(ObjectLoaderTest, RandomWallTakesAllFourLooks) {
    BuildLoader({});
    std::map<std::string, int> seen;
    Transform* stretch = &MakeContainer()->transform();
    for (int i = 0; i < 400; ++i) {
        GameObject* wall = loader->getRandomWall();
        wall->transform().SetParent(stretch);
        ++seen[KindOf(wall)];
    }
    ASSERT_EQ(seen.size(), 4u);
    for (const char* kind : {"Wall1", "Wall2", "Wall3", "Wall4"}) {
        SCOPED_TRACE(kind);
        EXPECT_GT(seen[kind], 60);  // 100 expected of each
    }
}

// With neither stock nor sample the getter throws instead of returning null. The short stock is
// logged before that, so the log still names the kind.
TEST_F(ObjectLoaderTest, EmptyPoolWithoutSampleFailsTheCaller) {
    BuildLoader({});
    loader->preTop.reset();
    EXPECT_THROW(loader->getTop(), std::runtime_error);
    EXPECT_TRUE(log->HasError("Top预置不足"));
}

// The state of the sample must not pass to the piece: the getter gives out an active slab even
// when the sample it copies is switched off.
TEST_F(ObjectLoaderTest, SwitchedOffSampleGivesAPieceInPlay) {
    BuildLoader({});
    loader->preFloor->SetActive(false);
    GameObject* slab = loader->getFloor();
    EXPECT_TRUE(slab->activeInHierarchy());
}

// The report depends on NxDebug::Enable, so the same pair of objects is run with it on and off.
// Only the tag that was never given a name is reported, and the line carries the name of its
// object.
TEST_F(ObjectLoaderTest, TagWithoutKindIsReportedAtStart) {
    for (bool enabled : {true, false}) {
        SCOPED_TRACE(enabled);
        log->Clear();
        NxDebug::Enable = enabled;
        GameObject* named = scene->CreateObject("Named");
        named->AddComponent<NxObject>()->SetNxName("");
        GameObject* bare = scene->CreateObject("Bare");
        bare->AddComponent<NxObject>();
        Frames(1);
        EXPECT_EQ(log->HasError("该对象未初始化:Bare (GameObject)"), enabled);
        EXPECT_FALSE(log->HasError("Named"));
    }
}

}  // namespace
}  // namespace course_test

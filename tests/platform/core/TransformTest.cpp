/*
 * Checks that a tree of transforms keeps its child order, its local values and its world placement
 * in agreement. Small trees are built, one link or value is changed, and the result is read back
 * through positions, names or the world matrix. The Euler cases need no scene, since they only
 * convert between angles and quaternions. Elsewhere the scene fixture must be up before objects
 * are created. Expected places are worked out by applying the parent's scale first, then its turn,
 * then its position.
 */
#include "platform/core/Transform.h"

#include <gmock/gmock.h>

#include <functional>
#include <string>

#include "platform/core/GameObject.h"
#include "support/SceneFixture.h"

using namespace platform;
using testing_support::SceneTest;

namespace {
// Compares component by component, so a failure shows which axis is off. The default tolerance
// absorbs float error from chained turns and scales.
void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST_F(SceneTest, ChildrenInAttachmentOrderAndFindByName) {
    GameObject* p = GameObject::Create("p");
    for (const char* n : {"a", "b", "c"})
        GameObject::Create(n)->transform().SetParent(&p->transform());
    ASSERT_EQ(p->transform().childCount(), 3);
    EXPECT_EQ(p->transform().GetChild(1)->gameObject().name(), "b");
    // Index 3 is one past the last of three children and gives null.
    EXPECT_EQ(p->transform().GetChild(3), nullptr);
    EXPECT_EQ(p->transform().Find("c")->gameObject().name(), "c");
    EXPECT_EQ(p->transform().Find("zz"), nullptr);
    // Find looks at direct children by plain name; a slash in the name goes down one level for
    // each part.
    GameObject::Create("deep")->transform().SetParent(p->transform().Find("a"));
    EXPECT_NE(p->transform().Find("a/deep"), nullptr);
    // Re-attaching moves a child to the end.
    p->transform().GetChild(0)->SetParent(nullptr);
    p->transform().Find("a");
    EXPECT_EQ(p->transform().GetChild(0)->gameObject().name(), "b");
}

TEST_F(SceneTest, SiblingIndexMovesAChildForwardBackAndClampsToTheList) {
    struct Case {
        int child, to;
        const char* order;
    };
    // The target index counts places after the child has been taken out. Moving a to 2 leaves b,
    // c, d and puts a back behind c, giving bcad. Index -5 is clamped to the front and 99 to the
    // end.
    const Case cases[] = {
        {0, 2, "bcad"}, {3, 1, "adbc"}, {1, 1, "abcd"}, {2, -5, "cabd"}, {0, 99, "bcda"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.child) + " to " + std::to_string(k.to));
        GameObject* p = GameObject::Create("p");
        for (const char* n : {"a", "b", "c", "d"})
            GameObject::Create(n)->transform().SetParent(&p->transform());
        // The stamp is taken after the children are attached, so only the sibling move can change
        // it.
        const uint64_t before = p->subtreeStamp();
        Transform* moved = p->transform().GetChild(k.child);
        moved->SetSiblingIndex(k.to);
        std::string order;
        for (Transform* t : p->transform().children()) order += t->gameObject().name();
        EXPECT_EQ(order, k.order);
        // A move that leaves the order as it was, such as 1 to 1, must not change the stamp; a
        // real reorder must, or lists gathered earlier would keep the old order.
        EXPECT_EQ(p->subtreeStamp() != before, order != "abcd") << "what was gathered below holds";
    }
}

TEST_F(SceneTest, AttachKeepsWorldPositionByDefault) {
    GameObject* parent = GameObject::Create("parent");
    parent->transform().setPosition({10, 5, 0});
    parent->transform().setLocalScale({2, 2, 2});
    parent->transform().setEulerAngles({0, 0, 90});
    GameObject* o = GameObject::Create("o");
    o->transform().setPosition({12, 5, 0});
    o->transform().SetParent(&parent->transform());
    ExpectNear(o->transform().position(), {12, 5, 0});
    ExpectNear(o->transform().lossyScale(), {1, 1, 1});
    // The world offset from the parent is (2, 0, 0). Undoing the 90 degree turn gives (0, -2, 0),
    // and undoing the scale of 2 gives (0, -1, 0).
    ExpectNear(o->transform().localPosition(), {0, -1, 0});

    GameObject* k = GameObject::Create("k");
    k->transform().setPosition({1, 0, 0});
    // With false the local values are kept and the object moves in the world: (1, 0, 0) is scaled
    // to (2, 0, 0), turned to (0, 2, 0) and added to (10, 5, 0).
    k->transform().SetParent(&parent->transform(), false);
    ExpectNear(k->transform().localPosition(), {1, 0, 0});
    ExpectNear(k->transform().position(), {10, 7, 0});
}

TEST_F(SceneTest, AttachRefusesCycles) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    b->transform().SetParent(&a->transform());
    // This would put a below its own child. The call has to leave a as a root, as a loop would
    // make any walk up the parents endless.
    a->transform().SetParent(&b->transform());
    EXPECT_EQ(a->transform().parent(), nullptr);
}

TEST(EulerAngles, AppliedZThenXThenYAndReadBackInRange) {
    // Rotating (1,0,0) by z=90 gives (0,1,0); then x=90 takes it to (0,0,1); then y=90 to (1,0,0).
    Quat q = QuatFromEuler({90, 90, 90});
    Vec3 v = q * Vec3(1, 0, 0);
    EXPECT_NEAR(v.x, 1, 1e-5);
    EXPECT_NEAR(v.y, 0, 1e-5);
    EXPECT_NEAR(v.z, 0, 1e-5);

    struct Case {
        Vec3 in, out;
    } cases[] = {
        {{0, 0, 0}, {0, 0, 0}},      {{10, 20, 30}, {10, 20, 30}}, {{-10, 0, 0}, {350, 0, 0}},
        {{0, -90, 0}, {0, 270, 0}},  {{0, 0, 370}, {0, 0, 10}},    {{45, 135, 300}, {45, 135, 300}},
        {{0, 0, -180}, {0, 0, 180}},
    };
    for (auto& c : cases) {
        Vec3 e = EulerFromQuat(QuatFromEuler(c.in));
        for (int i = 0; i < 3; ++i) {
            // Angles are read back from 0 up to but not including 360, so -10 comes back as 350.
            EXPECT_GE(e[i], 0.0f);
            EXPECT_LT(e[i], 360.0f);
        }
        // Compare as rotations too: different triples can mean the same rotation.
        Quat a = QuatFromEuler(c.out), b = QuatFromEuler(e);
        // A quaternion and its negative are the same rotation, so the sign of the dot product is
        // ignored.
        EXPECT_NEAR(std::fabs(glm::dot(a, b)), 1.0f, 1e-4)
            << c.in.x << "," << c.in.y << "," << c.in.z;
        ExpectNear(e, c.out, 0.05f);
    }
}

// At x = 90 the y and z turns share one axis, so many triples give the same rotation. Only the
// rotations are compared, not the angles.
TEST(EulerAngles, GimbalLockStillRoundTripsAsARotation) {
    Quat q = QuatFromEuler({90, 30, 0});
    Quat back = QuatFromEuler(EulerFromQuat(q));
    EXPECT_NEAR(std::fabs(glm::dot(q, back)), 1.0f, 1e-4);
}

// The world matrix is kept between changes; every change that moves an object
// in the world, its own or one above it, shows in the next read.
TEST_F(SceneTest, WorldMatrixFollowsEveryChangeAboveAndBelow) {
    GameObject* a = scene->CreateObject("a");
    GameObject* b = scene->CreateObject("b");
    GameObject* c = scene->CreateObject("c");
    b->transform().SetParent(&a->transform());
    c->transform().SetParent(&b->transform());
    c->transform().setLocalPosition({1, 0, 0});
    // Column 3 of the matrix holds the translation. The lambda captures c by reference, so it
    // follows c when the last case replaces it with a copy.
    auto at = [&] { return Vec3(c->transform().localToWorldMatrix()[3]); };
    struct Case {
        const char* change;
        std::function<void()> apply;
        Vec3 expected;
    };
    // The cases build on each other and must run in this order. For example, detaching leaves c
    // with the local place (10, 0, 2), which then lands at (20, 0, 2) under a. Under b the same
    // place is scaled to (20, 0, 4), turned to (0, 20, 4) and moved to (10, 20, 4).
    const Case cases[] = {
        {"grandparent moves",
         [&] {
             a->transform().setPosition({10, 0, 0});
         },
         {11, 0, 0}},
        {"parent turns",
         [&] {
             b->transform().setLocalEulerAngles({0, 0, 90});
         },
         {10, 1, 0}},
        {"parent scales",
         [&] {
             b->transform().setLocalScale({2, 2, 2});
         },
         {10, 2, 0}},
        {"own move",
         [&] {
             c->transform().setLocalPosition({0, 0, 1});
         },
         {10, 0, 2}},
        {"detached, keeping its place", [&] { c->transform().SetParent(nullptr); }, {10, 0, 2}},
        {"moved under another, keeping its local place",
         [&] { c->transform().SetParent(&a->transform(), false); },
         {20, 0, 2}},
        {"copied under the turned, scaled parent",
         [&] { c = scene->Instantiate(*c, &b->transform(), false); },
         {10, 20, 4}},
    };
    for (const Case& k : cases) {
        (void)at();  // read before the change, so a kept matrix would be stale
        k.apply();
        const Vec3 got = at();
        EXPECT_NEAR(glm::distance(got, k.expected), 0, 1e-5f)
            << k.change << ": " << got.x << ", " << got.y << ", " << got.z;
        // The position getter and the matrix must agree after each change.
        EXPECT_NEAR(glm::distance(got, c->transform().position()), 0, 1e-5f) << k.change;
    }
}

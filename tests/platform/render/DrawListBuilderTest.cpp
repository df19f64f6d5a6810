// The neutral half of drawing, without GL: what a camera's draw list holds.
#include "platform/render/DrawListBuilder.h"

#include <gtest/gtest.h>

#include "platform/camera/Camera.h"
#include "platform/core/Screen.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/render/MeshRenderer.h"
#include "support/SceneFixture.h"

using namespace platform;

namespace {

class DrawListBuilderTest : public testing_support::SceneTest {
  protected:
    Camera* SideCamera() {
        GameObject* o = GameObject::Create("Camera");
        o->transform().setPosition({0, 0, -10});
        Camera* cam = o->AddComponent<Camera>();
        cam->orthographic = true;
        cam->orthographicSize = 5;
        return cam;
    }
    MeshRenderer* Cube(Vec3 pos, Color color, int layer = 0) {
        GameObject* o = GameObject::Create("Cube");
        o->transform().setPosition(pos);
        o->setLayer(layer);
        MeshRenderer* r = o->AddComponent<MeshRenderer>();
        r->color = color;
        return r;
    }
    static Vec3 At(const DrawInstance& d) { return {d.model[12], d.model[13], d.model[14]}; }

    DrawListBuilder builder;
    DrawList list;
};

TEST_F(DrawListBuilderTest, HoldsWhatTheCameraSeesOpaqueFirst) {
    Camera* cam = SideCamera();
    Screen::SetSize(1000, 1000);
    Cube({-2, 0, 0}, {1, 0, 0, 1});
    Cube({2, 1, 0}, {0, 1, 0, 0.5f});  // see-through
    Cube({1, -1, 0}, {0, 0, 1, 1});
    Cube({5.4f, 0, 0}, {1, 1, 1, 1});  // grazes the right edge: still seen
    Cube({300, 0, 0}, {1, 1, 1, 1});   // parked far off
    Cube({0, -40, 0}, {1, 1, 1, 1});   // parked below
    Cube({0, 0, 0}, {1, 1, 1, 1}, 9);  // on a layer the camera leaves out
    cam->cullingMask = ~(1u << 9);
    scene->StepFrames(1);

    builder.Build(*cam, list);
    ASSERT_EQ(list.instances.size(), 4u);
    EXPECT_EQ(list.opaqueCount, 3u);
    EXPECT_EQ(list.blendedCount(), 1u);
    EXPECT_EQ(list.culled, 2);  // the layer is no culling: it is not this camera's
    EXPECT_EQ(At(list.instances[0]), Vec3(-2, 0, 0));
    EXPECT_EQ(At(list.instances[1]), Vec3(1, -1, 0));
    EXPECT_EQ(At(list.instances[2]), Vec3(5.4f, 0, 0));
    EXPECT_EQ(At(list.instances[3]), Vec3(2, 1, 0));
    EXPECT_FLOAT_EQ(list.instances[3].color[3], 0.5f);
    EXPECT_EQ(list.instances[0].rim, 1.0f);

    // A perspective camera sees a box, not a slab: behind it and past the far
    // plane is out of view.
    cam->orthographic = false;
    cam->farClipPlane = 50;
    Cube({0, 0, -20}, {1, 1, 1, 1});  // behind the camera
    Cube({0, 0, 80}, {1, 1, 1, 1});   // past the far plane
    builder.Build(*cam, list);
    EXPECT_EQ(list.instances.size(), 4u);
    EXPECT_EQ(list.culled, 4);
}

TEST_F(DrawListBuilderTest, EffectPiecesAreSeeThroughWithoutTheCubeRim) {
    Camera* cam = SideCamera();
    Screen::SetSize(1000, 1000);
    GameObject* fx = GameObject::Create("Burst");
    auto* ps = fx->AddComponent<ParticleSystem>();
    ps->rateOverTime = 0;
    ps->startSpeed = 0;
    ps->startLifetime = 10;
    ps->Emit(3);
    GameObject* parked = GameObject::Create("Parked burst");
    parked->transform().setPosition({500, 0, 0});
    auto* far = parked->AddComponent<ParticleSystem>();
    far->rateOverTime = 0;
    far->startSpeed = 0;
    far->startLifetime = 10;
    far->Emit(2);
    scene->StepFrames(1);

    builder.Build(*cam, list);
    EXPECT_EQ(list.opaqueCount, 0u);
    EXPECT_EQ(list.blendedCount(), 3u);
    EXPECT_EQ(list.culled, 2);
    for (const DrawInstance& d : list.instances) EXPECT_EQ(d.rim, 0.0f);
}

}  // namespace

// Bounds are kept between moves: a renderer's box follows its object and
// its mesh, whichever changed last.
TEST_F(DrawListBuilderTest, WorldBoundsFollowTheObjectAndTheMesh) {
    GameObject* parent = scene->CreateObject("parent");
    GameObject* o = scene->CreateObject("piece");
    o->transform().SetParent(&parent->transform());
    auto* r = o->AddComponent<MeshRenderer>();
    Vec3 c, e;
    ASSERT_TRUE(r->GetWorldBounds(c, e));
    EXPECT_EQ(c, Vec3(0));
    EXPECT_EQ(e, Vec3(0.5f));
    parent->transform().setPosition({3, 0, 0});
    ASSERT_TRUE(r->GetWorldBounds(c, e));
    EXPECT_EQ(c, Vec3(3, 0, 0)) << "the parent moved it";
    r->mesh = std::make_shared<Mesh>("tall", std::vector<Voxel>{{Vec3(0, 1, 0), Vec3(1, 3, 1)}});
    ASSERT_TRUE(r->GetWorldBounds(c, e));
    EXPECT_EQ(c, Vec3(3, 1, 0)) << "a new mesh, same place";
    EXPECT_EQ(e, Vec3(0.5f, 1.5f, 0.5f));
}

// Effects that hang on nothing drawn: a pooled jump burst at the root of the
// scene, a trail on an object without a mesh. They must show all the same.
#include <gtest/gtest.h>

#include "OffscreenSceneTest.h"
#include "platform/core/Scene.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/effects/TrailRenderer.h"

using namespace platform;

namespace {

class StandaloneEffectsTest : public render_testing::OffscreenSceneTest {
  protected:
    // A burst of motionless red cubes, as the pool keeps its "JumpParticle":
    // inactive until handed out.
    GameObject* JumpParticle(Scene& in, Vec3 at) {
        GameObject* o = in.CreateObject("JumpParticle");
        o->SetActive(false);
        o->transform().setPosition(at);
        ParticleSystem* ps = o->AddComponent<ParticleSystem>();
        ps->loop = false;
        ps->shape = ParticleShape::Point;
        ps->startSpeed = 0;
        ps->startSize = 1.2f;
        ps->startLifetime = 10;
        ps->rateOverTime = 0;
        ps->bursts = {{0, 5}};
        ps->startColor = {1, 0, 0, 1};
        ps->endColor = {1, 1, 1, 1};
        return o;
    }
};

bool Red(Color32 c) {
    return c.r > 200 && c.g < 40 && c.b < 40;
}

}  // namespace

TEST_F(StandaloneEffectsTest, PooledBurstShowsWhileHandedOut) {
    Camera* cam = SideCamera();
    GameObject* fx = JumpParticle(*scene, {2, -1, 0});
    Frames(1);
    EXPECT_EQ(ScreenAt(cam, {2, -1, 0}), (Color32{0, 0, 0, 255}));  // in the pool

    fx->SetActive(true);  // handed out: plays on enable
    Frames(1);
    ASSERT_EQ(fx->GetComponent<ParticleSystem>()->particleCount(), 5);
    EXPECT_TRUE(Red(ScreenAt(cam, {2, -1, 0})));
    EXPECT_EQ(window.renderer().stats().draws, 1);  // the five particles in one draw
    SaveShot("standalone_burst");

    // A copy of the effect (the pool growing) is drawn too, on its own.
    GameObject* copy = scene->Instantiate(*fx);
    copy->transform().setPosition({-2, 3, 0});
    copy->GetComponent<ParticleSystem>()->Play();
    Frames(1);
    EXPECT_TRUE(Red(ScreenAt(cam, {-2, 3, 0})));
    EXPECT_EQ(window.renderer().stats().draws, 1);  // every see-through piece in one draw

    // Back in the pool, or on a layer the camera does not see: gone.
    fx->SetActive(false);
    copy->setLayer(9);
    cam->cullingMask = ~(1u << 9);
    Frames(1);
    EXPECT_EQ(ScreenAt(cam, {2, -1, 0}), (Color32{0, 0, 0, 255}));
    EXPECT_EQ(ScreenAt(cam, {-2, 3, 0}), (Color32{0, 0, 0, 255}));
    EXPECT_EQ(window.renderer().stats().draws, 0);

    // Destroyed: nothing is left behind to draw.
    copy->setLayer(0);
    scene->Destroy(copy);
    Frames(2);
    EXPECT_EQ(ScreenAt(cam, {-2, 3, 0}), (Color32{0, 0, 0, 255}));
}

TEST_F(StandaloneEffectsTest, EffectsOfAnotherSceneStayThere) {
    Camera* cam = SideCamera();
    Scene other;
    GameObject* fx = JumpParticle(other, {0, 0, 0});
    fx->SetActive(true);
    ASSERT_EQ(fx->GetComponent<ParticleSystem>()->particleCount(), 5);
    scene->StepFrames(1);
    EXPECT_EQ(ScreenAt(cam, {0, 0, 0}), (Color32{0, 0, 0, 255}));
    EXPECT_EQ(window.renderer().stats().draws, 0);
}

TEST_F(StandaloneEffectsTest, TrailOnAnObjectWithoutAMeshShows) {
    Camera* cam = SideCamera();
    GameObject* runner = GameObject::Create("Runner");  // no mesh, no parent
    runner->transform().setPosition({-3, 1, 0});
    TrailRenderer* trail = runner->AddComponent<TrailRenderer>();
    trail->time = 5;
    trail->startWidth = trail->endWidth = 1;
    trail->startColor = trail->endColor = {0, 1, 0, 1};
    for (int i = 0; i <= 12; ++i) {
        runner->transform().setPosition({-3 + 0.5f * float(i), 1, 0});
        Frames(1);
    }
    ASSERT_GT(trail->positionCount(), 2);
    EXPECT_EQ(ScreenAt(cam, {0, 1, 0}), (Color32{0, 255, 0, 255}));
    EXPECT_EQ(ScreenAt(cam, {0, 2, 0}), (Color32{0, 0, 0, 255}));  // above the ribbon
    SaveShot("standalone_trail");

    trail->setEnabled(false);
    Frames(1);
    EXPECT_EQ(ScreenAt(cam, {0, 1, 0}), (Color32{0, 0, 0, 255}));
}

// Camera conversions and the choice of the main camera.
#include <gtest/gtest.h>

#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "support/SceneFixture.h"

using namespace platform;

namespace {

class CameraTest : public testing_support::SceneTest {
  protected:
    // The scene owns the camera, and the returned pointer is valid only until its object is
    // destroyed. The object gets no tag here, which the choice of the main camera depends on.
    Camera* MakeCamera(Vec3 pos, Vec3 euler, bool ortho) {
        GameObject* o = GameObject::Create("Cam");
        o->transform().setPosition(pos);
        o->transform().setEulerAngles(euler);
        Camera* c = o->AddComponent<Camera>();
        c->orthographic = ortho;
        return c;
    }
};

// The tolerance is absolute and applies to each axis alone, so for screen points it counts pixels
// in x and y but world units in z.
void ExpectNear(Vec3 a, Vec3 b, float eps) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

}  // namespace

// A round trip cannot show an error made alike in both directions; the next test pins down actual
// positions.
TEST_F(CameraTest, WorldScreenAndViewportRoundTrip) {
    struct Case {
        Vec3 pos, euler;
        bool ortho;
        Rect viewport;
    };
    // Each projection appears once with the full viewport and once with a partial one. The last
    // camera is turned by 180° and looks towards negative z.
    const Case cases[] = {
        {{0, 3, -10}, {0, 0, 0}, false, {0, 0, 1, 1}},
        {{5, 2, -12}, {10, 20, 0}, false, {0.1f, 0.2f, 0.5f, 0.6f}},
        {{0, 0, -10}, {0, 0, 0}, true, {0, 0, 1, 1}},
        {{-3, 4, 8}, {0, 180, 0}, true, {0.25f, 0, 0.5f, 1}},
    };
    // The points lie ahead of every camera, as a perspective point at depth zero could not be
    // projected and recovered. For the last camera, at z = 8 and looking back, their depths are 8,
    // 5 and 9.
    const Vec3 points[] = {{0, 0, 0}, {1.5f, -2, 3}, {4, 6, -1}};
    for (const Case& c : cases) {
        Camera* cam = MakeCamera(c.pos, c.euler, c.ortho);
        cam->setRect(c.viewport);
        for (Vec3 p : points) {
            SCOPED_TRACE(testing::Message()
                         << "ortho " << c.ortho << " point " << p.x << "," << p.y);
            // The z of the converted point carries the distance from the camera, without which the
            // way back to one world point would be ambiguous.
            ExpectNear(cam->ScreenToWorldPoint(cam->WorldToScreenPoint(p)), p, 1e-3f);
            ExpectNear(cam->ViewportToWorldPoint(cam->WorldToViewportPoint(p)), p, 1e-3f);
        }
    }
}

TEST_F(CameraTest, PointsAheadLandWhereTheViewShowsThem) {
    Screen::SetSize(1080, 1920);
    Camera* persp = MakeCamera({2, 3, -10}, {0, 0, 0}, false);
    // Straight ahead: the middle of the screen, z the distance.
    ExpectNear(persp->WorldToScreenPoint({2, 3, 0}), {540, 960, 10}, 1e-3f);
    // The top edge of a 60° view at distance 10 is tan(30°)·10 above the middle.
    ExpectNear(persp->WorldToViewportPoint({2, 3 + 10 * std::tan(30 * kDeg2Rad), 0}), {0.5f, 1, 10},
               1e-4f);

    Camera* ortho = MakeCamera({0, 0, -5}, {0, 0, 0}, true);
    ortho->orthographicSize = 4;
    // Orthographic: half the height is orthographicSize, the width follows the aspect.
    ExpectNear(ortho->WorldToViewportPoint({0, 4, 3}), {0.5f, 1, 8}, 1e-4f);
    // The visible height is 2 · 4 = 8, so the width is 8 · 1080 / 1920 = 4.5 and the right edge
    // lies at x = 2.25. The camera stands at z = -5, hence the depth of 5.
    ExpectNear(ortho->WorldToViewportPoint({4 * 1080.0f / 1920.0f, 0, 0}), {1, 0.5f, 5}, 1e-4f);
}

TEST_F(CameraTest, ScreenPointToRayStartsOnTheNearPlaneAndHitsThePoint) {
    Camera* cam = MakeCamera({1, 2, -10}, {15, -10, 0}, false);
    const Vec3 target{3, -1, 2};
    const Ray ray = cam->ScreenPointToRay(cam->WorldToScreenPoint(target));
    EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
    EXPECT_NEAR(cam->WorldToViewportPoint(ray.origin).z, cam->nearClipPlane, 1e-4f);
    // The dot product is the distance along the ray only because the direction has unit length, as
    // checked above. GetPoint at that distance must then meet the target, not merely pass close to
    // it.
    const float along = glm::dot(target - ray.origin, ray.direction);
    ExpectNear(ray.GetPoint(along), target, 1e-3f);

    Camera* ortho = MakeCamera({0, 0, -10}, {0, 0, 0}, true);
    // Orthographic rays are parallel, so a pixel picked anywhere gives the camera's forward
    // direction; a perspective ray would tilt with the pixel.
    const Ray straight = ortho->ScreenPointToRay({100, 200, 0});
    ExpectNear(straight.direction, {0, 0, 1}, 1e-5f);
}

TEST_F(CameraTest, PixelRectFollowsTargetAndIsCutAtItsEdges) {
    Screen::SetSize(1000, 2000);
    Camera* cam = MakeCamera({0, 0, -10}, {0, 0, 0}, false);
    cam->setRect({0.5f, 0.25f, 0.5f, 0.5f});
    // x = 0.5 · 1000, y = 0.25 · 2000, width = 0.5 · 1000 and height = 0.5 · 2000. The aspect is
    // that of this rectangle, 500 / 1000, not of the whole screen.
    EXPECT_EQ(cam->pixelRect(), Rect(500, 500, 500, 1000));
    EXPECT_FLOAT_EQ(cam->aspect(), 0.5f);

    RenderTexture rt(720, 1280);
    cam->setTargetTexture(&rt);
    // The same fractions now apply to 720 × 1280, and the screen's size no longer counts.
    EXPECT_EQ(cam->pixelRect(), Rect(360, 320, 360, 640));

    // A shaken viewport that pokes out on the left keeps to the target.
    cam->setRect({-0.01f, 0, 1, 1});
    // The left edge would be at -7.2 and is cut to 0, while the right edge stays at 712.8. The
    // width shrinks by the part cut off; the rectangle is not shifted.
    EXPECT_FLOAT_EQ(cam->pixelRect().x, 0);
    EXPECT_NEAR(cam->pixelRect().width, 0.99f * 720, 1e-3f);
}

TEST_F(CameraTest, MainIsTheTaggedEnabledCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* first = MakeCamera({}, {}, false);
    Camera* tagged = MakeCamera({}, {}, false);
    // With no tagged camera an enabled one serves as the fallback, so main() is null only when no
    // usable camera is left.
    EXPECT_EQ(Camera::main(), first);
    tagged->gameObject().setTag("MainCamera");
    EXPECT_EQ(Camera::main(), tagged);

    // Disabling the component and deactivating its object must each take the camera out of the
    // choice, even though the tag stays.
    tagged->setEnabled(false);
    EXPECT_EQ(Camera::main(), first);
    tagged->setEnabled(true);
    tagged->gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), first);
    EXPECT_EQ(Camera::allCameras().size(), 1u);

    tagged->gameObject().SetActive(true);
    // This takes effect at once, so tagged dangles from here on. Destroy() below is given a frame
    // before its result is checked.
    scene->DestroyImmediate(&tagged->gameObject());
    EXPECT_EQ(Camera::main(), first);
    Destroy(&first->gameObject());
    Frames(1);
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraTest, TargetTextureReadsEmptyOnceDestroyed) {
    Camera* cam = MakeCamera({}, {}, false);
    auto rt = std::make_unique<RenderTexture>(64, 32);
    cam->setTargetTexture(rt.get());
    EXPECT_EQ(cam->targetTexture(), rt.get());
    EXPECT_EQ(cam->pixelWidth(), 64);
    // The camera does not own its target. Once the texture is gone it must read as null and sizes
    // fall back to the screen, or pixelWidth() would use a dead object.
    rt.reset();
    EXPECT_EQ(cam->targetTexture(), nullptr);
    EXPECT_EQ(cam->pixelWidth(), Screen::width());
}

// The view is kept between moves of the camera: a camera carried by a moving
// rig (as the runner's follows it) sees from where it is now.
TEST_F(CameraTest, TheViewFollowsTheCameraAndWhatCarriesIt) {
    Screen::SetSize(1000, 1000);
    Camera* cam = MakeCamera({0, 0, -10}, {0, 0, 0}, false);
    GameObject* rig = GameObject::Create("rig");
    cam->transform().SetParent(&rig->transform());
    // Converting once before each move matters: it gives the camera a view to keep, so a stale one
    // would show in the checks that follow.
    ExpectNear(cam->WorldToViewportPoint({0, 0, 0}), {0.5f, 0.5f, 10}, 1e-4f);
    rig->transform().setPosition({0, 0, 5});
    ExpectNear(cam->WorldToViewportPoint({0, 0, 0}), {0.5f, 0.5f, 5}, 1e-4f);
    cam->transform().setLocalPosition({0, 0, -7});
    // The rig at z = 5 and the local offset of -7 put the camera at z = -2, a distance of 2 from
    // the origin.
    ExpectNear(cam->WorldToViewportPoint({0, 0, 0}), {0.5f, 0.5f, 2}, 1e-4f);
}

TEST_F(CameraTest, TakesEveryFieldOfItsDefinitionAndANewOneTheDefaults) {
    const CameraDef lens{
        .fieldOfView = 35,
        .orthographic = true,
        .orthographicSize = 7,
        .nearClipPlane = 0.5f,
        .farClipPlane = 90,
        .depth = 3,
        .cullingMask = 0x5u,
        .clearFlags = CameraClearFlags::SolidColor,
        .backgroundColor = {0.1f, 0.2f, 0.3f, 1},
        .rect = {0.25f, 0, 0.5f, 1},
    };
    struct Case {
        const char* what;
        Camera* camera;
        CameraDef expected;
    };
    // The plain camera is compared with a default CameraDef rather than with literal numbers, so
    // changing a default there needs no change here, but the camera must follow it. A field added
    // to CameraDef needs its own check in the loop below.
    const Case cases[] = {
        {"from a definition", GameObject::Create("Lens")->AddComponent<Camera>(lens), lens},
        {"new", GameObject::Create("Plain")->AddComponent<Camera>(), CameraDef{}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CameraDef& d = c.expected;
        EXPECT_EQ(c.camera->fieldOfView, d.fieldOfView);
        EXPECT_EQ(c.camera->orthographic, d.orthographic);
        EXPECT_EQ(c.camera->orthographicSize, d.orthographicSize);
        EXPECT_EQ(c.camera->nearClipPlane, d.nearClipPlane);
        EXPECT_EQ(c.camera->farClipPlane, d.farClipPlane);
        EXPECT_EQ(c.camera->depth, d.depth);
        EXPECT_EQ(c.camera->cullingMask, d.cullingMask);
        EXPECT_EQ(c.camera->clearFlags, d.clearFlags);
        EXPECT_EQ(c.camera->backgroundColor, d.backgroundColor);
        EXPECT_EQ(c.camera->rect(), d.rect);
        EXPECT_TRUE(c.camera->enabled());
    }
}

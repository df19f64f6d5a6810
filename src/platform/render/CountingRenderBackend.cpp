/*
 * Counts what a frame would draw by building the draw lists and laying out the UI, then adding
 * their sizes to the stats. RenderScene goes through the scene's cameras and then the screen UI,
 * while RenderCamera counts a single camera; both rely on CountCamera. One draw list and one UI
 * renderer serve every camera, so figures are taken before the next one overwrites them.
 */
#include "platform/render/CountingRenderBackend.h"

#include <cmath>

#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"

namespace platform {

CountingRenderBackend::CountingRenderBackend() {
    list_.instances.reserve(2048);
    ui_.Init();
    Install(this);
    // Scenes whose cameras were enabled before the counter existed.
    for (Camera* c : Camera::allCameras()) CameraEnabled(*c);
}

CountingRenderBackend::~CountingRenderBackend() {
    // A back end installed later stays in place when this one goes.
    if (&Current() == this) Install(nullptr);
}

void CountingRenderBackend::SetScreenArea(RectInt area, int drawableWidth, int drawableHeight) {
    area_ = area;
    drawableW_ = drawableWidth;
    drawableH_ = drawableHeight;
    areaSet_ = true;
}

void CountingRenderBackend::CameraEnabled(Camera& camera) {
    RenderEveryFrame(camera.gameObject().scene());
}

void CountingRenderBackend::RenderScene(Scene& scene) {
    BeginStats(true);
    DrawListBuilder::CamerasInDrawOrder(scene, order_);
    for (Camera* c : order_)
        if (drawScreen_ || c->targetTexture()) CountCamera(*c);
    if (drawScreen_) {
        // Without a window, the game's screen is the whole of what it draws on.
        if (!areaSet_) {
            // areaSet_ stays false here, so the size is read again for each frame and follows a
            // change of screen.
            area_ = {0, 0, Screen::width(), Screen::height()};
            drawableW_ = area_.width;
            drawableH_ = area_.height;
        }
        ui_.Render(scene, area_, drawableW_, drawableH_);
        stats_.uiDraws += ui_.lastDraws();
        stats_.uiQuads += ui_.lastQuads();
    }
}

void CountingRenderBackend::RenderCamera(Camera& camera) {
    BeginStats(false);
    CountCamera(camera);
}

void CountingRenderBackend::CountCamera(Camera& camera) {
    // As GL sees it: a view that rounds to no pixels draws nothing.
    const Rect px = camera.pixelRect();
    // A width of 0.4 rounds to 0 and is skipped; 0.5 rounds to 1 and counts.
    if (std::lround(px.width) <= 0 || std::lround(px.height) <= 0) return;
    ++stats_.cameras;
    builder_.Build(camera, list_);
    stats_.culled += list_.culled;
    // At most three draws, however many instances the list holds.
    stats_.draws += DrawListBuilder::CubeDraws(camera, list_);
    stats_.instances += int(list_.instances.size());
    ui_.RenderWorld(camera);
    stats_.textQuads += ui_.lastGlyphs();
    stats_.worldUiQuads += ui_.lastQuads();
    stats_.worldUiDraws += ui_.lastDraws();
}

}  // namespace platform

#include "diagnostics/DebugUI.h"

#include <algorithm>
#include <cstdio>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

using namespace platform;

void DebugUI::Start() {
    lastInterval = Time::realtimeSinceStartup();
    frames = 0;
}

void DebugUI::Update() {
    ++frames;
    const float now = Time::realtimeSinceStartup();
    if (now > lastInterval + updateInterval) {
        fps = float(frames) / (now - lastInterval);
        frames = 0;
        lastInterval = now;
    }
    Text* label = tFps.get();
    if (!label) {
        // Once, not every frame: a scene without the label is a set-up slip.
        if (!reportedMissingLabel_) Debug::LogError("DebugUI: tFps is not set", &gameObject());
        reportedMissingLabel_ = true;
        return;
    }
    // Into a stack buffer and assigned in place: no allocation per frame.
    char buf[32];
    const int n = std::snprintf(buf, sizeof buf, "FPS:%.2f", double(fps));
    label->text.assign(buf, n <= 0 ? 0 : std::min(size_t(n), sizeof buf - 1));
}

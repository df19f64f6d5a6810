/*
 * Runs a shake as a coroutine that wakes once a frame, counts the time left down and now and then
 * shifts the viewport's lower left corner. The settings are copied into running counters, which
 * the coroutine uses up and refills at its end.
 */
#include "player/ShakeCamera.h"

#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"

void ShakeCamera::Awake() {
    selfCamera = GetComponent<platform::Camera>();
    changeRect = platform::Rect(0, 0, 1, 1);
}

void ShakeCamera::Start() {
    ResetValues();
}

void ShakeCamera::ResetValues() {
    fps = shakeFps;
    shakeTime = setShakeTime;
    frameTime = 0.03f;
    shakeDelta = 0.005f;
}

void ShakeCamera::Apply() {
    if (platform::Camera* camera = selfCamera.get()) camera->setRect(changeRect);
}

void ShakeCamera::Shake() {
    StartCoroutine(InsteadUpdate());
}

platform::Routine ShakeCamera::InsteadUpdate() {
    isshakeCamera = true;
    while (isshakeCamera) {
        if (shakeTime > 0) {
            const float dt = platform::Time::deltaTime();
            shakeTime -= dt;
            // Shake() resets nothing itself, so the end must restore the full view and refill the
            // counters for the next one.
            if (shakeTime <= 0) {
                changeRect.setXMin(0);
                changeRect.setYMin(0);
                Apply();
                isshakeCamera = false;
                ResetValues();
            } else {
                frameTime += dt;
                // At 45 updates a second the gap is about 0.022 s, so 60 frames a second jitter on
                // every second frame. The counter starts at 0.03 to make the first frame jitter at
                // once.
                if (1.0 / double(fps) < double(frameTime)) {
                    frameTime = 0;
                    const float u1 = platform::Random::value();
                    const float u2 = platform::Random::value();
                    // Moving the left and bottom edges keeps the right and top at 1.
                    changeRect.setXMin(shakeDelta * (shakeLevel * u1 - 1));
                    // With level 3 and step 0.005 the edge lands between -0.005 and 0.01; level 5
                    // widens that to 0.02.
                    changeRect.setYMin(shakeDelta * (shakeLevel * u2 - 1));
                    Apply();
                }
            }
        }
        co_await platform::WaitForEndOfFrame{};
    }
}

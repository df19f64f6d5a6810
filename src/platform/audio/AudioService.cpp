/*
 * Passes the frame's two time steps to Audio::Tick, which ignores repeats.
 */
#include "platform/audio/AudioService.h"

#include "platform/audio/Audio.h"
#include "platform/core/Time.h"

namespace platform {

void AudioService::BeginFrame() {
    Audio::Tick(Time::deltaTime(), Time::unscaledDeltaTime());
}

}  // namespace platform

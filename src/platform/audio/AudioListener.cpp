/*
 * Stores the master volume and both pause flags, and pushes each change to the current backend at
 * once; Reset changes only the stored values.
 */
#include "platform/audio/AudioListener.h"

#include <cmath>

#include "platform/audio/Audio.h"

namespace platform {

void AudioListener::setVolume(float volume) {
    volume_ = std::isnan(volume) ? 0.0f : (volume < 0 ? 0.0f : (volume > 1 ? 1.0f : volume));
    Audio::backend().SetMasterVolume(volume_);
}

void AudioListener::setPause(bool paused) {
    pause_ = paused;
    // Sends held(), not the argument, so ending one pause cannot cut the other short.
    Audio::backend().SetGlobalPause(held());
}

void AudioListener::setSuspended(bool suspended) {
    suspended_ = suspended;
    Audio::backend().SetGlobalPause(held());
}

void AudioListener::Reset() {
    volume_ = 1.0f;
    pause_ = false;
    suspended_ = false;
}

}  // namespace platform

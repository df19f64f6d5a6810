/*
 * One atomic counter numbers voices from 1, leaving 0 for none.
 */
#include "platform/audio/AudioBackend.h"

#include <atomic>

namespace platform {

VoiceId AudioBackend::NewVoiceId() {
    static std::atomic<VoiceId> next{1};
    return next++;
}

}  // namespace platform

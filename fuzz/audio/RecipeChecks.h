#pragma once
// What the synthesiser may count on in any recipe the parser hands out,
// whatever text it came from: finite values in their ranges and a bounded
// length, so rendering can neither run away nor divide by nothing.
#include <cmath>
#include <cstdlib>

#include "platform/audio/SynthRecipe.h"

namespace fuzz_checks {

inline bool Within(float v, float lo, float hi) {
    return std::isfinite(v) && v >= lo && v <= hi;
}

inline void CheckNote(const platform::SynthNote& n) {
    if (!Within(n.frequency, 0, 20000) || !Within(n.beats, 1.0f / 64, 6)) std::abort();
}

inline void CheckRecipe(const platform::SynthRecipe& r) {
    using platform::SynthRecipe;
    constexpr float kMax = SynthRecipe::kMaxSeconds;
    if (r.voices.empty() || r.voices.size() > SynthRecipe::kMaxVoices) std::abort();
    if (!Within(r.duration, 0, kMax) || !Within(r.volume, 0.01f, 1) || !Within(r.tempo, 20, 400))
        std::abort();
    for (const platform::SynthVoice& v : r.voices) {
        if (!Within(v.frequency, 0, 20000) || !Within(v.slideTo, 0, 20000) ||
            !Within(v.duty, 0.01f, 0.99f) || !Within(v.start, 0, kMax) ||
            !Within(v.duration, 0, kMax) || !Within(v.volume, 0, 4) ||
            !Within(v.lowpass, 0, 20000) || !Within(v.vibratoDepth, 0, 12) ||
            !Within(v.vibratoRate, 0, 50))
            std::abort();
        const platform::SynthEnvelope& e = v.envelope;
        if (!Within(e.attack, 0, kMax) || !Within(e.decay, 0, kMax) || !Within(e.sustain, 0, 1) ||
            !Within(e.release, 0, kMax))
            std::abort();
        if (v.notes.size() > SynthRecipe::kMaxNotes) std::abort();
        for (const platform::SynthNote& n : v.notes) CheckNote(n);
        // Every voice the parser keeps can sound for some time.
        if (v.notes.empty() && v.duration <= 0 && r.duration <= 0) std::abort();
        if (!std::isfinite(r.VoiceLength(v)) || r.VoiceLength(v) < 0) std::abort();
    }
    if (!Within(r.Length(), 0, kMax)) std::abort();
}

}  // namespace fuzz_checks

#pragma once
// Renders sound recipes to clips: 44.1 kHz mono float PCM. Every voice and
// every note starts and ends at silence, so sounds and looping tunes never
// click, and the mix is normalised to the recipe's peak, so it never clips.
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/SynthRecipe.h"

namespace platform {

class Synth {
  public:
    static constexpr int kSampleRate = 44100;
    // Raised whenever the same recipe renders differently, so kept renders are made again.
    static constexpr int kVersion = 1;

    static std::vector<float> RenderSamples(const SynthRecipe& recipe,
                                            int sampleRate = kSampleRate);
    // A clip named after the recipe.
    static AudioClipPtr Render(const SynthRecipe& recipe, int sampleRate = kSampleRate);
    // Every good recipe of an XML text, in order; bad ones are logged and left out.
    static std::vector<AudioClipPtr> RenderAll(std::string_view xml);
    // The same from a text resource under assets/ ("Sounds" finds Sounds.xml).
    static std::vector<AudioClipPtr> LoadBank(std::string_view resourceName);
};

}  // namespace platform

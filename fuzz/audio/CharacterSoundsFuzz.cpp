// Any text as the characters' sound bank (assets/models/CharacterSounds.xml):
// the bank keeps only good recipes, each safe to render, never more than the
// document has sounds, and a one-sound document reads as that one recipe.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "RecipeChecks.h"
#include "platform/audio/SynthRecipe.h"
#include "platform/core/Log.h"

namespace {

size_t Occurrences(std::string_view text, std::string_view what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string_view::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::Debug::SetEcho(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto bank = platform::SynthRecipe::ParseAll(text);
    // Each recipe comes from a <sound ...> element of its own.
    if (bank.size() > Occurrences(text, "<sound")) std::abort();
    for (const platform::SynthRecipe& r : bank) fuzz_checks::CheckRecipe(r);
    if (bank.size() == 1 && Occurrences(text, "<sound") == 1) {
        const auto one = platform::SynthRecipe::Parse(text);
        if (!one || one->name != bank[0].name || one->voices.size() != bank[0].voices.size())
            std::abort();
    }
    return 0;
}

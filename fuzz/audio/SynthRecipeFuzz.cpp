// Any text as one sound recipe, and as a tune's notes: logged problems and
// defaults, never a crash, and nothing handed on that the synthesiser could
// not render in bounded time.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "RecipeChecks.h"
#include "platform/audio/SynthRecipe.h"
#include "platform/core/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::Debug::SetEcho(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (auto recipe = platform::SynthRecipe::Parse(text)) fuzz_checks::CheckRecipe(*recipe);
    const auto notes = platform::SynthRecipe::ParseNotes(text, "fuzz: ");
    if (notes.size() > platform::SynthRecipe::kMaxNotes) std::abort();
    for (const platform::SynthNote& n : notes) fuzz_checks::CheckNote(n);
    return 0;
}

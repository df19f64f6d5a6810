// Any document as the localisation table: a logged error or a table, never a
// crash, and every lookup still answers a text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "localization/Localization.h"
#include "platform/core/Log.h"
#include "platform/files/Resources.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::Debug::SetEcho(false);
    // Only the fuzzed documents: an empty table must not fall back to the shipped one.
    platform::Resources::SetAssetsPath("/nonexistent/pellora-fuzz-assets");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view xml(reinterpret_cast<const char*>(data), size);
    Localization::CreateContentFromText(xml);
    // Look up a key the input is likely to hold, and one it cannot.
    const auto& content = Localization::DefaultContent();
    if (!content.empty() &&
        Localization::GetText(content.begin()->first) != content.begin()->second)
        std::abort();
    // A missing key reads as itself with the alert; a document that gave no
    // table at all shows the bare key instead.
    const std::string missing = Localization::GetText("\x01");
    const std::string alerted = std::string("\x01") + std::string(Localization::ALERT_KEY_MISSING);
    if (!content.contains("\x01") && missing != alerted && !(content.empty() && missing == "\x01"))
        std::abort();
    return 0;
}

// Any bytes as a recorded session: refused with a reason or read, never a
// crash; what is read writes back to the same text. Each input is tried as
// it is and, signed with a matching last line, past the checksum.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>

#include "app/ReplayFile.h"

namespace {

void Check(std::string_view text) {
    auto parsed = app::ParseReplay(text, "0.1");
    if (auto* why = std::get_if<std::string>(&parsed)) {
        if (why->empty()) std::abort();  // a refusal always says why
        return;
    }
    const app::Replay& r = std::get<app::Replay>(parsed);
    for (const app::ReplaySave& s : r.saves)
        if (!app::SafeSavePath(s.path)) std::abort();
    const std::string again = app::FormatReplay(r);
    auto reparsed = app::ParseReplay(again, "0.1");
    if (!std::holds_alternative<app::Replay>(reparsed) ||
        app::FormatReplay(std::get<app::Replay>(reparsed)) != again)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Check(text);
    // The body up to the last line, closed afresh.
    std::string body(text.substr(0, text.empty() ? 0 : text.rfind('\n', text.size() - 2) + 1));
    if (body.empty() || body.back() != '\n') body = std::string(text) + "\n";
    Check(body + app::ReplayEndLine(body, 100000));
    return 0;
}

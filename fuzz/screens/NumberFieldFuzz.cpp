// Any typing into one of the settings panel's number fields, and any text as
// the panel reads it: the field holds only an optional '-' and digits, and
// the panel's number is exactly the decimal int32 the text spells, or none.
//
// Input: byte 0 is the field's character limit (0 to 15); the rest is typed,
// where 0x08 is a backspace and 0x01 sets the text from code.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/ui/InputField.h"
#include "screens/WholeNumber.h"

using platform::InputField;

namespace {

// The same rule written plainly, digit by digit.
std::optional<std::int32_t> Spelled(std::string_view text) {
    const bool negative = !text.empty() && text.front() == '-';
    if (negative) text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    for (char c : text)
        if (c < '0' || c > '9') return std::nullopt;
    while (text.size() > 1 && text.front() == '0') text.remove_prefix(1);
    if (text.size() > 10) return std::nullopt;
    std::int64_t value = 0;
    for (char c : text) value = value * 10 + (c - '0');
    if (negative) value = -value;
    if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
    return std::int32_t(value);
}

void CheckParse(std::string_view text) {
    if (ParseWholeNumber(text) != Spelled(text)) std::abort();
}

bool NumberShaped(std::string_view text) {
    if (!text.empty() && text.front() == '-') text.remove_prefix(1);
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

InputField* MakeField() {
    platform::Debug::SetEcho(false);
    // Kept for the whole run and never torn down: the engine's object registry
    // may already be gone when statics are destroyed at exit.
    static platform::Scene* scene = new platform::Scene;
    (void)scene;
    auto* field = platform::GameObject::Create("GoldSet")->AddComponent<InputField>();
    field->setContentType(InputField::ContentType::IntegerNumber);
    return field;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static InputField* field = MakeField();
    const std::string_view in(reinterpret_cast<const char*>(data), size);
    CheckParse(in);
    if (in.empty()) return 0;

    field->SetTextWithoutNotify("");
    field->characterLimit = static_cast<unsigned char>(in[0]) % 16;
    field->ActivateInputField();
    std::string_view rest = in.substr(1);
    bool fromCode = false;
    while (!rest.empty()) {
        const size_t cut = rest.find_first_of("\x01\x08");
        const std::string_view chunk = rest.substr(0, cut);
        if (fromCode)
            field->setText(chunk);
        else
            field->Type(chunk);
        if (cut == std::string_view::npos) break;
        fromCode = rest[cut] == '\x01';
        if (rest[cut] == '\x08') field->Backspace();
        rest.remove_prefix(cut + 1);
    }
    field->DeactivateInputField();

    const std::string& text = field->text();
    if (!NumberShaped(text)) std::abort();
    if (field->characterLimit > 0 && text.size() > size_t(field->characterLimit)) std::abort();
    CheckParse(text);
    return 0;
}

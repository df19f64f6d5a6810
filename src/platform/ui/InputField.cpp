/*
 * Edits one line of text and keeps its label, placeholder and listeners in step with it. New text,
 * typed or set from code, is filtered by Accept() and then stored by Change(), the one place that
 * writes it. Typing and Backspace work only while the field is focused, and ending the edit raises
 * onEndEdit once per focus.
 */
#include "platform/ui/InputField.h"

#include <algorithm>

namespace platform {

namespace {

// Bytes of the UTF-8 sequence that starts with lead (1 for a stray byte).
size_t SequenceLength(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

size_t CodePoints(std::string_view s) {
    size_t n = 0;
    // Continuation bytes have the form 10xxxxxx and are skipped, so a two-byte letter counts as
    // one character.
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

std::string InputField::Accept(std::string base, std::string_view utf8) const {
    for (size_t i = 0; i < utf8.size();) {
        // A sequence cut off at the end of the input is taken as the bytes that are left, so the
        // index never passes the end.
        const size_t len =
            std::min(SequenceLength(static_cast<unsigned char>(utf8[i])), utf8.size() - i);
        const std::string_view ch = utf8.substr(i, len);
        i += len;
        if (characterLimit > 0 && CodePoints(base) >= size_t(characterLimit)) break;
        if (contentType_ == ContentType::Standard) {
            // One line: a newline ends the edit on a phone, it is never text.
            if (ch != "\n" && ch != "\r") base += ch;
            continue;
        }
        // A multi-byte character becomes '\0' here, which fails every number test below.
        const char c = ch.size() == 1 ? ch[0] : '\0';
        const bool minus = c == '-' && base.empty();
        const bool point = contentType_ == ContentType::DecimalNumber && c == '.' &&
                           base.find('.') == std::string::npos;
        // Rejected characters are dropped and the rest goes on: "1-2.5.3" gives "12.53" as a
        // decimal and "1253" as an integer.
        if (IsDigit(c) || minus || point) base += c;
    }
    return base;
}

void InputField::Change(std::string next, bool notify) {
    // Unchanged text raises nothing, so a listener that sets the same text again does not loop.
    if (next == text_) return;
    text_ = std::move(next);
    UpdateLabel();
    if (notify) onValueChanged.Invoke(text_);
}

void InputField::setText(std::string_view t) {
    Change(Accept({}, t), true);
}
void InputField::SetTextWithoutNotify(std::string_view t) {
    Change(Accept({}, t), false);
}

void InputField::setContentType(ContentType type) {
    contentType_ = type;
    if (type != ContentType::Standard) keyboardType = KeyboardType::NumberPad;
    Change(Accept({}, text_), true);
}

void InputField::ActivateInputField() {
    if (!IsInteractable()) return;
    focused_ = true;
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the event, so a further call from Submit(), OnDeselect() or OnDisable() does
    // not raise it again.
    focused_ = false;
    onEndEdit.Invoke(text_);
}

void InputField::Type(std::string_view utf8) {
    if (!focused_) return;
    Change(Accept(text_, utf8), true);
}

void InputField::Backspace() {
    if (!focused_ || text_.empty()) return;
    // Steps back over continuation bytes to the lead byte, so a whole character goes and the text
    // stays valid UTF-8.
    size_t cut = text_.size() - 1;
    while (cut > 0 && (static_cast<unsigned char>(text_[cut]) & 0xC0) == 0x80) --cut;
    Change(text_.substr(0, cut), true);
}

void InputField::OnPointerClick() {
    ActivateInputField();
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    UpdateLabel();
}

void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::UpdateLabel() {
    if (Text* t = textComponent.get()) t->text = text_;
    if (Graphic* p = placeholder.get()) p->setEnabled(text_.empty());
}

}  // namespace platform

#pragma once
// A one-line text entry. A tap focuses it and opens the keyboard (a number pad
// for number fields); typed text arrives through Type/Backspace (the window or
// the on-screen keyboard feeds them); losing focus or Submit ends the edit and
// raises onEndEdit. Number fields reject every character that cannot be part
// of a number at that place, whether typed or set from code.
#include <string>
#include <string_view>

#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIEvent.h"

namespace platform {

class InputField : public Behaviour<InputField, Selectable> {
  public:
    // IntegerNumber: digits, with one '-' only in front. DecimalNumber: the
    // same plus one '.'.
    enum class ContentType { Standard, IntegerNumber, DecimalNumber };
    enum class KeyboardType { Default, NumberPad };

    // The label that shows the text, and the hint shown while it is empty.
    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    KeyboardType keyboardType = KeyboardType::Default;
    // Longest text in characters (code points); 0 = no limit.
    int characterLimit = 0;
    UIEvent<const std::string&> onValueChanged;
    UIEvent<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    // Keeps only what the content type accepts; raises onValueChanged on a change.
    void setText(std::string_view t);
    void SetTextWithoutNotify(std::string_view t);
    ContentType contentType() const { return contentType_; }
    // Number types also pick the number pad; the current text is filtered again.
    void setContentType(ContentType type);

    bool isFocused() const { return focused_; }
    bool keyboardOpen() const { return focused_; }
    void ActivateInputField();
    // Ends the edit: onEndEdit with the text.
    void DeactivateInputField();
    // Typing while focused: appends what is accepted. Backspace drops the last character.
    void Type(std::string_view utf8);
    void Backspace();
    void Submit() { DeactivateInputField(); }

    void OnPointerClick() override;
    bool wantsFocus() const override { return focused_; }
    void OnDeselect() override { DeactivateInputField(); }
    void OnEnable() override;
    void OnDisable() override;

    static constexpr auto kBindings = BindingTable<InputField>({
        Field<&InputField::textComponent>("textComponent"),
        Field<&InputField::placeholder>("placeholder"),
        Field<&InputField::onValueChanged>("onValueChanged"),
        Field<&InputField::onEndEdit>("onEndEdit"),
    });

  private:
    // text_ + utf8 filtered by the content type and the limit.
    std::string Accept(std::string base, std::string_view utf8) const;
    void Change(std::string next, bool notify);
    void UpdateLabel();

    std::string text_;
    ContentType contentType_ = ContentType::Standard;
    bool focused_ = false;
};

}  // namespace platform

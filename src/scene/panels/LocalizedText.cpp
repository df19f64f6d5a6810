/*
 * Remembers the language revision its text was looked up for, so that a frame without a language
 * change costs one comparison.
 */
#include "scene/panels/LocalizedText.h"

#include "localization/Localization.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

void LocalizedText::OnEnable() {
    Refresh();
}

void LocalizedText::Update() {
    if (revision_ != Localization::Revision()) Refresh();
}

void LocalizedText::Refresh() {
    revision_ = Localization::Revision();
    if (platform::Text* t = GetComponent<platform::Text>()) t->text = Localization::GetText(key);
}

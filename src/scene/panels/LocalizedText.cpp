#include "scene/panels/LocalizedText.h"

#include "localization/Localization.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

void LocalizedText::OnEnable() {
    if (platform::Text* t = GetComponent<platform::Text>()) t->text = Localization::GetText(key);
}

#pragma once
// What the menu and result panels share: the language of their pictures, the
// tap sound, the Android notice of a press, showing optional scene objects.
#include <string_view>

#include "platform/core/Object.h"

namespace platform {
class GameObject;
}

class PanelKit {
  public:
    PanelKit() = delete;

    // The shop's language is Chinese of any kind; English pictures otherwise.
    // Without a shop the player's stored choice, else the system's language.
    static bool IsChinese();
    // Shows or hides an object set in the scene; a missing one is skipped.
    static void Show(const platform::Ref<platform::GameObject>& object, bool shown);
    static void PlayTap();
    static void PlayLottery();
    static void PlayGetGold();
    static void PlayNewRecord();
    // "Msg" + text to the Android side, before a handler tests anything.
    static void Notify(std::string_view text);
};

#pragma once
// The ranks screen, shown in the game state RANK from the menu: the player's
// ten best runs on this device (score, character, date), best first, or a
// note while there are none yet.
#include <string_view>
#include <vector>

#include "core/BasePanel.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Text.h"

namespace platform {
class GameObject;
}

class RankPanel : public platform::Behaviour<RankPanel, BasePanel> {
  public:
    struct Row {
        platform::Ref<platform::GameObject> root;
        platform::Ref<platform::Text> score;
        platform::Ref<platform::Text> character;
        platform::Ref<platform::Text> date;
    };

    // Set in the scene: the rows from the best down, and the note of an empty table.
    std::vector<Row> rows;
    platform::Ref<platform::GameObject> emptyNote;

    void OnEnter() override;
    void OnBackClick();

    bool Call(std::string_view op) override;
    void Remap(const platform::CloneMap& map) override;
};

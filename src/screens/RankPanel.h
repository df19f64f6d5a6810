#pragma once
// The ranks screen, shown in the game state RANK from the menu: the player's
// ten best runs on this device (score, character, date), best first, or a
// note while there are none yet.
#include <string_view>
#include <tuple>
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
        static constexpr auto kRefs =
            std::tuple{&Row::root, &Row::score, &Row::character, &Row::date};
    };

    // Set in the scene: the rows from the best down, and the note of an empty table.
    std::vector<Row> rows;
    platform::Ref<platform::GameObject> emptyNote;

    void OnEnter() override;
    void OnBackClick();

    static constexpr auto kBindings = platform::BindingTable<RankPanel>({
        platform::Op<&RankPanel::OnBackClick>("OnBackClick"),
        platform::Field<&RankPanel::rows>("rows"),
        platform::Field<&RankPanel::emptyNote>("emptyNote"),
    });
};

/*
 * Fills the fixed rows of the ranks screen from RankTable each time the panel is entered. Row i
 * shows entry i, so the order on screen is the order of the table; nothing is sorted here.
 */
#include "screens/RankPanel.h"

#include <string>

#include "persistence/RankTable.h"
#include "platform/core/GameObject.h"
#include "screens/PanelKit.h"
#include "shop/IShopItem.h"
#include "shop/Shop.h"

namespace {

void SetText(const platform::Ref<platform::Text>& label, std::string text) {
    if (platform::Text* t = label.get()) t->text = std::move(text);
}

// The character's name in the current language; a character no longer in the
// shop keeps its stored name.
std::string CharacterName(const std::string& name) {
    using MoravelGame::Tools::Shop::Shop;
    // An item with an empty display name falls back to the stored name as well, so the label is
    // not blanked.
    if (Shop* shop = Shop::Inst())
        if (auto* item = shop->GetItem(name); item && !item->DisplayName().empty())
            return item->DisplayName();
    return name;
}

}  // namespace

void RankPanel::OnEnter() {
    const std::vector<RankEntry>& runs = RankTable::Entries();
    // The loop runs over the rows, not the runs: with 10 rows and 3 runs, rows 0 to 2 are filled
    // and 3 to 9 hidden. Runs beyond the last row are not shown.
    for (size_t i = 0; i < rows.size(); ++i) {
        const bool shown = i < runs.size();
        PanelKit::Show(rows[i].root, shown);
        if (!shown) continue;
        SetText(rows[i].score, std::to_string(runs[i].score));
        SetText(rows[i].character, CharacterName(runs[i].character));
        SetText(rows[i].date, runs[i].date);
    }
    PanelKit::Show(emptyNote, runs.empty());
}

void RankPanel::OnBackClick() {
    PanelKit::Notify("按键调用OnBackClick");
    if (!canClick) return;
    PanelKit::PlayTap();
    AcceptPress(GameState::MENU);
}

bool RankPanel::Call(std::string_view op) {
    if (op == "OnBackClick") {
        OnBackClick();
        return true;
    }
    return BasePanel::Call(op);
}

// A Ref added to Row needs a line in this loop too.
void RankPanel::Remap(const platform::CloneMap& map) {
    for (Row& row : rows) {
        map.Remap(row.root);
        map.Remap(row.score);
        map.Remap(row.character);
        map.Remap(row.date);
    }
    map.Remap(emptyNote);
}

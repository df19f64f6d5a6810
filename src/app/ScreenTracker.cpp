/*
 * Turns the game's state after a frame into a list of changes for the report and the log.
 * AfterFrame notes a state that differs from the last one seen, and in the shop goes on to
 * WatchCarousel, which does the same for the character at rest. Both remember what they noted
 * last, so a state lasting many frames gives one entry.
 */
#include "app/ScreenTracker.h"

#include "core/GameStatus.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "shop/IShopItem.h"
#include "shop/view/ListControl.h"

namespace app {

const char* ScreenTracker::ScreenName(int state) {
    // The state's number is the index, so the order here must match GameState.
    static constexpr const char* kNames[] = {"PLAYING", "OVER",          "PAUSE",   "MENU",
                                             "SHOP",    "ENTER",         "LOTTERY", "SET",
                                             "GIFT",    "GET_CHARACTOR", "HELP",    "LOAD"};
    return state >= 0 && state < int(std::size(kNames)) ? kNames[state] : "UNKNOWN";
}

void ScreenTracker::AfterFrame(const platform::Scene& scene) {
    const int state = int(GameStatus::currentState);
    if (state != state_) {
        state_ = state;
        // Cleared so that coming back to the shop notes the same character again.
        item_.clear();
        report_.AddScreen(ScreenName(state));
        platform::Debug::Log(std::string("screen: ") + ScreenName(state));
    }
    if (GameStatus::currentState == GameState::SHOP) WatchCarousel(scene);
}

void ScreenTracker::WatchCarousel(const platform::Scene& scene) {
    using MoravelGame::Tools::Shop::IShopItem;
    using MoravelGame::Tools::Shop::View::ListControl;
    // Only a row at rest counts: not under the finger, not flung, not snapping.
    if (platform::Input::GetMouseButton(0)) return;
    const ListControl* row = scene.FindObjectOfType<ListControl>();
    if (!row || row->IsSettling() || row->IsScrolling()) return;
    const IShopItem* item = row->CurrentItem();
    if (!item || item->Name() == item_) return;
    item_ = item->Name();
    report_.AddShopItem(item_);
    platform::Debug::Log("shop item: " + item_);
}

}  // namespace app

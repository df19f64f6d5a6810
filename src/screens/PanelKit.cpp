/*
 * Stateless helpers for the panels: a sound or a Show call whose target is absent is skipped, so
 * callers need no checks of their own. Notify makes no such test and goes straight to the
 * SendMsgAndroidUtil instance.
 */
#include "screens/PanelKit.h"

#include "audio/MusicControl.h"
#include "bridge/SendMsgAndroidUtil.h"
#include "localization/PlayerLanguage.h"
#include "persistence/MyConfiguration.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "shop/Shop.h"

using platform::SystemLanguage;

bool PanelKit::IsChinese() {
    const MoravelGame::Tools::Shop::Shop* shop = MoravelGame::Tools::Shop::Shop::Inst();
    // The shop is asked first because a language switch is handed to it when it exists.
    // PlayerSetPanel stores the choice as well, so the fallback gives the same answer without a
    // shop.
    const SystemLanguage language =
        shop ? shop->Language()
             : PlayerLanguage::Choose(MyConfiguration::GetLanguage(),
                                      platform::Application::systemLanguage());
    return language == SystemLanguage::Chinese || language == SystemLanguage::ChineseSimplified ||
           language == SystemLanguage::ChineseTraditional;
}

void PanelKit::Show(const platform::Ref<platform::GameObject>& object, bool shown) {
    if (platform::GameObject* o = object.get()) o->SetActive(shown);
}

void PanelKit::PlayTap() {
    if (MusicControl* music = MusicControl::GetInstance()) music->PlayTap();
}

void PanelKit::PlayLottery() {
    if (MusicControl* music = MusicControl::GetInstance()) music->PlayLottery();
}

void PanelKit::PlayGetGold() {
    if (MusicControl* music = MusicControl::GetInstance()) music->PlayGetGold();
}

void PanelKit::PlayNewRecord() {
    if (MusicControl* music = MusicControl::GetInstance()) music->PlayNewRecord();
}

void PanelKit::Notify(std::string_view text) {
    SendMsgAndroidUtil::Instance()->NotifyMessage(text);
}

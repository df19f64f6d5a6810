/*
 * Decides what the game-over screen offers and where its buttons lead. OnEnter picks one OverState
 * (plain, new record, try-out offer, or purchase after a try-out), fills the labels and shows the
 * matching objects. UpdateEnterState later passes that state to the animator, and the buttons
 * leave through Leave, which stores the next state and fires the exit trigger. The gift amount
 * travels to the gift screen in MyConfiguration::FREE_GOLD, and a lent character stays in
 * GameStatus::TRYOUT_OBJ from one game-over to the next.
 */
#include "screens/OverPanel.h"

#include <string>

#include "bridge/SDKUtils.h"
#include "bridge/SendMsgAndroidUtil.h"
#include "capture/NxUtils.h"
#include "capture/ScreenShotUtil.h"
#include "core/Vibration.h"
#include "diagnostics/NxDebug.h"
#include "localization/Localization.h"
#include "persistence/MyConfiguration.h"
#include "platform/anim/Animator.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Statics.h"
#include "player/PlayerControl.h"
#include "screens/PanelKit.h"
#include "screens/SpinSelf.h"
#include "shop/Shop.h"

using MoravelGame::Tools::Shop::IShopItem;
using MoravelGame::Tools::Shop::ItemUnlockType;
using MoravelGame::Tools::Shop::Shop;
using platform::GameObject;

// The offer and the instance are static and outlive a single panel, so a static reset has to drop
// them explicitly.
struct OverPanelStatics {
    static void Reset() {
        OverPanel::TEMP_ITEM.reset();
        OverPanel::mInstance.reset();
    }
};
PELLORA_STATIC_RESET({ OverPanelStatics::Reset(); });

namespace {
constexpr const char* kGameError = "游戏错误！！！！！！";

// A label that is not set is skipped, so callers need no check of their own.
void SetText(const platform::Ref<platform::Text>& label, std::string text) {
    if (platform::Text* t = label.get()) t->text = std::move(text);
}

void ShowImage(const platform::Ref<platform::Image>& image, bool shown) {
    if (platform::Image* i = image.get()) i->gameObject().SetActive(shown);
}

void CloseTrail() {
    if (PlayerControl* player = PlayerControl::getInstance()) player->CloseTrail();
}
}  // namespace

// Registers the panel so that the video result handlers can find it through GetInstance.
void OverPanel::Awake() {
    BasePanel::Awake();
    mInstance = this;
}

void OverPanel::OnDestroy() {
    // Another panel may have registered itself since, so only this panel's own entry is cleared.
    if (mInstance.get() == this) mInstance.reset();
}

// The order matters: UpdateStatus reads isTry, UpdateGetMoneyUI may then force the state to
// NORMAL, and UpdateUIs shows whichever state is left.
void OverPanel::OnEnter() {
    ReplaceUIImage();
    // Reaching TRY_NEED_TIME makes this showing a candidate for a try-out offer. The count
    // restarts at once, whichever state UpdateStatus then chooses.
    if (MyConfiguration::GetContinueTimes() >= MyConfiguration::TRY_NEED_TIME) {
        isTry = true;
        MyConfiguration::ClearContinueTimes();
    } else {
        isTry = false;
    }
    MyConfiguration::SaveGold(GameStatus::gold);
    UpdateStatus();
    UpdateGetMoneyUI();
    // This pair arises only when UpdateGetMoneyUI has overridden the state, since UpdateStatus
    // answers a new record with NEWRECORD. Clearing the flag also keeps UpdateTopScore from
    // bringing the record banner back.
    if (overState == OverState::NORMAL && GameStatus::isNewRecord) {
        // The welcome layout of the first game-over has no record banner and its
        // enter animation stores nothing: keep the record now, and show it as the best.
        MyConfiguration::SaveScore(GameStatus::score);
        GameStatus::isNewRecord = false;
    }
    UpdateScoreAndGold();
    UpdateUIs();
}

// The first match wins: a new record comes before a character on loan, and the loan before a fresh
// offer. A player who sets a record with a lent character therefore sees the record layout, and
// the loan stays set.
void OverPanel::UpdateStatus() {
    if (GameStatus::isNewRecord) {
        overState = OverState::NEWRECORD;
    } else if (GameStatus::TRYOUT_OBJ) {
        overState = OverState::BUYTRY;
    } else if (isTry) {
        Shop* shop = Shop::Inst();
        // With no shop, or no item to offer, TEMP_ITEM is null and the screen falls back to
        // NORMAL.
        TEMP_ITEM = shop ? shop->GetRandomInactivatedItem(ItemUnlockType::Money) : nullptr;
        overState = TEMP_ITEM ? OverState::TRYOUT : OverState::NORMAL;
    } else {
        overState = OverState::NORMAL;
    }
}

// Sets both whether the gift can be taken and how much it holds. It has to run after UpdateStatus,
// whose choice the first game-over replaces. The time test is strict: at exactly
// GET_FREE_GOLD_TIME the gift is still held back and the countdown reads 0:00.
void OverPanel::UpdateGetMoneyUI() {
    if (MyConfiguration::IsFirstOver()) {
        // A welcome present on the very first game-over, whatever the run did.
        canGetFreeMoney = true;
        MyConfiguration::FREE_GOLD = 1000;
        overState = OverState::NORMAL;
    } else if (GameStatus::GAME_TIME > float(MyConfiguration::GET_FREE_GOLD_TIME)) {
        canGetFreeMoney = true;
        MyConfiguration::FREE_GOLD = MyConfiguration::GIFT_GOLD;
    } else {
        canGetFreeMoney = false;
    }
}

void OverPanel::UpdateScoreAndGold() {
    SetText(mScore, std::to_string(GameStatus::score));
    // The best before this run, unless the record was already kept above.
    SetText(mTop, Localization::GetText("最高") + std::to_string(MyConfiguration::GetBestScore()));
    SetText(mGold, std::to_string(GameStatus::gold));
}

// Each state sets all five groups, shown or hidden, so nothing is left over from an earlier
// showing in another state.
void OverPanel::UpdateUIs() {
    switch (overState) {
        case OverState::NORMAL:
            PanelKit::Show(mNewObj, false);
            PanelKit::Show(mTryObj, false);
            PanelKit::Show(mADObj, true);
            PanelKit::Show(mFreeObj, true);
            PanelKit::Show(mLotteryObj, true);
            UpdateLotteryButton();
            UpdateGetAdsButton();
            break;
        case OverState::NEWRECORD:
            // Sound and vibration belong to the showing; the score itself is stored later, in
            // UpdateEnterState, so the best-score label can still show the old record.
            PanelKit::PlayNewRecord();
            Vibration::Pulse(Vibration::kRecordMs);
            PanelKit::Show(mNewObj, true);
            PanelKit::Show(mTryObj, false);
            PanelKit::Show(mADObj, false);
            PanelKit::Show(mFreeObj, false);
            PanelKit::Show(mLotteryObj, true);
            SetText(newRecordText, Localization::GetText("新纪录"));
            UpdateLotteryButton();
            break;
        case OverState::TRYOUT:
        case OverState::BUYTRY:
            PanelKit::Show(mNewObj, false);
            PanelKit::Show(mTryObj, true);
            PanelKit::Show(mADObj, false);
            PanelKit::Show(mFreeObj, false);
            PanelKit::Show(mLotteryObj, false);
            UpdateTrys();
            break;
    }
}

// Having exactly the price is enough. With a price of 100 and 70 gold, the label says that 30 are
// missing and canLottery makes OnLotteryClick ignore the press.
void OverPanel::UpdateLotteryButton() {
    const int gold = GameStatus::gold;
    if (gold >= MyConfiguration::LOTTERY_GOLD) {
        SetText(mLotteryText, Localization::GetText("抽取新角色"));
        PanelKit::Show(mImg1, true);
        PanelKit::Show(mImg2, true);
        canLottery = true;
    } else {
        SetText(mLotteryText, Localization::GetText("还差") +
                                  std::to_string(MyConfiguration::LOTTERY_GOLD - gold) +
                                  Localization::GetText("金币可以抽奖"));
        PanelKit::Show(mImg1, false);
        PanelKit::Show(mImg2, false);
        canLottery = false;
    }
}

void OverPanel::UpdateGetAdsButton() {
    if (overState != OverState::NORMAL) return;
    if (canGetFreeMoney) {
        SetText(mVideoText, Localization::GetText("免费获得金币"));
        SetText(mFreeText, Localization::GetText("看视频赠送金币"));
        PanelKit::Show(mVideoImg1, false);
        PanelKit::Show(mVideoImg2, false);
        PanelKit::Show(mVideoImg3, true);
        PanelKit::Show(mVideoImg4, true);
        return;
    }
    // Written once per showing: the countdown does not tick while the panel is up.
    const int remaining = MyConfiguration::GET_FREE_GOLD_TIME - int(GameStatus::GAME_TIME);
    // 125 seconds left become 2 minutes and 5 seconds, written 2:05; the extra zero keeps the
    // seconds at two digits. The time played is cut to whole seconds first, so a part of a second
    // left counts as a full one.
    const int minutes = remaining / 60;
    const int seconds = remaining - 60 * minutes;
    SetText(mVideoText, std::to_string(minutes) + ":" + (seconds < 10 ? "0" : "") +
                            std::to_string(seconds) + Localization::GetText("后免费获得金币"));
    SetText(mFreeText, Localization::GetText("看视频赠送金币"));
    PanelKit::Show(mVideoImg1, false);
    PanelKit::Show(mVideoImg2, false);
    PanelKit::Show(mVideoImg3, false);
    PanelKit::Show(mVideoImg4, false);
}

// Each button's target graphic has to follow the language too, or the button would go on acting on
// the hidden picture.
void OverPanel::ReplaceUIImage() {
    const bool chinese = PanelKit::IsChinese();
    ShowImage(chShare, chinese);
    ShowImage(chRate, chinese);
    ShowImage(enShare, !chinese);
    ShowImage(enRate, !chinese);
    if (platform::Button* b = BtnShare.get()) b->targetGraphic = chinese ? chShare : enShare;
    if (platform::Button* b = BtnRate.get()) b->targetGraphic = chinese ? chRate : enRate;
}

// Fills the shared try-out area for either state: TRYOUT shows the character on offer, BUYTRY the
// one just played. The two picture pairs are switched in opposition, so only one pair is visible.
void OverPanel::UpdateTrys() {
    if (overState == OverState::TRYOUT) {
        IShopItem* item = TEMP_ITEM.get();
        ReplaceModel(item ? &item->Trans().gameObject() : nullptr);
        ReplaceName(item);
        PanelKit::Show(mTryImg1, true);
        PanelKit::Show(mTryImg2, true);
        PanelKit::Show(mBuyImg1, false);
        PanelKit::Show(mBuyImg2, false);
    } else if (overState == OverState::BUYTRY) {
        // This plain pointer is read by ReplaceModel and ReplaceName, so the loan may be reset
        // only after both. Once it is reset, the next UpdateStatus no longer chooses BUYTRY.
        IShopItem* tried = GameStatus::TRYOUT_OBJ.get();
        ReplaceModel(tried ? &tried->Trans().gameObject() : nullptr);
        // The lent character always came from TEMP_ITEM; the lent one stands in
        // should the offer be gone.
        ReplaceName(TEMP_ITEM ? TEMP_ITEM.get() : tried);
        PanelKit::Show(mTryImg1, false);
        PanelKit::Show(mTryImg2, false);
        PanelKit::Show(mBuyImg1, true);
        PanelKit::Show(mBuyImg2, true);
        // The try-out is over with this showing.
        GameStatus::TRYOUT_OBJ.reset();
    } else {
        NxDebug::LogError(kGameError);
    }
}

// Puts a turning copy of the character into the holder in place of the previous one, which it
// finds by MODEL_NAME. Without a holder or a source object it returns early and leaves the current
// model standing.
void OverPanel::ReplaceModel(GameObject* modelObj) {
    GameObject* holder = mModelPosition.get();
    if (!holder || !modelObj) return;
    platform::Scene& scene = holder->scene();
    for (platform::Transform* child : holder->transform().children()) {
        GameObject& old = child->gameObject();
        // A copy that is already being destroyed can still be among the children, so it is passed
        // over.
        if (old.name() == MODEL_NAME && !old.isDestroying()) {
            scene.Destroy(&old);
            // Stopping here also avoids walking on through a child list that Destroy may have
            // changed.
            break;
        }
    }
    // The copy takes the new name, layer and pose, so the shop's own object stays as it was.
    GameObject* model = scene.Instantiate(*modelObj);
    model->setName(std::string(MODEL_NAME));
    // Layer 0: the panel's camera draws the model, not the game camera's layer.
    NxUtils::ChangeLayers(model->transform(), 0);
    model->AddComponent<SpinSelf>()->swayDegrees = m_ModelSway;
    // The parent is set first, so that the local angles, position and scale below are measured
    // from the holder.
    model->transform().SetParent(&holder->transform());
    model->transform().setLocalEulerAngles({-90, 90, 0});
    model->transform().setLocalPosition({0, -50, -100});
    model->transform().setLocalScale({222, 222, 222});
    // Switched on explicitly, whatever active state the source object had.
    model->SetActive(true);
}

// A null item leaves the name label as it was, while both price labels are still written.
void OverPanel::ReplaceName(IShopItem* shopItem) {
    if (shopItem) SetText(mTryName, shopItem->DisplayName());
    // In the player's language like every other label.
    SetText(mTryPrice1, Localization::GetText("观看视频"));
    SetText(mTryPrice2, Localization::GetText("观看视频"));
}

// Logs the state and starts the matching enter animation. The animator receives the enum's number,
// so renumbering OverState means changing the animator's conditions as well. An unknown state
// returns before the animator is touched.
void OverPanel::UpdateEnterState() {
    switch (overState) {
        case OverState::NORMAL:
            SDKUtils::LogEvent("NORMAL_STATUS[OVER_PANEL]");
            break;
        case OverState::NEWRECORD:
            MyConfiguration::SaveScore(GameStatus::score);
            SDKUtils::LogEvent("NEW_RECORD_STATUS[OVER_PANEL]");
            break;
        case OverState::TRYOUT:
            SDKUtils::LogEvent("TRYOUT_STATUS[OVER_PANEL]");
            break;
        case OverState::BUYTRY:
            SDKUtils::LogEvent("BUYTRY_STATUS[OVER_PANEL]");
            break;
        default:
            SDKUtils::LogEvent("ERROR[OVER_PANEL]");
            NxDebug::LogError(kGameError);
            return;
    }
    if (platform::Animator* a = animator.get()) a->SetInteger(ENTER_STATE, int(overState));
}

// Goes by isNewRecord and not by overState. On a first game-over OnEnter has already stored the
// record and cleared the flag, so the second branch runs and the normal groups stay visible.
void OverPanel::UpdateTopScore() {
    if (GameStatus::isNewRecord) {
        MyConfiguration::SaveScore(GameStatus::score);
        PanelKit::Show(mADObj, false);
        PanelKit::Show(mFreeObj, false);
        PanelKit::Show(mNewObj, true);
    } else {
        PanelKit::Show(mADObj, true);
        PanelKit::Show(mFreeObj, true);
        PanelKit::Show(mNewObj, false);
    }
}

// The next state is stored before the trigger, so it is ready when the exit animation hands over.
// The click gate is left to the callers.
void OverPanel::Leave(GameState next) {
    nextState = next;
    if (platform::Animator* a = animator.get()) a->SetTrigger(Exit_Trigger);
}

void OverPanel::onReStartClick() {
    PanelKit::Notify("按键调用onReStartClick");
    if (!canClick) return;
    SDKUtils::LogEvent("RESTART_CLICK[OVER_PANEL]");
    PanelKit::PlayTap();
    canClick = false;
    CloseTrail();
    Leave(GameState::MENU);
}

void OverPanel::OnLotteryClick() {
    PanelKit::Notify("按键调用OnLotteryClick");
    // The button is also visible when the gold falls short, so canLottery has to be tested as
    // well. No gold is taken here; CharactorPanel::OnOpenClick charges the price.
    if (!canLottery || !canClick) return;
    SDKUtils::LogEvent("LOTTERY_CLICK[OVER_PANEL]");
    PanelKit::PlayTap();
    canClick = false;
    CloseTrail();
    Leave(GameState::GET_CHARACTOR);
}

void OverPanel::OnGetMoneyClick() {
    PanelKit::Notify("按键调用OnGetMoneyClick");
    // While the countdown is showing, a press does nothing. Otherwise FREE_GOLD was already chosen
    // by UpdateGetMoneyUI when the screen was entered.
    if (!canGetFreeMoney || !canClick) return;
    PanelKit::PlayTap();
    Leave(GameState::GIFT);
}

void OverPanel::OnWactchVedioClick() {
    // Set before the video: the gift grants the video's amount once it is watched.
    MyConfiguration::FREE_GOLD = 200;
    // The press alone does not leave the screen; the exit starts in OnVideoRewarded, which is
    // bound to this panel.
    SendMsgAndroidUtil::Instance()->ClickWatchAdBtn(
        "addcoin", AdAction::Method(this, &OverPanel::OnVideoRewarded));
}

void OverPanel::OnVideoRewarded() {
    Leave(GameState::GIFT);
    PanelKit::Show(mADObj, false);
}

void OverPanel::OnRateClick() {
    if (!canClick) return;
    SDKUtils::LogEvent("RATE_CLICK[OVER_PANEL]");
    PanelKit::PlayTap();
}

void OverPanel::OnShareClick() {
    if (!canClick) return;
    SDKUtils::LogEvent("SHARE_CLICK[OVER_PANEL]");
    PanelKit::PlayTap();
    // The score stands between two translated pieces, so for 42 points the text is the first
    // piece, 42, then the second. A translation has to fit that order.
    MyConfiguration::SHARE_CONTEXT = Localization::GetText("我得了") +
                                     std::to_string(GameStatus::score) +
                                     Localization::GetText("分");
    // Android shares the text alone; elsewhere the last frame goes with it.
    if (platform::Application::platform() != platform::RuntimePlatform::Android &&
        ScreenShotUtil::mInstance)
        ScreenShotUtil::SavePicture();
}

void OverPanel::OnDianzanClick() {
    if (!canClick) return;
    SDKUtils::LogEvent("DIANZAN_CLICK[OVER_PANEL]");
    PanelKit::PlayTap();
}

// An offer lends the character and returns to the menu; at a later game-over UpdateStatus finds
// the loan and, unless there is a new record, shows BUYTRY. From there the same button leads to
// the shop.
void OverPanel::OnTryClick() {
    PanelKit::Notify("按键调用OnTryClick");
    if (!canClick) return;
    SDKUtils::LogEvent("TRYOUT_CLICK[OVER_PANEL]");
    PanelKit::PlayTap();
    canClick = false;
    if (overState == OverState::TRYOUT) {
        GameStatus::TRYOUT_OBJ = TEMP_ITEM;
        Leave(GameState::MENU);
    } else if (overState == OverState::BUYTRY) {
        GameStatus::TRYOUT_OBJ.reset();
        Leave(GameState::SHOP);
    } else {
        NxDebug::LogError("代码错误");
    }
}

void OverPanel::OnAwardsVideoSuccess(std::string_view /*adtag*/) {
    SDKUtils::LogEvent("AWARDS_VIDEO_SUCCESS[OVER_PANEL]");
    MyConfiguration::NOADS_TIMES = 0;
    // Set before leaving, because the gift screen reads FREE_GOLD for its label on entering and
    // again when it pays out.
    MyConfiguration::FREE_GOLD = MyConfiguration::VIDEO_GOLD;
    // With no panel present the amount is still set and only the move to the gift screen is
    // skipped.
    if (OverPanel* panel = GetInstance()) panel->Leave(GameState::GIFT);
}

void OverPanel::OnAwardsVideoFailed(std::string_view /*adtag*/) {
    SDKUtils::LogEvent("AWARDS_VIDEO_FAILED[OVER_PANEL]");
}

// Operations arrive as text, so the spelling is part of the contract: correcting a name such as
// OnWactchVedioClick here alone would cut off whatever calls it. Names not listed go to the base
// class.
bool OverPanel::Call(std::string_view op) {
    if (op == "UpdateEnterState") {
        UpdateEnterState();
    } else if (op == "UpdateTopScore") {
        UpdateTopScore();
    } else if (op == "onReStartClick") {
        onReStartClick();
    } else if (op == "OnLotteryClick") {
        OnLotteryClick();
    } else if (op == "OnGetMoneyClick") {
        OnGetMoneyClick();
    } else if (op == "OnWactchVedioClick") {
        OnWactchVedioClick();
    } else if (op == "OnRateClick") {
        OnRateClick();
    } else if (op == "OnShareClick") {
        OnShareClick();
    } else if (op == "OnDianzanClick") {
        OnDianzanClick();
    } else if (op == "OnTryClick") {
        OnTryClick();
    } else {
        return BasePanel::Call(op);
    }
    return true;
}

// Handles the operations that carry a text argument. Unlike Call, it does not ask the base class
// about an unknown name but returns false.
bool OverPanel::CallWithText(std::string_view op, std::string_view text) {
    if (op == "OnAwardsVideoSuccess") {
        OnAwardsVideoSuccess(text);
    } else if (op == "OnAwardsVideoFailed") {
        OnAwardsVideoFailed(text);
    } else {
        return false;
    }
    return true;
}

// One loop for each reference type, because a braced list in a range-for needs elements of a
// single type. A new reference field belongs in the list of its type, or cloning will not remap
// it.
void OverPanel::Remap(const platform::CloneMap& map) {
    for (auto* ref : {&mScore, &mTop, &mGold, &newRecordText, &mLotteryText, &mVideoText,
                      &mFreeText, &mTryName, &mTryPrice1, &mTryPrice2})
        map.Remap(*ref);
    for (auto* ref : {&mLotteryObj, &mImg1, &mImg2, &mVideoImg1, &mVideoImg2, &mVideoImg3,
                      &mVideoImg4, &mADObj, &mNewObj, &mFreeObj, &mTryObj, &mTryImg1, &mTryImg2,
                      &mBuyImg1, &mBuyImg2, &mModelPosition})
        map.Remap(*ref);
    for (auto* ref : {&BtnShare, &BtnRate}) map.Remap(*ref);
    for (auto* ref : {&enShare, &chShare, &enRate, &chRate}) map.Remap(*ref);
}

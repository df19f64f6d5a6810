#pragma once
// The game-over screen. Each showing stores the run's gold, picks one of four
// layouts, fills the score, best and gold labels and offers the run's rewards:
// the lottery from 1000 gold, free gold after enough play (1000 on the very
// first game-over), gold for a rewarded video, and on every tenth game-over a
// one-run try-out of a locked character, followed by the offer to unlock it.
// The layout's enter animation calls UpdateEnterState, which stores a record.
#include <string_view>

#include "core/BasePanel.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/OverState.h"
#include "shop/IShopItem.h"

namespace platform {
class GameObject;
}

class OverPanel : public platform::Behaviour<OverPanel, BasePanel> {
  public:
    static constexpr std::string_view ENTER_STATE = "EnterState";
    // The try-out model's name under mModelPosition.
    static constexpr std::string_view MODEL_NAME = "model";

    // The character drawn for the try-out offer; kept across showings and runs
    // until a new offer is drawn.
    static inline platform::Ref<MoravelGame::Tools::Shop::IShopItem> TEMP_ITEM;

    static OverPanel* GetInstance() { return mInstance.get(); }

    OverState overState = OverState::NORMAL;

    // Set in the scene.
    platform::Ref<platform::Text> mScore;
    platform::Ref<platform::Text> mTop;
    platform::Ref<platform::Text> mGold;
    platform::Ref<platform::Text> newRecordText;
    platform::Ref<platform::Text> mLotteryText;
    platform::Ref<platform::GameObject> mLotteryObj;
    platform::Ref<platform::GameObject> mImg1;
    platform::Ref<platform::GameObject> mImg2;
    platform::Ref<platform::Text> mVideoText;
    platform::Ref<platform::GameObject> mVideoImg1;
    platform::Ref<platform::GameObject> mVideoImg2;
    platform::Ref<platform::GameObject> mVideoImg3;
    platform::Ref<platform::GameObject> mVideoImg4;
    platform::Ref<platform::GameObject> mADObj;
    platform::Ref<platform::GameObject> mNewObj;
    platform::Ref<platform::GameObject> mFreeObj;
    platform::Ref<platform::Text> mFreeText;
    platform::Ref<platform::GameObject> mTryObj;
    platform::Ref<platform::GameObject> mTryImg1;
    platform::Ref<platform::GameObject> mTryImg2;
    platform::Ref<platform::GameObject> mBuyImg1;
    platform::Ref<platform::GameObject> mBuyImg2;
    platform::Ref<platform::Text> mTryName;
    platform::Ref<platform::Text> mTryPrice1;
    platform::Ref<platform::Text> mTryPrice2;
    platform::Ref<platform::GameObject> mModelPosition;
    // Set in the scene: above 0, the model swings this many degrees either way
    // of its pose instead of turning round, so a stage that shows it face on
    // keeps its face to the player.
    float m_ModelSway = 0;
    platform::Ref<platform::Button> BtnShare;
    platform::Ref<platform::Button> BtnRate;
    platform::Ref<platform::Image> enShare;
    platform::Ref<platform::Image> chShare;
    platform::Ref<platform::Image> enRate;
    platform::Ref<platform::Image> chRate;

    bool canLottery = false;
    bool canGetFreeMoney = false;
    bool isTry = false;

    void Awake() override;
    void OnDestroy() override;
    void OnEnter() override;
    void OnExit() override {}

    void UpdateEnterState();
    void UpdateTopScore();

    void onReStartClick();
    void OnLotteryClick();
    void OnGetMoneyClick();
    void OnWactchVedioClick();
    void OnRateClick();
    void OnShareClick();
    void OnDianzanClick();
    void OnTryClick();

    void OnAwardsVideoSuccess(std::string_view adtag);
    void OnAwardsVideoFailed(std::string_view adtag);

    void ReplaceUIImage();
    void UpdateStatus();
    void UpdateGetMoneyUI();
    void UpdateScoreAndGold();
    void UpdateUIs();
    void UpdateLotteryButton();
    void UpdateGetAdsButton();
    void UpdateTrys();
    void ReplaceModel(platform::GameObject* modelObj);
    void ReplaceName(MoravelGame::Tools::Shop::IShopItem* shopItem);

    bool Call(std::string_view op) override;
    bool CallWithText(std::string_view op, std::string_view text) override;
    void Remap(const platform::CloneMap& map) override;

  private:
    friend struct OverPanelStatics;
    // The rewarded video "addcoin" was watched: on to the gift.
    void OnVideoRewarded();
    void Leave(GameState next);

    static inline platform::Ref<OverPanel> mInstance;
};

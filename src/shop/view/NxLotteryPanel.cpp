/*
 * Opening the screen draws at once: the base BeginLottery makes the draw, schedules the
 * presentation and then calls ShowAnimation, which starts the jingle and effects here. The base's
 * close, cancel and disable paths all reach ClearUI, which puts both effects out.
 */
#include "shop/view/NxLotteryPanel.h"

#include "audio/MusicControl.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace MoravelGame::Tools::Shop::View {

namespace {

void SetActive(const platform::Ref<platform::Transform>& t, bool active) {
    if (platform::Transform* tr = t.get()) tr->gameObject().SetActive(active);
}

}  // namespace

void NxLotteryPanel::OnShow() {
    LotteryPanel::OnShow();
    BeginLottery();
}

void NxLotteryPanel::BeginLottery() {
    LotteryPanel::BeginLottery();
}

void NxLotteryPanel::ShowAnimation() {
    if (MusicControl* music = MusicControl::GetInstance()) music->PlayNewCharactor();
    SetActive(m_ParticleLottery, true);
    // The base stores this flag before calling ShowAnimation, so it describes the current draw.
    if (IsNewUnlocked()) SetActive(m_ParticleNew, true);
}

void NxLotteryPanel::ShowItem() {
    LotteryPanel::ShowItem();
}

void NxLotteryPanel::ClearUI() {
    LotteryPanel::ClearUI();
    SetActive(m_ParticleLottery, false);
    SetActive(m_ParticleNew, false);
}

}  // namespace MoravelGame::Tools::Shop::View

#pragma once
// The lottery screen the game shows: it draws as soon as it opens, plays the
// new-character jingle and lights the lottery's particles, and a second effect
// when the character is new to the player.
#include "platform/core/Object.h"
#include "shop/view/LotteryPanel.h"

namespace platform {
class Transform;
}

namespace MoravelGame::Tools::Shop::View {

class NxLotteryPanel : public platform::Behaviour<NxLotteryPanel, LotteryPanel> {
  public:
    // Set in the scene: the two particle effect objects, off until a draw.
    platform::Ref<platform::Transform> m_ParticleLottery;
    platform::Ref<platform::Transform> m_ParticleNew;

    void OnShow() override;
    void BeginLottery() override;
    void ShowAnimation() override;
    void ShowItem() override;
    void ClearUI() override;

    static constexpr auto kBindings = platform::BindingTable<NxLotteryPanel>({
        platform::Field<&NxLotteryPanel::m_ParticleLottery>("m_ParticleLottery"),
        platform::Field<&NxLotteryPanel::m_ParticleNew>("m_ParticleNew"),
    });
};

}  // namespace MoravelGame::Tools::Shop::View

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

    void Remap(const platform::CloneMap& map) override;
};

}  // namespace MoravelGame::Tools::Shop::View

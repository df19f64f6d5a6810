#pragma once
// The player's reset, its character model and the model's effects: builds the
// model from the chosen (or lent) character, switches trails, particles and the
// run animation as runs start and end, freezes the body for a run and lets it
// tumble when the run ends.
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {
class BoxCollider;
class GameObject;
class ParticleSystem;
class Rigidbody;
class Transform;
}  // namespace platform
class JumpControl;
class NewPlayerCollider;

class PlayerControl : public platform::Behaviour<PlayerControl> {
  public:
    static constexpr std::string_view JUMP_PARTICLE = "JumpParticle";
    static constexpr std::string_view MODEL_NAME = "model";
    // The rendering layer the game camera draws the character on.
    static constexpr int MODEL_LAYER = 11;
    static constexpr const char* NO_ANIMATION_ERROR = "[代码有毒]模型animation未成功初始化";

    // The "pig2" character is the model: every coin counts twice.
    static inline bool isPig2 = false;
    // The "snail" character is the model: its trail shows only on the ground.
    static inline bool isSnail = false;

    platform::Ref<JumpControl> jumpControl;
    platform::Ref<NewPlayerCollider> colliderControl;
    platform::Ref<platform::Rigidbody> mRigibody;
    platform::Ref<platform::BoxCollider> mBoxCollider;
    platform::Ref<platform::GameObject> model;
    // Empty when the model has no jump effect.
    platform::Ref<platform::ParticleSystem> jumpParticle;

    static PlayerControl* getInstance() { return mInstance.get(); }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void initPlayer();
    void InitPlayerModel();
    // A copy of modelObj becomes the visible model; none keeps the current one.
    void ReplaceModel(platform::GameObject* modelObj);
    void FreezenAll();
    void ReleaseFreezen();
    void OpenTrail();
    void CloseTrail();
    void PlayRun();
    void PlayNone();
    void PlayIdle();
    void PlayLandParticle();
    void PlayJumpParticle();

  private:
    friend struct PlayerControlStatics;
    void FindParts();
    // The live child "model"; one being destroyed this frame does not count.
    platform::GameObject* ModelChild() const;
    static void SwitchEffects(platform::GameObject* root, bool on);

    static inline platform::Ref<PlayerControl> mInstance;

  public:
    static constexpr auto kBindings = platform::BindingTable<PlayerControl>({
        platform::Op<&PlayerControl::CloseTrail>("CloseTrail"),
        platform::Op<&PlayerControl::OpenTrail>("OpenTrail"),
        platform::Op<&PlayerControl::PlayRun>("PlayRun"),
        platform::Op<&PlayerControl::PlayNone>("PlayNone"),
        platform::Op<&PlayerControl::PlayIdle>("PlayIdle"),
        platform::Field<&PlayerControl::jumpControl>("jumpControl"),
        platform::Field<&PlayerControl::colliderControl>("colliderControl"),
        platform::Field<&PlayerControl::mRigibody>("mRigibody"),
        platform::Field<&PlayerControl::mBoxCollider>("mBoxCollider"),
        platform::Field<&PlayerControl::model>("model"),
        platform::Field<&PlayerControl::jumpParticle>("jumpParticle"),
    });
};

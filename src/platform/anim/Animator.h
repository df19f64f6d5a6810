#pragma once
// Plays an AnimatorController on its object. Enabling the object restarts the
// default state; triggers and parameters move it between states; clip events
// call operations by name on the object. Runs in scaled time, or in unscaled
// time for screens that animate while the game is paused.
//
//   auto c = std::make_shared<AnimatorController>();
//   c->AddTrigger("Exit");
//   c->AddState("Enter", enterClip, false, "Idle");
//   c->AddState("Idle", idleClip, true);
//   c->AddState("Leave", exitClip);
//   c->AddTransition("Idle", "Leave", {AnimatorCondition::Trigger("Exit")});
//   panel->AddComponent<Animator>(c);
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/anim/ClipBinding.h"
#include "platform/core/Component.h"

namespace platform {

class Renderer;

enum class AnimatorUpdateMode : unsigned char { Normal, UnscaledTime };
// CullUpdateTransforms: while no camera sees any renderer on the object or
// under it, states, time and events go on as ever but no pose is written, so
// what the game observes is the same; the pose of the moment shows as soon as
// a camera sees it again. Seen is judged by where the renderers stand now, so
// it suits animation that moves them little and only for the eye (pooled
// coins parked out of view).
enum class AnimatorCullingMode : unsigned char { AlwaysAnimate, CullUpdateTransforms };

class Animator : public Behaviour<Animator> {
  public:
    Animator() = default;
    explicit Animator(ControllerPtr controller) { SetController(std::move(controller)); }

    // Parameters go back to their defaults; an active animator restarts its default state.
    void SetController(ControllerPtr controller);
    const ControllerPtr& controller() const { return controller_; }

    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    AnimatorCullingMode cullingMode = AnimatorCullingMode::AlwaysAnimate;
    float speed = 1;

    // A trigger stays set until a transition uses it or it is reset.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool GetTrigger(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;

    // Jumps to a state at once, from a point of it (0 = its start).
    void Play(std::string_view state, float normalizedTime = 0);
    bool HasState(std::string_view state) const;
    // Empty while nothing plays (no controller, or inactive since created).
    std::string_view currentStateName() const;
    bool IsInState(std::string_view state) const { return currentStateName() == state; }
    // Time in the current state over its clip's length: past 1 once a looping
    // state has come round; 1 once a non-looping one has ended.
    float normalizedTime() const;
    bool isFinished() const { return finished_; }

    // Moves the animation on by seconds of its own time, as a frame does.
    void Tick(float seconds);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    int Param(std::string_view name, AnimatorParameterType type, const char* what) const;
    void ResetParameters();
    void StartState(int index, float normalizedTime);
    int PickTransition();
    bool Holds(const AnimatorCondition& c) const;
    bool Alive(unsigned serial) const;
    float LocalTime() const;

    ControllerPtr controller_;
    std::vector<float> values_;  // one per controller parameter; triggers are 0 or 1
    int state_ = -1;
    double time_ = 0;  // seconds into the state, unwrapped
    bool firstStep_ = false;
    bool finished_ = false;
    unsigned serial_ = 0;  // changes whenever a state starts
    ClipBinding binding_;
    bool posing_ = true;  // false while culled: poses are not written
    bool culled_ = false;
    bool SeenByACamera();
    std::vector<Renderer*> renderers_;  // under the object, inactive ones too
    uint64_t renderersStamp_ = ~uint64_t(0);
};

}  // namespace platform

#pragma once
// The state machine an Animator plays: named states that each hold a clip,
// parameters (triggers, integers, bools, floats) and the transitions between
// states. One controller is shared by every animator that uses it (copies of a
// panel or a coin), so it is built once and then left alone.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationClip.h"

namespace platform {

enum class AnimatorParameterType : unsigned char { Trigger, Int, Bool, Float };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Trigger;
    float defaultValue = 0;  // ints and bools too
};

enum class ConditionMode : unsigned char {
    If,        // trigger set, or bool true
    IfNot,     // bool false
    Equals,    // int equals threshold
    NotEqual,  // int differs from threshold
    Greater,   // int or float greater than threshold
    Less,      // int or float less than threshold
};

struct AnimatorCondition {
    std::string parameter;
    ConditionMode mode = ConditionMode::If;
    float threshold = 0;

    static AnimatorCondition Trigger(std::string name) {
        return {std::move(name), ConditionMode::If, 0};
    }
    static AnimatorCondition IntEquals(std::string name, int v) {
        return {std::move(name), ConditionMode::Equals, float(v)};
    }
    static AnimatorCondition IntGreater(std::string name, int v) {
        return {std::move(name), ConditionMode::Greater, float(v)};
    }
    static AnimatorCondition IntLess(std::string name, int v) {
        return {std::move(name), ConditionMode::Less, float(v)};
    }
};

struct AnimatorTransition {
    std::string from;  // empty: from any state
    std::string to;
    std::vector<AnimatorCondition> conditions;  // all must hold
    // Normalized time of the source state from which the transition may go;
    // negative means at any time.
    float exitTime = -1;
    // A transition from any state may restart the state it leads to.
    bool canTransitionToSelf = true;
};

struct AnimatorState {
    std::string name;
    ClipPtr clip;  // may be empty: the state just waits
    bool loop = false;
    float speed = 1;
    // Entered when a non-looping state reaches its end; empty: hold the last pose.
    std::string next;
};

class AnimatorController {
  public:
    // The first state added is the default one unless another is named. The
    // references returned here hold until the next state or transition is added.
    AnimatorState& AddState(std::string name, ClipPtr clip, bool loop = false,
                            std::string next = {});
    void SetDefaultState(std::string name) { defaultState_ = std::move(name); }

    void AddTrigger(std::string name);
    void AddInt(std::string name, int defaultValue = 0);
    void AddBool(std::string name, bool defaultValue = false);
    void AddFloat(std::string name, float defaultValue = 0);

    AnimatorTransition& AddTransition(std::string from, std::string to,
                                      std::vector<AnimatorCondition> conditions,
                                      float exitTime = -1);
    AnimatorTransition& AddAnyStateTransition(std::string to,
                                              std::vector<AnimatorCondition> conditions);

    int FindState(std::string_view name) const;
    int FindParameter(std::string_view name) const;
    int defaultStateIndex() const;
    const std::vector<AnimatorState>& states() const { return states_; }
    const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
    const std::vector<AnimatorTransition>& transitions() const { return transitions_; }

  private:
    void AddParameter(std::string name, AnimatorParameterType type, float value);

    std::vector<AnimatorState> states_;
    std::vector<AnimatorParameter> parameters_;
    std::vector<AnimatorTransition> transitions_;
    std::string defaultState_;
};

using ControllerPtr = std::shared_ptr<const AnimatorController>;

}  // namespace platform

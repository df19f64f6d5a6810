/*
 * Builds and searches the lists that make up a state machine: states, parameters and transitions.
 * States and parameters are found by name with a linear search and replaced in place when added
 * again, so their indexes stay put. Transitions refer to states and parameters by name and are not
 * checked when added, so they may be added before what they name.
 */
#include "platform/anim/AnimatorController.h"

namespace platform {

AnimatorState& AnimatorController::AddState(std::string name, ClipPtr clip, bool loop,
                                            std::string next) {
    int at = FindState(name);
    if (at < 0) {
        states_.emplace_back();
        at = int(states_.size()) - 1;
    }
    // Adding a name again overwrites clip, loop and next, but leaves speed as it was.
    AnimatorState& s = states_[at];
    s.name = std::move(name);
    s.clip = std::move(clip);
    s.loop = loop;
    s.next = std::move(next);
    return s;
}

// Every type stores its default as a float: true becomes 1, an int is converted.
void AnimatorController::AddParameter(std::string name, AnimatorParameterType type, float value) {
    int at = FindParameter(name);
    if (at >= 0) {
        parameters_[at].type = type;
        parameters_[at].defaultValue = value;
        return;
    }
    parameters_.push_back({std::move(name), type, value});
}

void AnimatorController::AddTrigger(std::string name) {
    AddParameter(std::move(name), AnimatorParameterType::Trigger, 0);
}
void AnimatorController::AddInt(std::string name, int defaultValue) {
    AddParameter(std::move(name), AnimatorParameterType::Int, float(defaultValue));
}
void AnimatorController::AddBool(std::string name, bool defaultValue) {
    AddParameter(std::move(name), AnimatorParameterType::Bool, defaultValue ? 1.0f : 0.0f);
}
void AnimatorController::AddFloat(std::string name, float defaultValue) {
    AddParameter(std::move(name), AnimatorParameterType::Float, defaultValue);
}

// Adding the same pair twice keeps both transitions, in order.
AnimatorTransition& AnimatorController::AddTransition(std::string from, std::string to,
                                                      std::vector<AnimatorCondition> conditions,
                                                      float exitTime) {
    AnimatorTransition t;
    t.from = std::move(from);
    t.to = std::move(to);
    t.conditions = std::move(conditions);
    t.exitTime = exitTime;
    transitions_.push_back(std::move(t));
    return transitions_.back();
}

AnimatorTransition& AnimatorController::AddAnyStateTransition(
    std::string to, std::vector<AnimatorCondition> conditions) {
    // The empty from marks any state. With no conditions either, the Animator waits until the
    // current state reaches normalized time 1.
    return AddTransition({}, std::move(to), std::move(conditions));
}

int AnimatorController::FindState(std::string_view name) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return int(i);
    return -1;
}

int AnimatorController::FindParameter(std::string_view name) const {
    for (size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].name == name) return int(i);
    return -1;
}

int AnimatorController::defaultStateIndex() const {
    if (states_.empty()) return -1;
    // Both an unset default and a name that matches no state fall back to state 0; -1 means there
    // are no states.
    int at = defaultState_.empty() ? 0 : FindState(defaultState_);
    return at < 0 ? 0 : at;
}

}  // namespace platform

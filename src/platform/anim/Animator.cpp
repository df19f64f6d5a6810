/*
 * Runs a shared controller's state machine for one object and writes the poses of its clips.
 * Update decides whether poses are wanted, then Tick takes at most one transition, moves time on,
 * applies the pose, sends the events passed and follows chained next states with the time left
 * over. Poses and events can run other code that plays another state or disables the object, so
 * serial_ marks each start and Tick compares it after such calls. Parameter values live here, by
 * index into the controller's list, so animators sharing a controller do not share triggers.
 */
#include "platform/anim/Animator.h"

#include <cmath>

#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/effects/Renderer.h"

namespace platform {
namespace {
// Zero-length states chained to each other must not spin a frame forever.
constexpr int kMaxStatesPerTick = 8;
}  // namespace

void Animator::SetController(ControllerPtr controller) {
    controller_ = std::move(controller);
    // The old index means nothing in the new controller's list of states.
    state_ = -1;
    binding_.Reset();
    ResetParameters();
    // An inactive animator starts nothing here; OnEnable does it later.
    if (isActiveAndEnabled() && controller_ && controller_->defaultStateIndex() >= 0)
        StartState(controller_->defaultStateIndex(), 0);
}

// Rebuilds values_ in the order of the controller's parameters, so that one index serves both
// lists. Triggers start unset whatever their default.
void Animator::ResetParameters() {
    values_.clear();
    if (!controller_) return;
    for (const AnimatorParameter& p : controller_->parameters())
        values_.push_back(p.type == AnimatorParameterType::Trigger ? 0.0f : p.defaultValue);
}

// Turns a name into an index into values_ for the setters and getters below. The type must match
// exactly: SetFloat on an int parameter warns and changes nothing. On -1 the setters do nothing
// and the getters return zero or false.
int Animator::Param(std::string_view name, AnimatorParameterType type, const char* what) const {
    if (!controller_) {
        Debug::LogWarning("Animator is not playing an AnimatorController", &gameObject());
        return -1;
    }
    int at = controller_->FindParameter(name);
    if (at < 0) {
        Debug::LogWarning("Parameter '" + std::string(name) + "' does not exist.", &gameObject());
        return -1;
    }
    if (controller_->parameters()[at].type != type) {
        Debug::LogWarning("Parameter '" + std::string(name) + "' is not a " + what + ".",
                          &gameObject());
        return -1;
    }
    return at;
}

void Animator::SetTrigger(std::string_view name) {
    if (int at = Param(name, AnimatorParameterType::Trigger, "trigger"); at >= 0) values_[at] = 1;
}
void Animator::ResetTrigger(std::string_view name) {
    if (int at = Param(name, AnimatorParameterType::Trigger, "trigger"); at >= 0) values_[at] = 0;
}
bool Animator::GetTrigger(std::string_view name) const {
    int at = Param(name, AnimatorParameterType::Trigger, "trigger");
    return at >= 0 && values_[at] != 0;
}
// Kept as a float, so whole numbers beyond 16,777,216 may be rounded.
void Animator::SetInteger(std::string_view name, int value) {
    if (int at = Param(name, AnimatorParameterType::Int, "int"); at >= 0)
        values_[at] = float(value);
}
int Animator::GetInteger(std::string_view name) const {
    int at = Param(name, AnimatorParameterType::Int, "int");
    return at >= 0 ? int(values_[at]) : 0;
}
void Animator::SetBool(std::string_view name, bool value) {
    if (int at = Param(name, AnimatorParameterType::Bool, "bool"); at >= 0)
        values_[at] = value ? 1.0f : 0.0f;
}
bool Animator::GetBool(std::string_view name) const {
    int at = Param(name, AnimatorParameterType::Bool, "bool");
    return at >= 0 && values_[at] != 0;
}
void Animator::SetFloat(std::string_view name, float value) {
    if (int at = Param(name, AnimatorParameterType::Float, "float"); at >= 0) values_[at] = value;
}
float Animator::GetFloat(std::string_view name) const {
    int at = Param(name, AnimatorParameterType::Float, "float");
    return at >= 0 ? values_[at] : 0.0f;
}

bool Animator::HasState(std::string_view state) const {
    return controller_ && controller_->FindState(state) >= 0;
}

// Skips transitions altogether: no condition is tested and no trigger is used up. Naming the
// current state restarts it.
void Animator::Play(std::string_view state, float normalizedTime) {
    if (!controller_) {
        Debug::LogWarning("Animator is not playing an AnimatorController", &gameObject());
        return;
    }
    int at = controller_->FindState(state);
    if (at < 0) {
        Debug::LogWarning("Animator.Play: state '" + std::string(state) + "' could not be found",
                          &gameObject());
        return;
    }
    StartState(at, normalizedTime);
}

std::string_view Animator::currentStateName() const {
    if (!controller_ || state_ < 0) return {};
    return controller_->states()[state_].name;
}

float Animator::normalizedTime() const {
    if (!controller_ || state_ < 0) return 0;
    const AnimatorState& s = controller_->states()[state_];
    const float len = s.clip ? s.clip->length() : 0;
    // Without a length there is nothing to divide by: a non-looping state goes from 0 to 1 when it
    // finishes, while a looping one stays at 0.
    if (len <= 0) return finished_ ? 1.0f : 0.0f;
    // time_ is not wrapped, so 5 seconds into a 2 second loop gives 2.5.
    return float(time_ / len);
}

// The time at which to sample the clip. Callers must make sure that a controller is set and state_
// is not -1.
float Animator::LocalTime() const {
    const AnimatorState& s = controller_->states()[state_];
    const double len = s.clip ? s.clip->length() : 0;
    if (len <= 0) return 0;
    // 5 seconds into a 2 second loop samples the clip at 1.
    if (s.loop) return float(std::fmod(time_, len));
    return float(time_ < len ? time_ : len);
}

void Animator::StartState(int index, float normalizedTime) {
    // Changed before the pose is applied, so a Tick further up the call stack sees that its state
    // was replaced.
    ++serial_;
    state_ = index;
    const AnimatorState& s = controller_->states()[index];
    const double len = s.clip ? s.clip->length() : 0;
    // A start of 0.5 in a 2 second clip sets time_ to 1; negative starts count as 0.
    time_ = normalizedTime > 0 ? normalizedTime * len : 0;
    firstStep_ = true;
    finished_ = false;
    // The first pose shows at once, so a panel never flashes in its resting place.
    binding_.Bind(s.clip, gameObject());
    // Skipped during the Tick of a culled Update; Update applies the pose once the object is seen
    // again.
    if (posing_) binding_.Apply(LocalTime());
}

// True while the state that began with this serial still plays on a live object. The serial also
// catches an object disabled and enabled again within one callback, which looks active but has
// started over.
bool Animator::Alive(unsigned serial) const {
    return serial == serial_ && isActiveAndEnabled() && !gameObject().isDestroying();
}

bool Animator::Holds(const AnimatorCondition& c) const {
    int at = controller_->FindParameter(c.parameter);
    // An unknown parameter fails its condition, whatever the mode, so the transition is not taken.
    if (at < 0) return false;
    const float v = values_[at];
    switch (c.mode) {
        case ConditionMode::If:
            return v != 0;
        case ConditionMode::IfNot:
            return v == 0;
        case ConditionMode::Equals:
            return v == c.threshold;
        case ConditionMode::NotEqual:
            return v != c.threshold;
        case ConditionMode::Greater:
            return v > c.threshold;
        case ConditionMode::Less:
            return v < c.threshold;
    }
    return false;
}

// Returns the index of the state to enter, or -1 to stay. Within a pass the first transition that
// fits wins, so the order they were added in is their priority.
int Animator::PickTransition() {
    const std::string_view current = currentStateName();
    const float nt = normalizedTime();
    // Transitions from any state are looked at first, then the current state's.
    for (int pass = 0; pass < 2; ++pass) {
        for (const AnimatorTransition& t : controller_->transitions()) {
            const bool any = t.from.empty();
            if (any != (pass == 0)) continue;
            if (!any && t.from != current) continue;
            if (any && !t.canTransitionToSelf && t.to == current) continue;
            // Without conditions a transition waits for the end of its state.
            const float exitTime = t.conditions.empty() && t.exitTime < 0 ? 1.0f : t.exitTime;
            // With no conditions and exitTime -1 the limit is 1, so the state plays through once;
            // with conditions, -1 lets it go at any time.
            if (exitTime >= 0 && nt < exitTime) continue;
            bool ok = true;
            for (const AnimatorCondition& c : t.conditions) ok = ok && Holds(c);
            if (!ok) continue;
            // Looked up before triggers are cleared, so a transition to an unknown state uses none
            // up and the search goes on.
            int to = controller_->FindState(t.to);
            if (to < 0) continue;
            // Only the transition taken uses up its triggers. Holds has already found each of
            // these parameters, so at is a valid index.
            for (const AnimatorCondition& c : t.conditions) {
                int at = controller_->FindParameter(c.parameter);
                if (controller_->parameters()[at].type == AnimatorParameterType::Trigger)
                    values_[at] = 0;
            }
            return to;
        }
    }
    return -1;
}

void Animator::Tick(float seconds) {
    if (!controller_ || state_ < 0 || !isActiveAndEnabled()) return;
    const ControllerPtr keep = controller_;  // an event may swap the controller
    // Looked at once per tick, before time moves, so a parameter set by an event below counts from
    // the next tick. This also runs when seconds is 0.
    if (int to = PickTransition(); to >= 0) {
        StartState(to, 0);
        // Given the current serial_, this tests only that the object is still active and not being
        // destroyed.
        if (!Alive(serial_)) return;
    }
    double remaining = double(seconds) * speed * keep->states()[state_].speed;
    // Written this way round it stops on NaN too, as well as on zero and negative steps; time does
    // not run backwards.
    if (!(remaining > 0)) return;
    for (int hop = 0; hop < kMaxStatesPerTick; ++hop) {
        const AnimatorState& s = keep->states()[state_];
        if (finished_) return;
        const unsigned mine = serial_;
        const double len = s.clip ? s.clip->length() : 0;
        const double from = time_;
        // From 0.9 with 0.3 remaining in a 1 second clip, the state stops at 1 and 0.2 goes on to
        // the next. A state without a clip has length 0 and ends at once unless it loops.
        const bool ends = !s.loop && from + remaining >= len;
        const double to = ends ? len : from + remaining;
        // Time and finished_ are stored before any callback, so that code sees the state as it now
        // stands.
        time_ = to;
        finished_ = ends;
        if (posing_) binding_.Apply(LocalTime());
        if (!Alive(mine)) return;
        const bool include = firstStep_;
        // Cleared before events go out: a handler may start a state, which sets the flag again for
        // its own first step.
        firstStep_ = false;
        if (s.clip) {
            const WrapMode wrap = s.loop ? WrapMode::Loop : WrapMode::Once;
            bool goOn =
                ForEachEventCrossed(*s.clip, from, to, wrap, include, [&](const AnimationEvent& e) {
                    SendAnimationEvent(gameObject(), e);
                    return Alive(mine);
                });
            if (!goOn) return;
        }
        if (!ends || s.next.empty()) return;
        const int next = keep->FindState(s.next);
        // finished_ is already set, so the last pose holds and later ticks return early instead of
        // repeating the warning.
        if (next < 0) {
            Debug::LogWarning(
                "Animator: next state '" + s.next + "' of '" + s.name + "' could not be found",
                &gameObject());
            return;
        }
        remaining -= to - from;
        StartState(next, 0);
        if (!Alive(serial_) || remaining <= 0) return;
    }
}

void Animator::OnEnable() {
    if (controller_ && controller_->defaultStateIndex() >= 0)
        StartState(controller_->defaultStateIndex(), 0);
}

void Animator::OnDisable() {
    // Shown again, the object starts over: default state, default parameters.
    ++serial_;
    // Makes Tick do nothing until a state starts again.
    state_ = -1;
    finished_ = false;
    // Done here and not in OnEnable, so parameters set while the object is inactive still count
    // when it is shown.
    ResetParameters();
}

bool Animator::SeenByACamera() {
    // Gathered again only when the subtree changed, which a coin's never does.
    if (renderersStamp_ != gameObject().subtreeStamp()) {
        renderers_.clear();
        gameObject().GetComponentsInChildren(renderers_, true);
        renderersStamp_ = gameObject().subtreeStamp();
    }
    // GetWorldBounds must come before AnySees in the test below, which reads the bounds it fills
    // in.
    Vec3 center, extents;
    for (const Renderer* r : renderers_)
        if (r->enabled() && !r->isDestroying() && r->gameObject().activeInHierarchy() &&
            r->GetWorldBounds(center, extents) &&
            Camera::AnySees(gameObject().scene(), r->gameObject().layer(), center, extents))
            return true;
    // An object with no renderers counts as unseen, so under CullUpdateTransforms Update writes no
    // poses for it.
    return false;
}

void Animator::Update() {
    const bool seen = cullingMode == AnimatorCullingMode::AlwaysAnimate || SeenByACamera();
    // Back in view: the pose of this moment, even if time stands still.
    if (seen && culled_ && state_ >= 0) binding_.Apply(LocalTime());
    culled_ = !seen;
    posing_ = seen;
    Tick(updateMode == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime()
                                                        : Time::deltaTime());
    // Restored so that Play called outside Update shows its first pose even on a culled object.
    posing_ = true;
}

}  // namespace platform

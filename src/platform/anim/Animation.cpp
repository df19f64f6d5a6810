/*
 * Plays one named clip at a time by moving its state's time forward and letting the binding show
 * the pose. Play binds the clip and shows time 0; each Update then runs Tick, which advances the
 * time, applies the pose and sends the events passed. playing_ is an index into states_, so
 * changes to that list must keep it in step. Starting and stopping both raise serial_, which is
 * how Tick notices that a handler changed the playback.
 */
#include "platform/anim/Animation.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace platform {
namespace {
// The clip's own mode wins, then the component's; when both are Default the clip plays once.
WrapMode EffectiveWrap(WrapMode clipMode, WrapMode componentMode) {
    if (clipMode != WrapMode::Default) return clipMode;
    return componentMode == WrapMode::Default ? WrapMode::Once : componentMode;
}
}  // namespace

int Animation::Find(std::string_view name) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return int(i);
    return -1;
}

void Animation::AddClip(ClipPtr added, std::string name) {
    if (!added) return;
    if (name.empty()) name = added->name();
    int at = Find(name);
    if (at < 0) {
        states_.emplace_back();
        at = int(states_.size()) - 1;
    } else if (at == playing_) {
        // The binding still refers to the clip being replaced, so playback ends before the swap.
        Stop();
    }
    State& s = states_[at];
    s.name = std::move(name);
    s.clip = added;
    s.wrapMode = EffectiveWrap(added->wrapMode, wrapMode_);
    if (!clip) clip = std::move(added);
}

void Animation::RemoveClip(std::string_view name) {
    int at = Find(name);
    if (at < 0) return;
    if (at == playing_) Stop();
    // Erasing shifts later states down: removing index 1 while 3 plays makes it 2. If the removed
    // clip was playing, Stop has already set -1.
    if (playing_ > at) --playing_;
    states_.erase(states_.begin() + at);
}

ClipPtr Animation::GetClip(std::string_view name) const {
    int at = Find(name);
    return at < 0 ? nullptr : states_[at].clip;
}

Animation::State* Animation::GetState(std::string_view name) {
    int at = Find(name);
    return at < 0 ? nullptr : &states_[at];
}

void Animation::setWrapMode(WrapMode mode) {
    wrapMode_ = mode;
    for (State& s : states_)
        s.wrapMode = mode == WrapMode::Default ? EffectiveWrap(s.clip->wrapMode, mode) : mode;
}

bool Animation::Play() {
    if (!clip) return false;
    // Compares the clip itself, since it may be stored under a name other than its own.
    for (const State& s : states_)
        if (s.clip == clip) return Play(s.name);
    AddClip(clip);
    return Play(clip->name());
}

bool Animation::Play(std::string_view name) {
    int at = Find(name);
    if (at < 0) {
        Debug::LogWarning("The animation state " + std::string(name) +
                              " could not be played because it couldn't be found!",
                          &gameObject());
        return false;
    }
    if (at == playing_) return true;
    if (playing_ >= 0) Stop();
    State& s = states_[at];
    s.playing = true;
    s.time = 0;
    playing_ = at;
    // Marks the first Tick, which must run even when the clip has no length and passes the flag on
    // when it looks for events.
    firstStep_ = true;
    ++serial_;
    binding_.Bind(s.clip, gameObject());
    binding_.Apply(0);
    return true;
}

void Animation::Stop() {
    for (State& s : states_) {
        s.playing = false;
        s.time = 0;
    }
    playing_ = -1;
    ++serial_;
}

void Animation::Stop(std::string_view name) {
    int at = Find(name);
    if (at >= 0 && at == playing_) Stop();
}

bool Animation::IsPlaying(std::string_view name) const {
    int at = Find(name);
    return at >= 0 && at == playing_;
}

// Sends no events; the next Tick counts from the new time, so those jumped over are not sent.
void Animation::SetTime(float seconds) {
    if (playing_ < 0) return;
    State& s = states_[playing_];
    s.time = seconds < 0 ? 0 : seconds;
    binding_.Apply(LocalTime(s));
}

// Maps the running time into the clip. With length 2 and time 3.5, Loop gives 1.5, PingPong gives
// 0.5 on its way back, and the other modes hold 2.
float Animation::LocalTime(const State& s) const {
    const double len = s.clip->length();
    if (len <= 0) return 0;
    switch (s.wrapMode) {
        case WrapMode::Loop:
            return float(std::fmod(s.time, len));
        case WrapMode::PingPong: {
            double p = std::fmod(s.time, 2 * len);
            return float(p <= len ? p : 2 * len - p);
        }
        default:
            return float(s.time < len ? s.time : len);
    }
}

bool Animation::Alive(unsigned serial) const {
    return serial == serial_ && isActiveAndEnabled() && !gameObject().isDestroying();
}

void Animation::Tick(float seconds) {
    if (playing_ < 0 || !isActiveAndEnabled()) return;
    // Copies: an event or an activation below may add, remove or replace clips.
    const ClipPtr keep = states_[playing_].clip;
    const WrapMode wrap = states_[playing_].wrapMode;
    const double step = double(seconds) * states_[playing_].speed;
    // Written this way round so that NaN is refused along with zero and negative steps.
    if (!(step > 0)) return;
    const unsigned mine = serial_;
    const double len = keep->length();
    const bool clamps = wrap != WrapMode::Loop && wrap != WrapMode::PingPong;
    const double from = states_[playing_].time;
    // A clamped clip holding its end has nothing more to show or send.
    if (clamps && from >= len && !firstStep_) return;
    // Looping modes keep the unwrapped time, so one long step can cover several laps.
    const double to = clamps && from + step > len ? len : from + step;
    states_[playing_].time = to;
    binding_.Apply(LocalTime(states_[playing_]));
    // Applying the pose may have stopped or disabled this player, and playing_ could then be -1.
    if (!Alive(mine)) return;
    const bool include = firstStep_;
    // Cleared before the events go out, so a handler that starts a clip keeps the flag Play sets.
    firstStep_ = false;
    bool goOn = ForEachEventCrossed(*keep, from, to, wrap, include, [&](const AnimationEvent& e) {
        SendAnimationEvent(gameObject(), e);
        return Alive(mine);
    });
    if (!goOn) return;
    // The mode is read again because a handler may have changed it. Only Once stops and rewinds
    // here; another clamped mode stays playing at its end.
    if (states_[playing_].wrapMode == WrapMode::Once && to >= len) Stop();
}

void Animation::OnEnable() {
    if (playAutomatically && clip) Play();
}

// Stopping also rewinds, so enabling the object again starts the default clip from 0 if
// playAutomatically is set.
void Animation::OnDisable() {
    Stop();
}

void Animation::Update() {
    Tick(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

}  // namespace platform

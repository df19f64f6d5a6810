#pragma once
// The legacy clip player: clips by name, one playing at a time, each with a wrap
// mode. Character models use it for their run and idle loops.
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/ClipBinding.h"
#include "platform/core/Component.h"

namespace platform {

class Animation : public Behaviour<Animation> {
  public:
    struct State {
        std::string name;
        ClipPtr clip;
        WrapMode wrapMode = WrapMode::Once;
        float speed = 1;
        double time = 0;  // seconds since it started, unwrapped
        bool playing = false;
    };

    // Played when the object is enabled, if playAutomatically. The first clip
    // added becomes it unless set.
    ClipPtr clip;
    bool playAutomatically = true;
    bool useUnscaledTime = false;

    // The name defaults to the clip's own; a clip added again under a name replaces it.
    void AddClip(ClipPtr clip, std::string name = {});
    void RemoveClip(std::string_view name);
    ClipPtr GetClip(std::string_view name) const;
    int GetClipCount() const { return int(states_.size()); }
    State* GetState(std::string_view name);
    const std::vector<State>& states() const { return states_; }

    // Applies to every clip, the playing one included. A clip's own mode
    // (other than Default) is where its state starts.
    WrapMode wrapMode() const { return wrapMode_; }
    void setWrapMode(WrapMode mode);

    // Plays the default clip, or the named one, stopping any other. A clip that
    // is already playing goes on from where it is. False when there is no such clip.
    bool Play();
    bool Play(std::string_view name);
    // Stops and rewinds; the pose stays as it is.
    void Stop();
    void Stop(std::string_view name);
    bool isPlaying() const { return playing_ >= 0; }
    bool IsPlaying(std::string_view name) const;
    // Jumps the playing clip to a time and shows that pose.
    void SetTime(float seconds);

    void Tick(float seconds);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    int Find(std::string_view name) const;
    float LocalTime(const State& s) const;
    bool Alive(unsigned serial) const;

    std::vector<State> states_;
    WrapMode wrapMode_ = WrapMode::Default;
    int playing_ = -1;
    bool firstStep_ = false;
    unsigned serial_ = 0;
    ClipBinding binding_;
};

}  // namespace platform

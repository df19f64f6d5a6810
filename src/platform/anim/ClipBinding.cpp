#include "platform/anim/ClipBinding.h"

#include <cmath>

#include "platform/anim/ColorTarget.h"
#include "platform/core/GameObject.h"

namespace platform {

void ClipBinding::Reset() {
    clip_.reset();
    targets_.clear();
    ++serial_;
}

namespace {
float AngleGap(float a, float b) {
    float d = std::fmod(std::fabs(a - b), 360.0f);
    return d > 180 ? 360 - d : d;
}

// A rotation has two Euler spellings, (x, y, z) and (180 - x, y + 180, z + 180);
// reading one back may give the other than the one the scene was set up with.
// The angles a clip leaves alone are taken from the spelling that agrees best
// with where the clip's own angles start, so a clip that turns only z keeps
// a tilt of 100 degrees about x instead of flipping the object over.
Vec3 BaseEuler(const AnimationClip::Track& track, Vec3 readBack) {
    const Vec3 other(180 - readBack.x, readBack.y + 180, readBack.z + 180);
    float gapRead = 0, gapOther = 0;
    for (int a = 0; a < 3; ++a) {
        const auto p = AnimProperty(int(AnimProperty::RotationX) + a);
        if (!track.Has(p)) continue;
        const AnimationCurve& c = track.curves[int(p)];
        const float start = c.Evaluate(c.firstTime());
        gapRead += AngleGap(readBack[a], start);
        gapOther += AngleGap(other[a], start);
    }
    return gapOther < gapRead ? other : readBack;
}
}  // namespace

void ClipBinding::Bind(ClipPtr clip, GameObject& root) {
    ++serial_;
    clip_ = std::move(clip);
    targets_.clear();
    if (!clip_) return;
    for (const AnimationClip::Track& track : clip_->tracks()) {
        Target t;
        Transform* tr = track.path.empty() ? &root.transform() : root.transform().Find(track.path);
        if (tr) {
            t.object = &tr->gameObject();
            if (track.HasAny(AnimProperty::RotationX, AnimProperty::RotationZ))
                t.baseEuler = BaseEuler(track, tr->localEulerAngles());
        }
        targets_.push_back(t);
    }
}

namespace {
void ApplyAxes(const AnimationClip::Track& track, AnimProperty first, float t, Vec3& v) {
    for (int a = 0; a < 3; ++a)
        if (track.Has(AnimProperty(int(first) + a)))
            v[a] = track.curves[int(first) + a].Evaluate(t);
}
}  // namespace

void ClipBinding::Apply(float t) {
    if (!clip_) return;
    const ClipPtr keep = clip_;  // a callback below may rebind or drop the clip
    const unsigned serial = serial_;
    const auto& tracks = keep->tracks();
    for (size_t i = 0; i < tracks.size() && i < targets_.size(); ++i) {
        GameObject* o = targets_[i].object.get();
        if (!o || o->isDestroying()) continue;
        const AnimationClip::Track& track = tracks[i];
        Transform& tr = o->transform();
        if (track.HasAny(AnimProperty::PositionX, AnimProperty::PositionZ)) {
            Vec3 p = tr.localPosition();
            ApplyAxes(track, AnimProperty::PositionX, t, p);
            tr.setLocalPosition(p);
        }
        if (track.HasAny(AnimProperty::RotationX, AnimProperty::RotationZ)) {
            Vec3 e = targets_[i].baseEuler;
            ApplyAxes(track, AnimProperty::RotationX, t, e);
            tr.setLocalEulerAngles(e);
        }
        if (track.HasAny(AnimProperty::ScaleX, AnimProperty::ScaleZ)) {
            Vec3 s = tr.localScale();
            ApplyAxes(track, AnimProperty::ScaleX, t, s);
            tr.setLocalScale(s);
        }
        if (track.HasAny(AnimProperty::ColorR, AnimProperty::ColorA)) {
            if (auto* target = o->GetComponent<IColorTarget>()) {
                Color c = target->GetAnimatedColor();
                float* ch[4] = {&c.r, &c.g, &c.b, &c.a};
                for (int k = 0; k < 4; ++k)
                    if (track.Has(AnimProperty(int(AnimProperty::ColorR) + k)))
                        *ch[k] = track.curves[int(AnimProperty::ColorR) + k].Evaluate(t);
                target->SetAnimatedColor(c);
            }
        }
    }
    // Activation last: it runs other components' enable and disable code, which
    // may even replay this clip; the pose above is complete by then.
    for (size_t i = 0; i < tracks.size() && serial == serial_ && i < targets_.size(); ++i) {
        if (!tracks[i].Has(AnimProperty::Active)) continue;
        GameObject* o = targets_[i].object.get();
        if (!o || o->isDestroying()) continue;
        o->SetActive(tracks[i].curves[int(AnimProperty::Active)].Evaluate(t) > 0.5f);
    }
}

void SendAnimationEvent(GameObject& object, const AnimationEvent& event) {
    if (event.hasString)
        object.SendMessage(event.functionName, event.stringParameter);
    else
        object.SendMessage(event.functionName);
}

}  // namespace platform

#include "scene/SoundBuilder.h"

#include "audio/GameSounds.h"
#include "audio/MusicControl.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace scene {
namespace {

// Brings in the music after the first frame, while the loading screen shows:
// the loading screen's hand-over starts it a second later.
class LateMusic : public platform::Behaviour<LateMusic> {
  public:
    void Update() override {
        // The first frame is drawn without waiting for it.
        if (!waited_) {
            waited_ = true;
            return;
        }
        setEnabled(false);
        MusicControl* music = GetComponent<MusicControl>();
        if (!music || music->defaultBackground) return;
        music->defaultBackground = GameSounds::LoadOne(GameSounds::kBackground);
        if (music->defaultBackground) platform::Audio::backend().Preload(music->defaultBackground);
        // A source that has not started yet plays what is set when it starts.
        if (platform::AudioSource* source = music->GameBackgroundSource();
            source && !source->isPlaying())
            source->setClip(music->defaultBackground);
    }

  private:
    bool waited_ = false;
};

}  // namespace

platform::GameObject* BuildSounds(platform::Scene& scene, platform::Transform* parent,
                                  const GameSounds& sounds) {
    platform::GameObject* o = scene.CreateObject("MusicControl");
    // Inactive until its clips are in: it gives the music source its clip as it wakes.
    o->SetActive(false);
    if (parent) o->transform().SetParent(parent, false);
    MusicControl* music = o->AddComponent<MusicControl>();
    sounds.ApplyTo(*music);
    if (!music->defaultBackground) o->AddComponent<LateMusic>();
    o->SetActive(true);
    return o;
}

}  // namespace scene

#include "scene/SoundBuilder.h"

#include "audio/GameSounds.h"
#include "audio/MusicControl.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace scene {

platform::GameObject* BuildSounds(platform::Scene& scene, platform::Transform* parent,
                                  const GameSounds& sounds) {
    platform::GameObject* o = scene.CreateObject("MusicControl");
    // Inactive until its clips are in: it gives the music source its clip as it wakes.
    o->SetActive(false);
    if (parent) o->transform().SetParent(parent, false);
    MusicControl* music = o->AddComponent<MusicControl>();
    sounds.ApplyTo(*music);
    o->SetActive(true);
    return o;
}

}  // namespace scene

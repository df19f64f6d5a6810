#include "scene/GameScene.h"

#include "audio/GameSounds.h"
#include "diagnostics/DisplayControl.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/RenderSettings.h"
#include "scene/CharacterBuilder.h"
#include "scene/CourseBuilder.h"
#include "scene/DeathEffectsBuilder.h"
#include "scene/SoundBuilder.h"

namespace scene {

GameSceneParts BuildGameScene(platform::Scene& scene) {
    GameSceneParts parts;
    ApplySceneLook();
    // Rendered once: the sound manager and the characters share the clips.
    const GameSounds sounds = GameSounds::LoadForStart();
    // With a sound device open, the clips are converted now rather than on first play.
    sounds.Preload();
    parts.sounds = BuildSounds(scene, nullptr, sounds);
    parts.course = BuildCourse(scene);
    parts.characters = BuildCharacters(scene, nullptr, sounds);
    BuildPlayerAndCamera(scene, parts);
    // The course watches the player: the driver, the moving blocks, the coins.
    if (parts.player) LinkCoursePlayer(*parts.course, parts.player->transform());
    BuildPanels(scene, parts);
    // Last on the canvas: the flash covers every screen.
    BuildDeathEffects(scene, parts);
    // The display quality: when the HUD finds the phone too slow it goes LOW,
    // which hides the scenery behind the course (our background picture).
    platform::GameObject* display = scene.CreateObject("DisplayControl");
    auto* quality = display->AddComponent<DisplayControl>();
    if (platform::Transform* scenery = parts.course->transform().Find("Scenery"))
        quality->BGIMG = &scenery->gameObject();
    return parts;
}

void ApplySceneLook() {
    using platform::RenderSettings;
    RenderSettings::skyTop = {0.33f, 0.64f, 0.97f, 1};
    RenderSettings::skyBottom = {0.80f, 0.92f, 1.0f, 1};
    // From the upper left and in front, so the faces the camera sees are lit
    // and the tops a little brighter than the sides.
    RenderSettings::lightDirection = {0.35f, -0.8f, 0.5f};
    RenderSettings::lightColor = {0.55f, 0.53f, 0.5f, 1};
    RenderSettings::ambientLight = {0.55f, 0.57f, 0.62f, 1};
    RenderSettings::fog = true;
    RenderSettings::fogColor = RenderSettings::skyBottom;
    // The course stays clear; the hills and clouds behind it soften.
    RenderSettings::fogStartDistance = 30.0f;
    RenderSettings::fogEndDistance = 90.0f;
}

// BuildPlayerAndCamera: PlayerBuilder.cpp; BuildPanels: FlowPanelsBuilder.cpp.

}  // namespace scene

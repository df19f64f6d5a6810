/*
 * Counts the voxel colours of the player's current model and hands the most frequent to the
 * particle system beside this component. Play reads the model each time it is called, so nothing
 * is cached between deaths, and without a particle system both Play and Clear do nothing.
 */
#include "player/DeathBurst.h"

#include <algorithm>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/render/MeshRenderer.h"
#include "player/PlayerControl.h"

using platform::Color;

std::vector<Color> DeathBurst::ColoursOf(const platform::GameObject& model) {
    std::vector<std::pair<Color, int>> counts;
    for (platform::MeshRenderer* look : model.GetComponentsInChildren<platform::MeshRenderer>()) {
        if (!look->mesh) continue;
        const Color tint = look->DrawColor();
        for (const platform::Voxel& v : look->mesh->voxels()) {
            // Counted as drawn, voxel colour times the renderer's tint, so one mesh under two
            // tints gives separate entries. Alpha is fixed at 1 and plays no part in the
            // comparison.
            const Color c{v.color.r * tint.r, v.color.g * tint.g, v.color.b * tint.b, 1};
            auto it = std::find_if(counts.begin(), counts.end(),
                                   [&](const auto& e) { return e.first == c; });
            if (it == counts.end())
                counts.emplace_back(c, 1);
            else
                ++it->second;
        }
    }
    // Stable, so colours with equal counts stay in the order they were first met and the cut at
    // MAX_COLOURS gives the same choice each time.
    std::stable_sort(counts.begin(), counts.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    std::vector<Color> out;
    for (const auto& [c, n] : counts) {
        if (int(out.size()) == MAX_COLOURS) break;
        out.push_back(c);
    }
    return out;
}

void DeathBurst::Play() {
    auto* ps = GetComponent<platform::ParticleSystem>();
    if (!ps) return;
    PlayerControl* player = PlayerControl::getInstance();
    platform::GameObject* model = player ? player->model.get() : nullptr;
    std::vector<Color> colours = model ? ColoursOf(*model) : std::vector<Color>{};
    // A model with no voxels still bursts, in the effect's own colour.
    ps->startColorChoices = std::move(colours);
    // Particles left from an earlier burst are cleared before the new one starts.
    ps->Stop(false, platform::ParticleStopBehavior::StopEmittingAndClear);
    ps->Play(false);
}

void DeathBurst::Clear() {
    if (auto* ps = GetComponent<platform::ParticleSystem>())
        ps->Stop(false, platform::ParticleStopBehavior::StopEmittingAndClear);
}

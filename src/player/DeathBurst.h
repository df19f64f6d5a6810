#pragma once
// The burst of the character's own colours where it died. It sits beside the
// model, not under it, so the run's start (which plays every effect under the
// model) leaves it alone; the colours are read from the model shown at the
// moment of death, so a lent or newly chosen character bursts in its own.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Mathf.h"

namespace platform {
class GameObject;
}

class DeathBurst : public platform::Behaviour<DeathBurst> {
  public:
    // At most this many colours, the most used first.
    static constexpr int MAX_COLOURS = 6;

    // The colours of the character model's voxels, by how many voxels show
    // each; empty when the model shows none.
    static std::vector<platform::Color> ColoursOf(const platform::GameObject& model);

    // Bursts in the colours of the player's current model.
    void Play();
    // Gone at once: a new run starts clean.
    void Clear();
};

#pragma once
// A character model's own sounds. Every model carries one, even with all clips
// missing: the sound manager then falls back to the game's default sounds.
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

class PlayerMusic : public platform::Behaviour<PlayerMusic> {
  public:
    // Set in the scene; each may be missing.
    platform::AudioClipPtr backgroundSound;
    platform::AudioClipPtr jumpSound;
    platform::AudioClipPtr deadSound;
    platform::AudioClipPtr eatGoldSound;
    platform::AudioClipPtr hitWallSound;
    platform::AudioClipPtr landSound;
};

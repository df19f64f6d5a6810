/*
 * Drives the flash by switching the animator on its own object between two named states; without
 * an animator, playing does nothing and IsFlashing is false.
 */
#include "core/HitFlash.h"

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"

void HitFlash::Play() {
    if (auto* animator = GetComponent<platform::Animator>()) animator->Play(FLASH_STATE);
}

void HitFlash::Hide() {
    if (auto* animator = GetComponent<platform::Animator>()) animator->Play(HIDDEN_STATE);
}

bool HitFlash::IsFlashing() const {
    const auto* animator = GetComponent<platform::Animator>();
    return animator && animator->IsInState(FLASH_STATE);
}

/*
 * Turns a hit on a floor block into a sound and the game's end, but only while a run is playing.
 */
#include "player/UpCollider.h"

#include "audio/MusicControl.h"
#include "core/GameStatus.h"
#include "diagnostics/NxDebug.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collision.h"

void UpCollider::OnCollisionEnter(const platform::Collision& collision) {
    if (GameStatus::currentState != GameState::PLAYING || !collision.gameObject) return;
    // Matches part of the name, so numbered copies count too.
    if (collision.gameObject->name().find("floor") == std::string::npos) return;
    NxDebug::Log("上半部分撞到地板了", &gameObject());
    if (MusicControl* music = MusicControl::GetInstance()) music->PlayHitWall();
    GameStatus::GameOver();
}

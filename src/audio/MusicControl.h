#pragma once
// The game's one sound component. A pool of eight sources takes the short
// effects in turn; three more hold the background music, the character's own
// loop and the new-character jingle. Player sounds come from the current
// character's PlayerMusic when it has them, else from the defaults here.
// The player's switches decide what sounds: with music off the two loops play
// on silently (switched back on, they are heard where they are); with effects
// off no effect starts. The global pause is the listener's (the pause panel).
#include <array>
#include <cstdint>
#include <string_view>

#include "audio/PlayerMusic.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

class MusicControl : public platform::Behaviour<MusicControl> {
  public:
    static constexpr int32_t AUDIO_NUM = 8;

    static MusicControl* GetInstance() { return mInstance.get(); }

    // Set in the scene; any of them may be missing, which makes its sound silent.
    platform::AudioClipPtr defaultJumpClip;
    platform::AudioClipPtr defaultDeadClip;
    platform::AudioClipPtr defaultEatGoldClip;
    platform::AudioClipPtr defaultHitWallClip;
    platform::AudioClipPtr defaultLandClip;
    platform::AudioClipPtr defaultBackground;
    platform::AudioClipPtr tapButtonClip;
    platform::AudioClipPtr newCharactorClip;
    platform::AudioClipPtr oldCharactorClip;
    platform::AudioClipPtr lotteryClip;
    platform::AudioClipPtr getGoldClip;
    platform::AudioClipPtr newRecordClip;

    MusicControl() = default;
    // A copy takes the clips; its own sources come with its creation.
    MusicControl(const MusicControl& other);

    // Moves on to the next pool source and gives its index.
    int32_t AvaliableIndex();

    void InitPlayerMusic(PlayerMusic* tempMusic);
    void PlayBakcground();
    void StopBackground();
    void PlayOnce(const platform::AudioClipPtr& clip);

    void PlayJump();
    void PlayDead();
    void PlayEatGold();
    void PlayHitWall();
    void PlayLand();
    void PlayPlayerBackground();
    void StopPlayerBackground();

    void PlayTap();
    void PlayLottery();
    void PlayGetGold();
    void PlayNewRecord();
    void PlayOldCharactor();
    void PlayNewCharactor();
    void StopNewCharactor();

    // What plays where, for the settings screen and tests.
    int32_t CurrentIndex() const { return currentIndex; }
    platform::AudioSource* PoolSource(int32_t index) const;
    platform::AudioSource* PlayerBackgroundSource() const { return bgAudioSource.get(); }
    platform::AudioSource* NewCharactorSource() const { return newAudioSource.get(); }
    platform::AudioSource* GameBackgroundSource() const { return gameBGAudioSource.get(); }
    PlayerMusic* CurrentPlayerMusic() const { return playerMusic.get(); }

    void Awake() override;
    // Follows the music switch, whoever changed it.
    void Update() override;
    void OnDestroy() override;
    // Scene data (buttons, animation events) may name the sound operations.
    bool Call(std::string_view op) override;

  private:
    friend struct MusicControlStatics;
    // The character's clip when the model brings one, else the default.
    const platform::AudioClipPtr& PlayerClip(platform::AudioClipPtr PlayerMusic::*clip,
                                             const platform::AudioClipPtr& fallback) const;
    platform::AudioSource* AddSource();
    void ApplyMusicSwitch();

    static inline platform::Ref<MusicControl> mInstance;

    int32_t currentIndex = 0;
    std::array<platform::Ref<platform::AudioSource>, AUDIO_NUM> audioSources;
    platform::Ref<platform::AudioSource> bgAudioSource;
    platform::Ref<platform::AudioSource> newAudioSource;
    platform::Ref<platform::AudioSource> gameBGAudioSource;
    platform::Ref<PlayerMusic> playerMusic;
};

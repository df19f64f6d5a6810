/*
 * Plays the game's sounds through audio sources that Awake adds to the component's own game
 * object. Short effects pass through PlayOnce, which checks the sound switch and takes the next
 * pool source, while the two loops obey the music switch through their volume. InitPlayerMusic
 * sets whose clips PlayerClip prefers. Until Awake has run the source references are empty, and
 * the play and stop methods then do nothing. Call lets the same operations be started by name.
 */
#include "audio/MusicControl.h"

#include <utility>

#include "persistence/MyConfiguration.h"
#include "platform/core/GameObject.h"
#include "platform/core/Statics.h"

using platform::AudioClipPtr;
using platform::AudioSource;

// The instance reference is private, so this friend is what lets the reset block below clear it.
struct MusicControlStatics {
    static void Reset() { MusicControl::mInstance.reset(); }
};

PELLORA_STATIC_RESET({ MusicControlStatics::Reset(); });

// The pool position, the sources and the current PlayerMusic are left at their defaults, so a copy
// never plays through the original's sources. A new clip field must be added to this list, or
// copies silently lack it.
MusicControl::MusicControl(const MusicControl& other)
    : Behaviour<MusicControl>(other),
      defaultJumpClip(other.defaultJumpClip),
      defaultDeadClip(other.defaultDeadClip),
      defaultEatGoldClip(other.defaultEatGoldClip),
      defaultHitWallClip(other.defaultHitWallClip),
      defaultLandClip(other.defaultLandClip),
      defaultBackground(other.defaultBackground),
      tapButtonClip(other.tapButtonClip),
      newCharactorClip(other.newCharactorClip),
      oldCharactorClip(other.oldCharactorClip),
      lotteryClip(other.lotteryClip),
      getGoldClip(other.getGoldClip),
      newRecordClip(other.newRecordClip) {}

AudioSource* MusicControl::AddSource() {
    auto* source = gameObject().AddComponent<AudioSource>();
    source->setPlayOnAwake(false);
    return source;
}

// The last component to awake becomes the instance. It adds eleven sources: eight for the pool,
// then the character loop, the background music and the new-character jingle.
void MusicControl::Awake() {
    mInstance = this;
    currentIndex = 0;
    for (auto& source : audioSources) source = AddSource();
    bgAudioSource = AddSource();
    AudioSource* music = AddSource();
    music->setClip(defaultBackground);
    music->setLoop(true);
    gameBGAudioSource = music;
    newAudioSource = AddSource();
}

void MusicControl::Update() {
    ApplyMusicSwitch();
}

// Runs each frame and also just before a loop starts, so a loop started with music off is not
// heard until the next Update. The pool and the jingle are left out because they follow the sound
// switch instead.
void MusicControl::ApplyMusicSwitch() {
    const float volume = MyConfiguration::PlaysMusic() ? 1.0f : 0.0f;
    for (AudioSource* source : {gameBGAudioSource.get(), bgAudioSource.get()})
        if (source && source->volume() != volume) source->setVolume(volume);
}

void MusicControl::OnDestroy() {
    // An older component destroyed after a newer one awoke must not clear the newer one's
    // registration.
    if (mInstance == this) mInstance.reset();
}

AudioSource* MusicControl::PoolSource(int32_t index) const {
    if (index < 0 || index >= AUDIO_NUM) return nullptr;
    return audioSources[size_t(index)].get();
}

// Takes the next source in turn without looking whether it is idle. Index 3 gives 4, and 7 wraps
// to 0; since Awake sets 0, the first effect uses source 1 and the eighth uses source 0.
int32_t MusicControl::AvaliableIndex() {
    currentIndex = currentIndex == AUDIO_NUM - 1 ? 0 : currentIndex + 1;
    return currentIndex;
}

void MusicControl::InitPlayerMusic(PlayerMusic* tempMusic) {
    playerMusic = tempMusic;
    // PlayPlayerBackground returns early while the source is playing, so without this stop the
    // previous character's loop would carry on. The new loop does not start here; that takes a
    // separate call.
    StopPlayerBackground();
}

void MusicControl::PlayBakcground() {
    AudioSource* music = gameBGAudioSource.get();
    // A running track is left alone, so a newly assigned defaultBackground is heard only after
    // StopBackground and another call.
    if (!music || music->isPlaying()) return;
    ApplyMusicSwitch();
    // The scene may hand the clip over after creation; play the one set now.
    music->setClip(defaultBackground);
    music->setLoop(true);
    music->Play();
}

void MusicControl::StopBackground() {
    if (AudioSource* music = gameBGAudioSource.get(); music && music->isPlaying()) music->Stop();
}

void MusicControl::PlayOnce(const AudioClipPtr& clip) {
    // A missing sound has nothing to play, so it must not cut another one off.
    if (!clip || !MyConfiguration::GetSound()) return;
    // The index advances only after the checks above, so muted or missing sounds use up no turn.
    // The ninth effect in a row returns to the first one's source and cuts it off if it is still
    // playing.
    AudioSource* source = audioSources[size_t(AvaliableIndex())].get();
    if (!source) return;
    if (source->isPlaying()) source->Stop();
    source->PlayOneShot(clip);
}

// The member pointer lets one lookup serve all five player effects. The result refers to the clip
// field itself, so use it at once, as the callers do, and do not keep it.
const AudioClipPtr& MusicControl::PlayerClip(AudioClipPtr PlayerMusic::*clip,
                                             const AudioClipPtr& fallback) const {
    // A model without a sound set sounds like the default character.
    const PlayerMusic* music = playerMusic.get();
    if (music && music->*clip) return music->*clip;
    return fallback;
}

void MusicControl::PlayJump() {
    PlayOnce(PlayerClip(&PlayerMusic::jumpSound, defaultJumpClip));
}

void MusicControl::PlayDead() {
    PlayOnce(PlayerClip(&PlayerMusic::deadSound, defaultDeadClip));
    // Stops the character loop even when the death sound is missing or effects are switched off.
    StopPlayerBackground();
}

void MusicControl::PlayEatGold() {
    PlayOnce(PlayerClip(&PlayerMusic::eatGoldSound, defaultEatGoldClip));
}

void MusicControl::PlayHitWall() {
    PlayOnce(PlayerClip(&PlayerMusic::hitWallSound, defaultHitWallClip));
}

void MusicControl::PlayLand() {
    PlayOnce(PlayerClip(&PlayerMusic::landSound, defaultLandClip));
}

void MusicControl::PlayPlayerBackground() {
    const PlayerMusic* music = playerMusic.get();
    AudioSource* source = bgAudioSource.get();
    // Unlike the effects, the loop has no default: a character without backgroundSound simply has
    // none.
    if (!music || !music->backgroundSound || !source || source->isPlaying()) return;
    ApplyMusicSwitch();
    source->setClip(music->backgroundSound);
    source->setLoop(true);
    source->Play();
}

void MusicControl::StopPlayerBackground() {
    if (AudioSource* source = bgAudioSource.get(); source && source->isPlaying()) source->Stop();
}

void MusicControl::PlayTap() {
    PlayOnce(tapButtonClip);
}

void MusicControl::PlayLottery() {
    PlayOnce(lotteryClip);
}

void MusicControl::PlayGetGold() {
    PlayOnce(getGoldClip);
}

void MusicControl::PlayNewRecord() {
    PlayOnce(newRecordClip);
}

void MusicControl::PlayOldCharactor() {
    PlayOnce(oldCharactorClip);
}

void MusicControl::PlayNewCharactor() {
    if (!MyConfiguration::GetSound()) return;
    // A source of its own keeps the jingle from being cut off by the pool's rotation, and lets
    // StopNewCharactor end it without touching other effects.
    if (AudioSource* source = newAudioSource.get()) source->PlayOneShot(newCharactorClip);
}

void MusicControl::StopNewCharactor() {
    if (AudioSource* source = newAudioSource.get(); source && source->isPlaying()) source->Stop();
}

bool MusicControl::Call(std::string_view op) {
    // Names must match exactly, including their spelling, because callers pass them as text. A new
    // operation needs a row here and must take no arguments; an unknown name returns false and
    // plays nothing.
    static constexpr std::pair<std::string_view, void (MusicControl::*)()> kOps[] = {
        {"PlayBakcground", &MusicControl::PlayBakcground},
        {"StopBackground", &MusicControl::StopBackground},
        {"PlayJump", &MusicControl::PlayJump},
        {"PlayDead", &MusicControl::PlayDead},
        {"PlayEatGold", &MusicControl::PlayEatGold},
        {"PlayHitWall", &MusicControl::PlayHitWall},
        {"PlayLand", &MusicControl::PlayLand},
        {"PlayPlayerBackground", &MusicControl::PlayPlayerBackground},
        {"StopPlayerBackground", &MusicControl::StopPlayerBackground},
        {"PlayTap", &MusicControl::PlayTap},
        {"PlayLottery", &MusicControl::PlayLottery},
        {"PlayGetGold", &MusicControl::PlayGetGold},
        {"PlayNewRecord", &MusicControl::PlayNewRecord},
        {"PlayOldCharactor", &MusicControl::PlayOldCharactor},
        {"PlayNewCharactor", &MusicControl::PlayNewCharactor},
        {"StopNewCharactor", &MusicControl::StopNewCharactor},
    };
    for (const auto& [name, fn] : kOps) {
        if (name == op) {
            (this->*fn)();
            return true;
        }
    }
    return false;
}

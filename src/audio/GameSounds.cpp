/*
 * Turns recipe texts into clips and hands them out by name. LoadOne and LoadBank read and parse
 * the text and derive a cache key from it; RenderKept then takes the samples from the sound cache,
 * or synthesizes and stores them. Load and LoadForStart put only clips that loaded into the map,
 * so Get answers nullptr for the rest and ApplyTo passes that on. A set must come from one of
 * these two loaders before ApplyTo or Preload has anything to work with.
 */
#include "audio/GameSounds.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "audio/MusicControl.h"
#include "audio/SoundCache.h"
#include "platform/audio/Audio.h"
#include "platform/audio/Synth.h"
#include "platform/audio/SynthRecipe.h"
#include "platform/core/Log.h"
#include "platform/files/Resources.h"

using platform::AudioClipPtr;

namespace {
void Fail(std::string_view name, const std::string& why) {
    platform::Debug::LogError("Game sound \"" + std::string(name) + "\": " + why +
                              "; it stays silent");
}
}  // namespace

AudioClipPtr GameSounds::LoadOne(std::string_view name) {
    const std::string resource = std::string(kFolder) + "/" + std::string(name);
    const std::optional<std::string> text = platform::Resources::LoadText(resource);
    if (!text) {
        Fail(name, "no recipe " + resource + ".xml under " + platform::Resources::AssetsPath());
        return nullptr;
    }
    std::optional<platform::SynthRecipe> recipe = platform::SynthRecipe::Parse(*text);
    if (!recipe) {
        Fail(name, "recipe " + resource + ".xml cannot be read");
        return nullptr;
    }
    if (recipe->name != name) {
        // The game looks its sounds up by file name, so that name wins.
        platform::Debug::LogWarning("Game sound \"" + std::string(name) + "\": recipe is named \"" +
                                    recipe->name + "\"; using the file name");
        // RenderKept names a cached clip after the recipe, so the name has to be corrected before
        // that call.
        recipe->name = std::string(name);
    }
    // The key comes from the raw text, not the parsed recipe, so even an added space makes the
    // kept render stale.
    AudioClipPtr clip =
        RenderKept(*recipe, name, SoundCache::KeyOf(*text, platform::Synth::kSampleRate));
    if (!clip) Fail(name, "recipe " + resource + ".xml renders no sound");
    return clip;
}

std::vector<AudioClipPtr> GameSounds::LoadBank(std::string_view resourceName) {
    const std::optional<std::string> text = platform::Resources::LoadText(resourceName);
    if (!text) {
        platform::Debug::LogError("Sound recipes \"" + std::string(resourceName) + "\" not found");
        return {};
    }
    // Cache entry names cannot hold a slash, so only the last part is used: a recipe "jump" in
    // "models/CharacterSounds" is kept as "CharacterSounds-jump".
    const size_t slash = resourceName.rfind('/');
    const std::string_view bank =
        slash == std::string_view::npos ? resourceName : resourceName.substr(slash + 1);
    std::vector<AudioClipPtr> clips;
    for (const platform::SynthRecipe& recipe : platform::SynthRecipe::ParseAll(*text)) {
        // Any change to the bank makes each of its sounds again.
        const uint64_t key =
            SoundCache::KeyOf(*text + "\n" + recipe.name, platform::Synth::kSampleRate);
        // A recipe that renders nothing is left out, so positions in the result need not match
        // those in the bank.
        if (AudioClipPtr clip = RenderKept(recipe, std::string(bank) + "-" + recipe.name, key))
            clips.push_back(std::move(clip));
    }
    return clips;
}

AudioClipPtr GameSounds::RenderKept(const platform::SynthRecipe& recipe, std::string_view entry,
                                    uint64_t key) {
    // A render kept from an earlier start is read back instead of made again.
    constexpr int rate = platform::Synth::kSampleRate;
    if (std::optional<std::vector<float>> kept = SoundCache::Load(entry, key, rate))
        if (AudioClipPtr clip =
                platform::AudioClip::FromFloat(recipe.name, std::move(*kept), 1, rate))
            return clip;
    AudioClipPtr clip = platform::Synth::Render(recipe, rate);
    if (!clip || clip->samples() == 0) return nullptr;
    // Cache entries hold one channel; a clip with more is rendered anew on each load. A failed
    // write is ignored, as it only costs another render next time.
    if (clip->channels() == 1) SoundCache::Store(entry, key, rate, clip->floatData());
    return clip;
}

GameSounds GameSounds::Load() {
    GameSounds sounds;
    for (std::string_view name : kNames)
        if (AudioClipPtr clip = LoadOne(name)) sounds.clips_.emplace(std::string(name), clip);
    return sounds;
}

// The result has no background clip. Load that one with LoadOne and set it on the MusicControl
// after ApplyTo, which would otherwise overwrite it with nullptr.
GameSounds GameSounds::LoadForStart() {
    GameSounds sounds;
    for (std::string_view name : kNames)
        if (std::find(kAfterStart.begin(), kAfterStart.end(), name) == kAfterStart.end())
            if (AudioClipPtr clip = LoadOne(name)) sounds.clips_.emplace(std::string(name), clip);
    return sounds;
}

AudioClipPtr GameSounds::Get(std::string_view name) const {
    const auto it = clips_.find(std::string(name));
    return it == clips_.end() ? nullptr : it->second;
}

void GameSounds::ApplyTo(MusicControl& music) const {
    // kDoubleJump and kCharacterLoop have no field here; they are reached through Get.
    music.defaultJumpClip = Get(kJump);
    music.defaultDeadClip = Get(kDeath);
    music.defaultEatGoldClip = Get(kCoin);
    music.defaultHitWallClip = Get(kHit);
    music.defaultLandClip = Get(kLand);
    music.defaultBackground = Get(kBackground);
    music.tapButtonClip = Get(kTap);
    music.newCharactorClip = Get(kNewCharacter);
    music.oldCharactorClip = Get(kOldCharacter);
    music.lotteryClip = Get(kLottery);
    music.getGoldClip = Get(kGoldReceived);
    music.newRecordClip = Get(kNewRecord);
}

void GameSounds::Preload() const {
    platform::AudioBackend& backend = platform::Audio::backend();
    for (const auto& [name, clip] : clips_) backend.Preload(clip);
}

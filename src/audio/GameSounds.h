#pragma once
// The game's own sounds, rendered from the recipes under assets/sounds/ the
// first time and read back from the data folder's sound cache after that
// (one <sound> per file, named after the file). A missing or
// broken recipe is logged and its sound stays silent; the game plays on.
//
//   GameSounds sounds = GameSounds::Load();
//   sounds.ApplyTo(*musicControl);
//   model->AddComponent<PlayerMusic>()->backgroundSound = sounds.Get(GameSounds::kCharacterLoop);
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioClip.h"

class MusicControl;
namespace platform {
struct SynthRecipe;
}

class GameSounds {
  public:
    static constexpr std::string_view kJump = "jump";
    static constexpr std::string_view kDoubleJump = "double_jump";
    static constexpr std::string_view kLand = "land";
    static constexpr std::string_view kCoin = "coin";
    static constexpr std::string_view kHit = "hit";
    static constexpr std::string_view kDeath = "death";
    static constexpr std::string_view kTap = "tap";
    static constexpr std::string_view kLottery = "lottery";
    static constexpr std::string_view kGoldReceived = "gold_received";
    static constexpr std::string_view kNewRecord = "new_record";
    static constexpr std::string_view kNewCharacter = "new_character";
    static constexpr std::string_view kOldCharacter = "old_character";
    static constexpr std::string_view kBackground = "background";
    static constexpr std::string_view kCharacterLoop = "character_loop";

    // Every sound the game ships, in the order they are loaded.
    static constexpr std::array<std::string_view, 14> kNames = {
        kJump,         kDoubleJump,   kLand,       kCoin,          kHit,
        kDeath,        kTap,          kLottery,    kGoldReceived,  kNewRecord,
        kNewCharacter, kOldCharacter, kBackground, kCharacterLoop,
    };
    // Folder of the recipes under the assets folder.
    static constexpr std::string_view kFolder = "sounds";

    // Made after the first frame: the music first plays once the loading
    // screen has gone, and it is by far the longest to read.
    static constexpr std::array<std::string_view, 1> kAfterStart = {kBackground};

    // Renders every recipe of kNames.
    static GameSounds Load();
    // The same but for kAfterStart.
    static GameSounds LoadForStart();
    // One recipe, "sounds/<name>.xml"; nullptr (logged) when missing or bad.
    static platform::AudioClipPtr LoadOne(std::string_view name);
    // Every good recipe of a bank of recipes under assets/ ("models/CharacterSounds"
    // finds models/CharacterSounds.xml), each clip named after its recipe.
    static std::vector<platform::AudioClipPtr> LoadBank(std::string_view resourceName);

    // The clip of a sound, nullptr when it did not load.
    platform::AudioClipPtr Get(std::string_view name) const;
    // Sounds that loaded.
    size_t size() const { return clips_.size(); }

    // Gives the sound manager the game's default clips.
    void ApplyTo(MusicControl& music) const;
    // Lets the current sound device convert the clips now, not on first play.
    void Preload() const;

  private:
    // The recipe's render as kept in the sound cache under entry and key, or
    // made now and kept; nullptr when it renders nothing.
    static platform::AudioClipPtr RenderKept(const platform::SynthRecipe& recipe,
                                             std::string_view entry, uint64_t key);

    std::unordered_map<std::string, platform::AudioClipPtr> clips_;
};

#pragma once
// The shop's characters: a container whose direct children are the items,
// each a voxel model from assets/models/ with a run bob, its trails and
// particles, a "JumpParticle" child where it has a jump effect, and its sounds.
//
//   <name>            the shop item, Animation ("run", "idle"), PlayerMusic
//   ├── pivot         turns the model upright once the player has turned it
//   │   └── body      the voxel mesh, bobbed by the clips; trails and particles below
//   └── JumpParticle  the jump's burst, where the character has one
//
// The models start hidden on the shop's layer; the shop's carousel shows them
// and the player copies the chosen one.
#include <span>
#include <string_view>

#include "shop/ItemUnlockType.h"

namespace platform {
class GameObject;
class Scene;
class Transform;
}  // namespace platform

class GameSounds;

namespace scene {

struct CharacterDef {
    enum class Kind { Default, Shop, Random };
    std::string_view name;  // scene object name: the localisation key and the model file
    Kind kind;
    MoravelGame::Tools::Shop::ItemUnlockType unlock;
    bool trail;        // a ribbon behind it while it runs
    bool particles;    // a stream of bits while it runs
    bool jumpEffect;   // a burst at each jump
    bool runningLoop;  // the game's running loop as its background sound
    // Clips of its own from assets/models/CharacterSounds.xml, empty for none.
    std::string_view ownJump, ownDead, ownBackground;
};

class Characters {
  public:
    static std::span<const CharacterDef> Defs();
    static const CharacterDef* Find(std::string_view name);
};

// The "ShopItems" container with every character under parent (none: the root).
platform::GameObject* BuildCharacters(platform::Scene& scene, platform::Transform* parent,
                                      const GameSounds& sounds);

}  // namespace scene

#pragma once
// Hands out and takes back every piece of the course. Free pieces wait, parked
// far left, under one pool node (a child of the loader named after the kind);
// a piece is in use once the caller has moved it under another parent. A dry
// pool makes a new copy of the kind's sample and reports the short stock.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace platform {
class BoxCollider;
}

class ObjectLoader : public platform::Behaviour<ObjectLoader> {
  public:
    using ObjRef = platform::Ref<platform::GameObject>;

    // Kind names, which are also the names of the pool nodes.
    static constexpr std::string_view C_WALL1 = "Wall1";
    static constexpr std::string_view C_WALL2 = "Wall2";
    static constexpr std::string_view C_WALL3 = "Wall3";
    static constexpr std::string_view C_WALL4 = "Wall4";
    static constexpr std::string_view C_SPIKE = "Spike";
    static constexpr std::string_view C_TOP = "Top";
    static constexpr std::string_view C_WINDOW = "Window";
    static constexpr std::string_view C_GOLD = "Gold";
    static constexpr std::string_view C_WATERFLOOR4 = "WaterFloor4";
    static constexpr std::string_view C_WATERFLOOR5 = "WaterFloor5";
    static constexpr std::string_view C_FLOOR0 = "Floor";
    static constexpr std::string_view C_FLOOR1 = "Floor1";
    static constexpr std::string_view C_FLOOR2 = "Floor2";
    static constexpr std::string_view C_FLOOR3 = "Floor3";
    static constexpr std::string_view C_FLOOR4 = "Floor4";
    static constexpr std::string_view C_FLOOR5 = "Floor5";
    static constexpr std::string_view C_FLOOR6 = "Floor6";
    static constexpr std::string_view C_FLOOR7 = "Floor7";
    static constexpr std::string_view C_FLOOR8 = "Floor8";
    static constexpr std::string_view C_FLOOR9 = "Floor9";
    static constexpr std::string_view C_FLOOR10 = "Floor10";
    static constexpr std::string_view C_FLOOR11 = "Floor11";
    static constexpr std::string_view C_FLOOR12 = "Floor12";
    static constexpr std::string_view C_FLOOR13 = "Floor13";
    static constexpr std::string_view C_FLOOR25 = "Floor25";
    static constexpr std::string_view C_SFLOOR3 = "SFloor3";
    static constexpr std::string_view C_SFLOOR4 = "SFloor4";
    static constexpr std::string_view C_SFLOOR5 = "SFloor5";
    static constexpr std::string_view C_SFLOOR6 = "SFloor6";
    static constexpr std::string_view C_SFLOOR7 = "SFloor7";
    static constexpr std::string_view C_SFLOOR8 = "SFloor8";
    static constexpr std::string_view C_SFLOOR9 = "SFloor9";
    static constexpr std::string_view C_SFLOOR10 = "SFloor10";
    static constexpr std::string_view C_SFLOOR11 = "SFloor11";
    static constexpr std::string_view C_SFLOOR12 = "SFloor12";
    static constexpr std::string_view C_SFLOOR13 = "SFloor13";
    static constexpr std::string_view C_SFLOOR25 = "SFloor25";
    // Nothing in the game asks for it, so it has no constant of its own.
    static constexpr std::string_view kJumpParticle = "JumpParticle";

    // A slab draw at or above this takes the special variant; draws never exceed 1.
    static constexpr float randomValue = 1.1f;
    // Stock sizing figures of the scene; the pool itself grows one copy at a time.
    static constexpr std::int32_t MAX_NUM = 80;
    static constexpr std::int32_t INIT_NUM = 30;
    static constexpr std::int32_t MIN_NUM = 5;
    static constexpr std::int32_t STEP_NUM = 10;
    // Routines waiting to open a collider at once, at most: a mission's
    // pieces taken in one frame, with room to spare.
    static constexpr size_t kColliderWaits = 256;

    // Sample of each kind, copied when its pool runs dry; set in the scene.
    ObjRef preGold;
    ObjRef preFloor, preFloor2, preFloor3, preFloor4, preFloor5, preFloor6, preFloor7, preFloor8,
        preFloor9, preFloor10, preFloor11, preFloor12, preFloor13, preFloor25;
    ObjRef preSFloor3, preSFloor4, preSFloor5, preSFloor6, preSFloor7, preSFloor8, preSFloor9,
        preSFloor10, preSFloor11, preSFloor12, preSFloor13, preSFloor25;
    ObjRef preWall1, preWall2, preWall3, preWall4;
    ObjRef preSpike, preTop, preWindow;
    ObjRef preWaterWall4, preWaterWall5;
    ObjRef preParticle;

    // Where returned pieces are parked.
    platform::Vec3 hidePosition{-100, 0, 0};

    // Scratch of the last GetObj / ReturnObj.
    platform::Ref<platform::Transform> GET_OBJ_tempParent;
    ObjRef GET_OBJ_resultObj;
    platform::Ref<platform::BoxCollider> GET_OBJ_temoCollider;

    ~ObjectLoader() override;

    static ObjectLoader* getInstance() { return mInstance; }
    static void ResetInstance();

    void Awake() override;
    void OnDestroy() override;

    // A piece of kind nxName. A stocked piece is still under its node when it
    // comes back: place and re-parent it before asking for that kind again.
    // An empty pool without a sample is an error that escapes to the caller.
    platform::GameObject* GetObj(std::string_view nxName, platform::GameObject* sampleObj);
    // Back into its pool at once.
    void ReturnObj(platform::GameObject* returnObj);
    // Back into its pool after waitTime seconds of scaled game time.
    void ReturnObj(platform::GameObject* returnObj, float waitTime);

    platform::Routine OpenCollider(platform::Ref<platform::BoxCollider> needOpen);
    platform::Routine DelayReturn(ObjRef obj, float waitTime);

    platform::GameObject* getFloor();
    platform::GameObject* getFloor2();
    platform::GameObject* getFloor3();
    platform::GameObject* getFloor4();
    platform::GameObject* getFloor5();
    platform::GameObject* getFloor6();
    platform::GameObject* getFloor7();
    platform::GameObject* getFloor8();
    platform::GameObject* getFloor9();
    platform::GameObject* getFloor10();
    platform::GameObject* getFloor11();
    platform::GameObject* getFloor12();
    platform::GameObject* getFloor13();
    platform::GameObject* getFloor25();
    platform::GameObject* getRandomWall();
    platform::GameObject* getSpike();
    platform::GameObject* getTop();
    platform::GameObject* getWindow();
    platform::GameObject* GetWaterFloor4();
    platform::GameObject* GetWaterFloor5();
    platform::GameObject* GetGold();
    platform::GameObject* getJumpParticle();

    // The pool node of a kind, made under the loader when the scene has none
    // (or the one it had is gone).
    platform::Transform& PoolNode(std::string_view nxName);

    // A piece handed out but left under its node for a while (the course
    // places its pieces a few a frame): the next hand-outs of that kind pass
    // over it until Release, which comes once it has left the node. The
    // pieces held are always the first children of their node, in the order
    // they were handed out.
    void Hold(platform::Transform& node);
    void Release(platform::Transform& node);
    int heldPieces() const { return heldTotal_; }
    int HeldAt(const platform::Transform& node) const;

  private:
    // One draw per call, as the special slabs may come back one day.
    platform::GameObject* PlainOrSpecial(std::string_view plain, const ObjRef& plainSample,
                                         std::string_view special, const ObjRef& specialSample);

    static inline ObjectLoader* mInstance = nullptr;
    std::map<std::string, platform::Ref<platform::Transform>, std::less<>> pool;
    // Pieces held per node; only nodes with some.
    struct Held {
        const platform::Transform* node;
        int count;
    };
    std::vector<Held> held_;
    int heldTotal_ = 0;

  public:
    static constexpr auto kBindings = platform::BindingTable<ObjectLoader>({
        platform::Field<&ObjectLoader::preGold>("preGold"),
        platform::Field<&ObjectLoader::preFloor>("preFloor"),
        platform::Field<&ObjectLoader::preFloor2>("preFloor2"),
        platform::Field<&ObjectLoader::preFloor3>("preFloor3"),
        platform::Field<&ObjectLoader::preFloor4>("preFloor4"),
        platform::Field<&ObjectLoader::preFloor5>("preFloor5"),
        platform::Field<&ObjectLoader::preFloor6>("preFloor6"),
        platform::Field<&ObjectLoader::preFloor7>("preFloor7"),
        platform::Field<&ObjectLoader::preFloor8>("preFloor8"),
        platform::Field<&ObjectLoader::preFloor9>("preFloor9"),
        platform::Field<&ObjectLoader::preFloor10>("preFloor10"),
        platform::Field<&ObjectLoader::preFloor11>("preFloor11"),
        platform::Field<&ObjectLoader::preFloor12>("preFloor12"),
        platform::Field<&ObjectLoader::preFloor13>("preFloor13"),
        platform::Field<&ObjectLoader::preFloor25>("preFloor25"),
        platform::Field<&ObjectLoader::preSFloor3>("preSFloor3"),
        platform::Field<&ObjectLoader::preSFloor4>("preSFloor4"),
        platform::Field<&ObjectLoader::preSFloor5>("preSFloor5"),
        platform::Field<&ObjectLoader::preSFloor6>("preSFloor6"),
        platform::Field<&ObjectLoader::preSFloor7>("preSFloor7"),
        platform::Field<&ObjectLoader::preSFloor8>("preSFloor8"),
        platform::Field<&ObjectLoader::preSFloor9>("preSFloor9"),
        platform::Field<&ObjectLoader::preSFloor10>("preSFloor10"),
        platform::Field<&ObjectLoader::preSFloor11>("preSFloor11"),
        platform::Field<&ObjectLoader::preSFloor12>("preSFloor12"),
        platform::Field<&ObjectLoader::preSFloor13>("preSFloor13"),
        platform::Field<&ObjectLoader::preSFloor25>("preSFloor25"),
        platform::Field<&ObjectLoader::preWall1>("preWall1"),
        platform::Field<&ObjectLoader::preWall2>("preWall2"),
        platform::Field<&ObjectLoader::preWall3>("preWall3"),
        platform::Field<&ObjectLoader::preWall4>("preWall4"),
        platform::Field<&ObjectLoader::preSpike>("preSpike"),
        platform::Field<&ObjectLoader::preTop>("preTop"),
        platform::Field<&ObjectLoader::preWindow>("preWindow"),
        platform::Field<&ObjectLoader::preWaterWall4>("preWaterWall4"),
        platform::Field<&ObjectLoader::preWaterWall5>("preWaterWall5"),
        platform::Field<&ObjectLoader::preParticle>("preParticle"),
        platform::Field<&ObjectLoader::GET_OBJ_tempParent>("GET_OBJ_tempParent"),
        platform::Field<&ObjectLoader::GET_OBJ_resultObj>("GET_OBJ_resultObj"),
        platform::Field<&ObjectLoader::GET_OBJ_temoCollider>("GET_OBJ_temoCollider"),
        platform::Field<&ObjectLoader::pool>("pool"),
    });
};

#include "PreviewCourse.h"

#include <utility>

#include "core/GameStatus.h"
#include "course/AutoMoveControl.h"
#include "course/MapControl.h"
#include "course/MapGenerator.h"
#include "course/NxObject.h"
#include "course/ObjectLoader.h"
#include "course/PointsGenerator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Statics.h"
#include "platform/physics/BoxCollider.h"

using platform::GameObject;
using platform::Transform;
using platform::Vec3;

namespace preview {
namespace {

// Every kind with its sample field; a few of each stocked, the pool copies more.
constexpr int kStock = 4;
const std::pair<const char*, ObjectLoader::ObjRef ObjectLoader::*> kKinds[] = {
    {"Floor", &ObjectLoader::preFloor},
    {"Floor2", &ObjectLoader::preFloor2},
    {"Floor3", &ObjectLoader::preFloor3},
    {"Floor4", &ObjectLoader::preFloor4},
    {"Floor5", &ObjectLoader::preFloor5},
    {"Floor6", &ObjectLoader::preFloor6},
    {"Floor7", &ObjectLoader::preFloor7},
    {"Floor8", &ObjectLoader::preFloor8},
    {"Floor9", &ObjectLoader::preFloor9},
    {"Floor10", &ObjectLoader::preFloor10},
    {"Floor11", &ObjectLoader::preFloor11},
    {"Floor12", &ObjectLoader::preFloor12},
    {"Floor13", &ObjectLoader::preFloor13},
    {"Floor25", &ObjectLoader::preFloor25},
    {"Wall1", &ObjectLoader::preWall1},
    {"Wall2", &ObjectLoader::preWall2},
    {"Wall3", &ObjectLoader::preWall3},
    {"Wall4", &ObjectLoader::preWall4},
    {"Spike", &ObjectLoader::preSpike},
    {"Top", &ObjectLoader::preTop},
    {"Window", &ObjectLoader::preWindow},
    {"WaterFloor4", &ObjectLoader::preWaterWall4},
    {"WaterFloor5", &ObjectLoader::preWaterWall5},
    {"Gold", &ObjectLoader::preGold},
};

// Far left of the course: no moving piece sets off, nothing counts as passed.
const Vec3 kPlayerPark{-1000, 0, 0};

}  // namespace

PreviewCourse::PreviewCourse() {
    platform::Debug::SetEcho(false);
    platform::Statics::ResetAll();
    scene_ = std::make_unique<platform::Scene>();
    GameObject* loaderObj = scene_->CreateObject("ObjectLoader");
    for (auto& [kind, field] : kKinds) AddKind(loaderObj, kind, kStock);
    loader_ = loaderObj->AddComponent<ObjectLoader>();
    for (auto& [kind, field] : kKinds) {
        GameObject* sample = MakePiece(kind);
        sample->transform().setPosition(Vec3(-200, 0, 0));
        loader_->*field = sample;
    }
    player_ = scene_->CreateObject("Player");
    player_->transform().setPosition(kPlayerPark);
    points_ = scene_->CreateObject("Points")->AddComponent<PointsGenerator>();
    points_->playerTransform = &player_->transform();
    GameObject* map = scene_->CreateObject("Map");
    auto* generator = map->AddComponent<MapGenerator>();
    control_ = map->AddComponent<MapControl>();
    generator->playerTransform = &player_->transform();
    control_->playerTransfrom = &player_->transform();
}

PreviewCourse::~PreviewCourse() {
    scene_.reset();
    platform::Statics::ResetAll();
}

void PreviewCourse::AddKind(GameObject* loaderObj, const std::string& kind, int stock) {
    GameObject* node = scene_->CreateObject(kind);
    node->transform().SetParent(&loaderObj->transform());
    for (int i = 0; i < stock; ++i) {
        GameObject* p = MakePiece(kind);
        p->AddComponent<NxObject>()->SetNxName(kind);
        p->AddComponent<AutoMoveControl>();
        p->transform().setPosition(Vec3(-100, 0, 0));
        p->transform().SetParent(&node->transform());
    }
}

// The layout the pool relies on: collider on child 0, named for the collision
// handler; a coin's model on child 1.
GameObject* PreviewCourse::MakePiece(const std::string& kind) {
    GameObject* p = scene_->CreateObject(kind);
    const bool coin = kind == "Gold";
    GameObject* body = scene_->CreateObject(coin ? "gold" : kind == "Spike" ? "wall" : "floor");
    body->AddComponent<platform::BoxCollider>()->setIsTrigger(coin);
    body->transform().SetParent(&p->transform(), false);
    if (coin) scene_->CreateObject("model")->transform().SetParent(&p->transform(), false);
    return p;
}

void PreviewCourse::Build(const Settings& s) {
    platform::Random::InitState(s.seed);
    GameStatus::score = s.score;
    // Nothing but this program grows or clears the course.
    GameStatus::currentState = GameState::MENU;
    MapControl::fixedMission = s.fixedMission;
    stretches_.clear();
    control_->initMap();
    scene_->Step(1.0f / 60.0f);  // the old course goes at the end of a frame
    stretches_.push_back({0, control_->saveIndex, 0, map().GetChild(map().childCount() - 1)});
    while (control_->saveIndex < s.length) {
        const int first = control_->saveIndex;
        const bool floor = control_->nextIsFloor;
        const int before = map().childCount();
        control_->addMap(1);
        Stretch st{first, control_->saveIndex - first, floor ? 0 : control_->oldRandomValue, {}};
        // An unknown forced mission builds no container.
        if (map().childCount() > before) st.container = map().GetChild(map().childCount() - 1);
        stretches_.push_back(st);
        // Deferred steps interleave as they do in a run: a stretch every few frames.
        for (int f = 0; f < 5; ++f) scene_->Step(1.0f / 60.0f);
    }
    // The slowest mission (8) needs just under two seconds for its towers.
    for (int f = 0; f < 150; ++f) scene_->Step(1.0f / 60.0f);
}

int PreviewCourse::frontier() const {
    return control_->saveIndex;
}
const Transform& PreviewCourse::map() const {
    return control_->transform();
}
const Transform& PreviewCourse::coins() const {
    return points_->transform();
}

}  // namespace preview

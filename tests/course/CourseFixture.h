#pragma once
// A small course scene: a pool with a few stocked pieces of the kinds a test
// names, a sample for every kind, and helpers to read back what was placed.
#include <memory>
#include <string>
#include <vector>

#include "course/AutoMoveControl.h"
#include "course/NxObject.h"
#include "course/ObjectLoader.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/audio/AudioSource.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/physics/BoxCollider.h"
#include "support/SceneFixture.h"

namespace course_test {

using platform::GameObject;
using platform::Transform;
using platform::Vec3;

// Where samples stand, so a copy is told apart from a stocked piece.
inline const Vec3 kSamplePosition{-200, 7, 0};

class CourseTest : public testing_support::SceneTest {
  protected:
    // Stock per kind, made under the pool nodes before the loader is created.
    struct Stock {
        std::string kind;
        int count;
    };

    void BuildLoader(const std::vector<Stock>& stock) {
        loaderObj = scene->CreateObject("ObjectLoader");
        for (const Stock& s : stock) {
            GameObject* node = scene->CreateObject(s.kind);
            node->transform().SetParent(&loaderObj->transform());
            for (int i = 0; i < s.count; ++i) {
                GameObject* p = MakePiece(s.kind);
                p->transform().setPosition(Vec3(-100, 0, 0));
                ColliderOf(p)->setEnabled(false);  // parked pieces are not solid
                p->transform().SetParent(&node->transform());
            }
        }
        loader = loaderObj->AddComponent<ObjectLoader>();
        for (auto [ref, kind] : SampleFields()) {
            GameObject* sample = MakeSample(kind);
            *ref = sample;
        }
    }

    // A piece as the scene has them: tag and mover on the root, the collider on
    // child 0 named for the collision handler; coins carry their model on
    // child 1; effect pieces a particle system on child 2 and a sound on child 3.
    GameObject* MakePiece(const std::string& kind, bool tagged = true) {
        GameObject* p = scene->CreateObject(kind);
        if (tagged) p->AddComponent<NxObject>()->SetNxName(kind);
        AddParts(p, kind);
        if (tagged) p->AddComponent<AutoMoveControl>();
        return p;
    }

    GameObject* MakeSample(const std::string& kind) {
        GameObject* p = scene->CreateObject(kind);
        AddParts(p, kind);
        p->transform().setPosition(kSamplePosition);
        return p;
    }

    static platform::BoxCollider* ColliderOf(GameObject* piece) {
        return piece->transform().GetChild(0)->gameObject().GetComponent<platform::BoxCollider>();
    }
    static std::string KindOf(const GameObject* piece) {
        auto* tag = piece->GetComponent<NxObject>();
        return tag && tag->nxName ? *tag->nxName : std::string("<none>");
    }
    Transform* Node(const std::string& kind) const { return loaderObj->transform().Find(kind); }

    GameObject* MakeContainer(const std::string& name = "Stretch", Vec3 at = Vec3(0)) {
        GameObject* c = scene->CreateObject(name);
        c->transform().setPosition(at);
        return c;
    }

    // Places a handed-out piece in a stretch of the course, as the generators do.
    void MapAt(GameObject* piece, Vec3 at) {
        if (!course) course = MakeContainer("Course");
        piece->transform().setPosition(at);
        piece->transform().SetParent(&course->transform());
    }

    // Frames of 1/60 s adding up to this much game time.
    void StepSeconds(float seconds, float step = 1.0f / 60.0f) {
        int n = int(seconds / step + 0.5f);
        for (int i = 0; i < n; ++i) scene->Step(step);
    }

    GameObject* loaderObj = nullptr;
    ObjectLoader* loader = nullptr;
    GameObject* course = nullptr;

  private:
    static std::shared_ptr<platform::AnimatorController> CoinController() {
        auto c = std::make_shared<platform::AnimatorController>();
        c->AddState("Spin", nullptr, true);
        c->AddState("BeEaten", nullptr);
        return c;
    }

    void AddParts(GameObject* p, const std::string& kind) {
        const bool coin = kind == "Gold";
        GameObject* body = scene->CreateObject(coin ? "gold" : kind == "Spike" ? "wall" : "floor");
        auto* box = body->AddComponent<platform::BoxCollider>();
        box->setIsTrigger(coin);
        body->transform().SetParent(&p->transform(), false);
        if (coin || kind == "JumpParticle") {
            GameObject* model = scene->CreateObject("model");
            if (coin) model->AddComponent<platform::Animator>(CoinController());
            model->transform().SetParent(&p->transform(), false);
        }
        if (kind == "JumpParticle") {
            GameObject* fx = scene->CreateObject("fx");
            auto* ps = fx->AddComponent<platform::ParticleSystem>();
            ps->playOnAwake = false;
            ps->Stop();
            fx->transform().SetParent(&p->transform(), false);
            GameObject* sound = scene->CreateObject("sound");
            sound->AddComponent<platform::AudioSource>();
            sound->transform().SetParent(&p->transform(), false);
        }
    }

    std::vector<std::pair<ObjectLoader::ObjRef*, std::string>> SampleFields() {
        ObjectLoader& l = *loader;
        return {{&l.preGold, "Gold"},
                {&l.preFloor, "Floor"},
                {&l.preFloor2, "Floor2"},
                {&l.preFloor3, "Floor3"},
                {&l.preFloor4, "Floor4"},
                {&l.preFloor5, "Floor5"},
                {&l.preFloor6, "Floor6"},
                {&l.preFloor7, "Floor7"},
                {&l.preFloor8, "Floor8"},
                {&l.preFloor9, "Floor9"},
                {&l.preFloor10, "Floor10"},
                {&l.preFloor11, "Floor11"},
                {&l.preFloor12, "Floor12"},
                {&l.preFloor13, "Floor13"},
                {&l.preFloor25, "Floor25"},
                {&l.preSFloor3, "SFloor3"},
                {&l.preSFloor5, "SFloor5"},
                {&l.preSFloor25, "SFloor25"},
                {&l.preWall1, "Wall1"},
                {&l.preWall2, "Wall2"},
                {&l.preWall3, "Wall3"},
                {&l.preWall4, "Wall4"},
                {&l.preSpike, "Spike"},
                {&l.preTop, "Top"},
                {&l.preWindow, "Window"},
                {&l.preWaterWall4, "WaterFloor4"},
                {&l.preWaterWall5, "WaterFloor5"},
                {&l.preParticle, "JumpParticle"}};
    }
};

}  // namespace course_test

// The pool as the course builder leaves it: a node, a stock and a sample for
// every kind, each piece with the layout, collider names and sizes the pool,
// the coins and the player's collision handler rely on.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "core/GameStatus.h"
#include "course/AutoMoveControl.h"
#include "course/LeftBorder.h"
#include "course/NxObject.h"
#include "course/ObjectLoader.h"
#include "course/RightBorder.h"
#include "persistence/MyConfiguration.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/camera/Camera.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "scene/CourseBuilder.h"
#include "scene/CoursePieces.h"
#include "support/SceneFixture.h"

namespace {

using platform::BoxCollider;
using platform::GameObject;
using platform::Transform;
using platform::Vec3;

struct Extent {
    Vec3 lo{1e9f}, hi{-1e9f};
};

// Where the piece's look reaches, in its own space.
Extent LookOf(const GameObject& piece) {
    Extent e;
    std::vector<platform::MeshRenderer*> looks;
    piece.GetComponentsInChildren(looks, true);
    for (auto* r : looks) {
        const Vec3 off = r->transform().localPosition();
        for (const platform::Voxel& v : r->mesh->voxels()) {
            e.lo = glm::min(e.lo, off + v.center - v.size * 0.5f);
            e.hi = glm::max(e.hi, off + v.center + v.size * 0.5f);
        }
    }
    return e;
}

BoxCollider* ColliderOf(const GameObject& piece) {
    if (piece.transform().childCount() == 0) return nullptr;
    return piece.transform().GetChild(0)->gameObject().GetComponent<BoxCollider>();
}

class CoursePiecesTest : public testing_support::SceneTest {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        course = scene::BuildCourse(*scene);
        loader = ObjectLoader::getInstance();
        ASSERT_NE(loader, nullptr);
    }
    GameObject* course = nullptr;
    ObjectLoader* loader = nullptr;
};

TEST_F(CoursePiecesTest, EveryKindHasANodeAStockAndATaggedSample) {
    Transform& pool = loader->transform();
    EXPECT_EQ(pool.childCount(), int(CoursePieces::Kinds().size())) << "the pool holds nodes only";
    for (const PieceKind& kind : CoursePieces::Kinds()) {
        SCOPED_TRACE(std::string(kind.name));
        Transform* node = pool.Find(kind.name);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->childCount(), kind.stock);
        EXPECT_GE(kind.stock, 1);
        for (Transform* t : node->children()) {
            GameObject& piece = t->gameObject();
            ASSERT_NE(piece.GetComponent<NxObject>(), nullptr);
            EXPECT_EQ(piece.GetComponent<NxObject>()->nxName, std::string(kind.name));
            EXPECT_NE(piece.GetComponent<AutoMoveControl>(), nullptr);
            EXPECT_EQ(t->position(), loader->hidePosition);
            if (BoxCollider* box = ColliderOf(piece)) {
                EXPECT_FALSE(box->enabled()) << "parked pieces are not solid";
            }
        }
        GameObject* sample = (loader->*(kind.sample)).get();
        ASSERT_NE(sample, nullptr);
        EXPECT_EQ(sample->GetComponent<NxObject>()->nxName, std::string(kind.name));
        EXPECT_FALSE(sample->transform().IsChildOf(&pool)) << "a sample is no free piece";
    }
}

// The getters are what the generator calls: each must hand out a stocked piece
// of its own kind, never a copy made for a dry pool.
TEST_F(CoursePiecesTest, EveryGetterHandsOutAStockedPieceOfItsKind) {
    using Getter = std::function<GameObject*()>;
    ObjectLoader& l = *loader;
    const std::vector<std::pair<std::vector<std::string>, Getter>> getters = {
        {{"Floor"}, [&] { return l.getFloor(); }},
        {{"Floor2"}, [&] { return l.getFloor2(); }},
        {{"Floor3"}, [&] { return l.getFloor3(); }},
        {{"Floor4"}, [&] { return l.getFloor4(); }},
        {{"Floor5"}, [&] { return l.getFloor5(); }},
        {{"Floor6"}, [&] { return l.getFloor6(); }},
        {{"Floor7"}, [&] { return l.getFloor7(); }},
        {{"Floor8"}, [&] { return l.getFloor8(); }},
        {{"Floor9"}, [&] { return l.getFloor9(); }},
        {{"Floor10"}, [&] { return l.getFloor10(); }},
        {{"Floor11"}, [&] { return l.getFloor11(); }},
        {{"Floor12"}, [&] { return l.getFloor12(); }},
        {{"Floor13"}, [&] { return l.getFloor13(); }},
        {{"Floor25"}, [&] { return l.getFloor25(); }},
        {{"Wall1", "Wall2", "Wall3", "Wall4"}, [&] { return l.getRandomWall(); }},
        {{"Spike"}, [&] { return l.getSpike(); }},
        {{"Top"}, [&] { return l.getTop(); }},
        {{"Window"}, [&] { return l.getWindow(); }},
        {{"WaterFloor4"}, [&] { return l.GetWaterFloor4(); }},
        {{"WaterFloor5"}, [&] { return l.GetWaterFloor5(); }},
        {{"Gold"}, [&] { return l.GetGold(); }},
        {{"JumpParticle"}, [&] { return l.getJumpParticle(); }},
    };
    GameObject* stretch = scene->CreateObject("Stretch");
    for (const auto& [kinds, get] : getters) {
        SCOPED_TRACE(kinds.front());
        GameObject* piece = get();
        ASSERT_NE(piece, nullptr);
        const std::string kind = *piece->GetComponent<NxObject>()->nxName;
        EXPECT_NE(std::find(kinds.begin(), kinds.end(), kind), kinds.end()) << kind;
        EXPECT_EQ(piece->transform().parent(), loader->transform().Find(kind)) << "a stocked piece";
        piece->transform().SetParent(&stretch->transform());
    }
    EXPECT_TRUE(log->errors().empty()) << log->errors().front();
}

// The collision handler tells pieces apart by the name of the collider's object.
TEST_F(CoursePiecesTest, CollidersAreNamedAndSizedForAFairRun) {
    for (const PieceKind& kind : CoursePieces::Kinds()) {
        SCOPED_TRACE(std::string(kind.name));
        GameObject& piece = *(loader->*(kind.sample));
        if (kind.shape == PieceShape::JumpEffect) {
            ASSERT_EQ(piece.transform().childCount(), 4);
            EXPECT_EQ(ColliderOf(piece), nullptr);
            EXPECT_NE(piece.transform()
                          .GetChild(2)
                          ->gameObject()
                          .GetComponent<platform::ParticleSystem>(),
                      nullptr);
            continue;
        }
        BoxCollider* box = ColliderOf(piece);
        ASSERT_NE(box, nullptr);
        const std::string& name = box->gameObject().name();
        const bool hazard = kind.shape == PieceShape::Spike, coin = kind.shape == PieceShape::Gold;
        // Exactly one family, or the handler would both land on it and die.
        EXPECT_EQ(name.find("floor") != std::string::npos, !hazard && !coin) << name;
        EXPECT_EQ(name.find("wall") != std::string::npos, hazard) << name;
        EXPECT_EQ(name.find("gold") != std::string::npos, coin) << name;
        EXPECT_EQ(box->isTrigger(), coin);
        EXPECT_LT(piece.transform().childCount(), 4)
            << "pieces with 4+ children get effects played";

        // In the piece's own space: the collider's object may stand off the root.
        const Vec3 at = box->transform().localPosition();
        const Vec3 lo = at + box->center() - box->size() * 0.5f,
                   hi = at + box->center() + box->size() * 0.5f;
        const Extent look = LookOf(piece);
        if (hazard) {
            EXPECT_GT(lo.x, look.lo.x);
            EXPECT_LT(hi.x, look.hi.x);
            EXPECT_LT(hi.y, look.hi.y) << "the tip does not kill";
            EXPECT_GE(lo.y, -0.5f - 1e-4f);
        } else if (coin) {
            EXPECT_LT(lo.x, look.lo.x);
            EXPECT_GT(hi.x, look.hi.x);
            EXPECT_LT(lo.y, look.lo.y);
            EXPECT_GT(hi.y, look.hi.y);
        } else {
            // Whole cells from the piece's own cell: x − 0.5 … x + w − 0.5, y − 0.5 … y + h − 0.5.
            const float width = kind.shape == PieceShape::Wall || kind.shape == PieceShape::Top ||
                                        kind.shape == PieceShape::Window
                                    ? 1.0f
                                    : float(kind.cells);
            const float height = kind.shape == PieceShape::Top ? 4.0f : 1.0f;
            EXPECT_FLOAT_EQ(lo.x, -0.5f);
            EXPECT_FLOAT_EQ(hi.x, width - 0.5f);
            EXPECT_FLOAT_EQ(lo.y, -0.5f);
            EXPECT_FLOAT_EQ(hi.y, height - 0.5f);
            // A landing puts the player one row above the collider's object:
            // that must be on the piece's top face, however tall the piece.
            EXPECT_FLOAT_EQ(at.y + 0.5f, hi.y) << "a landing would sink into the piece";
            // The look fills the same cells, so what is seen is what is solid.
            EXPECT_NEAR(look.lo.x, lo.x, 0.02f);
            EXPECT_NEAR(look.hi.x, hi.x, 0.02f);
            EXPECT_NEAR(look.hi.y, hi.y, 0.02f);
        }
    }
}

TEST_F(CoursePiecesTest, ACoinCarriesItsAnimatedModelOnChildOne) {
    GameObject& coin = *loader->preGold;
    ASSERT_EQ(coin.transform().childCount(), 2);
    GameObject& model = coin.transform().GetChild(1)->gameObject();
    auto* animator = model.GetComponent<platform::Animator>();
    ASSERT_NE(animator, nullptr);
    ASSERT_GE(animator->controller()->FindState("BeEaten"), 0);
    EXPECT_NE(model.GetComponent<platform::MeshRenderer>(), nullptr);
    // In view, as a coin is when the runner eats it: parked out of view it poses nothing.
    GameObject* eye = scene->CreateObject("Eye");
    eye->transform().setPosition(coin.transform().position() + Vec3(0, 0, -10));
    eye->AddComponent<platform::Camera>();

    // Eaten, it flies off and vanishes, and is back at full size for its next use.
    animator->Play("BeEaten");
    Frames(18);  // 0.3 s
    EXPECT_GT(model.transform().localPosition().y, 0.5f);
    Frames(9);  // 0.45 s: the pool takes it back at 0.5 s, unseen
    EXPECT_LT(model.transform().localScale().x, 0.05f);
    Frames(30);
    EXPECT_NEAR(model.transform().localScale().x, 1.0f, 1e-3f);
}

}  // namespace

namespace {

class SceneryTest : public testing_support::SceneTest {};

// A run carries the scenery along; the next run starts back at the start and
// must find the hills and clouds there, not where the last run ended.
TEST_F(SceneryTest, TheSceneryKeepsPaceInARunAndComesBackForTheNext) {
    GameObject* course = scene::BuildCourse(*scene);
    GameObject* player = scene->CreateObject("Player");
    scene::LinkCoursePlayer(*course, player->transform());
    Transform& scenery = *course->transform().Find("Scenery");
    Transform& hill = *scenery.Find("hill0");
    GameStatus::currentState = GameState::PLAYING;
    const float hillStart = hill.position().x;
    for (int i = 0; i < 120; ++i) {
        player->transform().Translate({MyConfiguration::PLAYER_X_SPEED / 60.0f, 0, 0});
        Frames(1);
    }
    EXPECT_NEAR(scenery.position().x, player->transform().position().x, 0.5f);
    // Behind the course the hills drift back, slower than the course goes by.
    const float drift = hill.position().x - hillStart - scenery.position().x;
    EXPECT_LT(drift, -4.0f);
    EXPECT_GT(drift, -12.0f);

    GameStatus::currentState = GameState::OVER;
    Frames(5);
    GameStatus::currentState = GameState::MENU;
    player->transform().setPosition({0, 1, 0});
    Frames(1);
    EXPECT_FLOAT_EQ(scenery.position().x, 0.0f);
    EXPECT_NE(LeftBorder::GetInstance(), nullptr);
    EXPECT_LT(LeftBorder::GetInstance()->transform().position().x, 0.0f);
    EXPECT_GT(RightBorder::GetInstance()->transform().position().x, 20.0f);
}

}  // namespace

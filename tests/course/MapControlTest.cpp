#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "MissionFixture.h"
#include "platform/core/Time.h"

namespace course_test {
namespace {

using platform::Random;

class MapControlTest : public MissionTest {
  protected:
    int SlabWidth(const Transform* c) const {
        EXPECT_EQ(c->childCount(), 1) << c->gameObject().name();
        return c->childCount() ? WidthOf(KindOf(&c->GetChild(0)->gameObject())) : 0;
    }
    // The mission index a container was built for, 0 for a floor run.
    static int MissionOf(const Transform* c) {
        const std::string& n = c->gameObject().name();
        return n.rfind("Mission", 0) == 0 ? std::stoi(n.substr(7)) : 0;
    }
    void PlayerAt(float x) { player->transform().setPosition(Vec3(x, 0, 0)); }
    // A container under the map object holding tagged 1-cell slabs at these x.
    Transform* StretchWith(const std::vector<float>& xs) {
        GameObject* c = scene->CreateObject("Stretch");
        c->transform().SetParent(Map());
        for (float x : xs) {
            GameObject* p = MakePiece("Floor");
            p->transform().setPosition(Vec3(x, 0, 0));
            p->transform().SetParent(&c->transform());
        }
        return &c->transform();
    }
};

TEST_F(MapControlTest, InitMapStartsEveryRunOnThe25CellFloor) {
    control->initMap();
    control->addMap(150);
    StepSeconds(2.5f);
    ASSERT_GT(Map()->childCount(), 4);

    control->initMap();
    Frames(1);
    ASSERT_EQ(Map()->childCount(), 1);
    Transform* first = Map()->GetChild(0);
    EXPECT_EQ(first->position(), Vec3(0));
    ASSERT_EQ(first->childCount(), 1);
    EXPECT_EQ(KindOf(&first->GetChild(0)->gameObject()), "Floor25");
    EXPECT_EQ(first->GetChild(0)->position(), Vec3(0));
    EXPECT_EQ(control->saveIndex, 25);
    EXPECT_FALSE(control->nextIsFloor);
    // Everything of the old course is back in the pool (coins are the coin generator's).
    // Copies made when a pool ran dry have joined the stock.
    int copies = 0;
    for (const std::string& e : log->errors()) copies += e.find("预置不足") != std::string::npos;
    EXPECT_EQ(FreePieces(), stock + copies - 1 - points->transform().childCount());
    EXPECT_EQ(UnexpectedErrors(), std::vector<std::string>{});
}

TEST_F(MapControlTest, GrowsOnlyWhileTheFrontierIsLessThan25Ahead) {
    GameStatus::currentState = GameState::PLAYING;
    control->initMap();
    Frames(1);
    PlayerAt(0);
    control->AutoCreateMap();
    EXPECT_EQ(Map()->childCount(), 1) << "25 ahead is enough";
    PlayerAt(0.1f);
    control->AutoCreateMap();
    ASSERT_EQ(Map()->childCount(), 2);
    EXPECT_EQ(MissionOf(Newest()) > 0, true);
    EXPECT_EQ(Newest()->position().x, 25);
    EXPECT_TRUE(control->nextIsFloor);
    EXPECT_GE(control->saveIndex, 25 + 10 + 1);
    // One stretch per call, however far behind the frontier is.
    PlayerAt(500);
    control->AutoCreateMap();
    EXPECT_EQ(Map()->childCount(), 3);
    EXPECT_EQ(Newest()->gameObject().name(), "Road");
}

TEST_F(MapControlTest, EveryFifthFrameOfARunOneStretchUntil25Ahead) {
    control->initMap();
    Frames(1);
    GameStatus::currentState = GameState::PLAYING;
    PlayerAt(300);
    int lastFrontier = control->saveIndex;
    bool lastNextIsFloor = control->nextIsFloor;
    int additions = 0;
    for (int i = 0; i < 200; ++i) {
        Frames(1);
        if (control->saveIndex != lastFrontier) {
            ++additions;
            EXPECT_EQ(platform::Time::frameCount() % 5, 0)
                << "frame " << platform::Time::frameCount();
            EXPECT_LT(float(lastFrontier) - 300.0f, 25.0f) << "grew while 25 ahead";
            EXPECT_NE(control->nextIsFloor, lastNextIsFloor) << "one stretch at a time";
        }
        lastFrontier = control->saveIndex;
        lastNextIsFloor = control->nextIsFloor;
    }
    EXPECT_GT(additions, 6);
    EXPECT_GE(float(control->saveIndex) - 300.0f, 25.0f);

    // Outside a run the course neither grows nor shrinks.
    for (GameState s : {GameState::MENU, GameState::OVER, GameState::PAUSE, GameState::SHOP}) {
        GameStatus::currentState = s;
        const int before = control->saveIndex, free = FreePieces();
        PlayerAt(2000);
        Frames(30);
        EXPECT_EQ(control->saveIndex, before);
        EXPECT_EQ(FreePieces(), free);
    }
}

TEST_F(MapControlTest, FloorRunsAndMissionsAlternateEdgeToEdge) {
    control->initMap();
    for (int i = 0; i < 30; ++i) control->addMap(1);
    StepSeconds(2.5f);
    Frames(1);
    std::vector<Transform*> stretches(Map()->children().begin(), Map()->children().end());
    ASSERT_EQ(stretches.size(), 31u);
    for (size_t i = 0; i < stretches.size(); ++i) {
        SCOPED_TRACE(i);
        Transform* c = stretches[i];
        EXPECT_EQ(MissionOf(c) == 0, i % 2 == 0) << c->gameObject().name();
        const float next =
            i + 1 < stretches.size() ? stretches[i + 1]->position().x : float(control->saveIndex);
        if (i % 2 == 1) {
            // A mission covers its first cell to its last: no piece beyond.
            for (const Placed& p : PiecesOf(c, int(c->position().x)))
                EXPECT_LT(p.x + float(WidthOf(p.kind)), next - c->position().x + 1) << p.kind;
            continue;
        }
        const int width = SlabWidth(c);
        EXPECT_EQ(c->position().x + float(width), next) << "a floor run is followed at once";
        if (i == 0)
            EXPECT_EQ(width, 25);
        else
            EXPECT_TRUE(width >= 11 && width <= 13) << width;
    }
}

TEST_F(MapControlTest, MissionOf29CellsMovesTheFrontierBy30) {
    MapControl::fixedMission = 6;
    control->initMap();
    control->addMap(1);
    EXPECT_EQ(control->saveIndex, 55);
    control->addMap(1);
    EXPECT_EQ(Newest()->position().x, 55);
    const int width = SlabWidth(Newest());
    EXPECT_TRUE(width >= 11 && width <= 13);
    EXPECT_EQ(control->saveIndex, 55 + width);
}

TEST_F(MapControlTest, MissionListsFollowTheScoreAndNeverRepeat) {
    const std::set<int> simple{1, 2, 4, 6, 7, 9, 10, 11, 13, 14};
    const std::set<int> all{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 14};
    struct Case {
        int score;
        const std::set<int>* list;
    };
    for (const Case& k : {Case{0, &simple}, Case{10, &simple}, Case{11, &all}, Case{60, &all}}) {
        SCOPED_TRACE("score " + std::to_string(k.score));
        GameStatus::score = k.score;
        std::set<int> seen;
        int last = control->oldRandomValue;
        for (int i = 0; i < 150; ++i) {
            control->generateMission();
            const int drawn = MissionOf(Newest());
            EXPECT_EQ(drawn, control->oldRandomValue);
            EXPECT_NE(drawn, last) << "the same mission twice in a row";
            last = drawn;
            seen.insert(drawn);
            ClearAll();
        }
        EXPECT_EQ(seen, *k.list);
    }
}

TEST_F(MapControlTest, FixedMissionForcesEverySlot) {
    MapControl::fixedMission = 12;
    control->initMap();
    for (int i = 0; i < 10; ++i) control->addMap(1);
    for (int i = 1; i < Map()->childCount(); i += 2) EXPECT_EQ(MissionOf(Map()->GetChild(i)), 12);
    ClearAll();

    // An index no mission has: an error, nothing built, one empty cell.
    MapControl::fixedMission = 20;
    control->initMap();
    Frames(1);
    control->addMap(1);
    EXPECT_TRUE(log->HasError("检测到未识别参数:20"));
    EXPECT_EQ(control->saveIndex, 26);
    EXPECT_EQ(Map()->childCount(), 1);
    control->addMap(1);
    EXPECT_EQ(Newest()->position().x, 26);
}

TEST_F(MapControlTest, PiecesGoOnceMoreThan35BehindThePlayer) {
    GameStatus::currentState = GameState::PLAYING;
    struct Case {
        float player, piece;
        bool returned;
    };
    const Case cases[] = {{100, 65, false}, {100.01f, 65, true}, {100, 64, true}, {100, 66, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.player) + " " + std::to_string(k.piece));
        Transform* c = StretchWith({k.piece});
        PlayerAt(k.player);
        control->AutoDestoryMap();
        EXPECT_EQ(c->childCount(), k.returned ? 0 : 1);
        platform::Scene::Current()->DestroyImmediate(&c->gameObject());
    }
}

TEST_F(MapControlTest, OldestStretchGivesBackAtMostFiveSlotsACall) {
    GameStatus::currentState = GameState::PLAYING;
    Transform* oldest = StretchWith({0, 1, 2, 3, 4, 5});
    Transform* next = StretchWith({6, 7});
    std::vector<GameObject*> p;
    for (Transform* t : oldest->children()) p.push_back(&t->gameObject());
    auto left = [&] {
        std::vector<GameObject*> v;
        for (Transform* t : oldest->children()) v.push_back(&t->gameObject());
        return v;
    };
    PlayerAt(100);
    const int free = FreePieces();
    // Slots are not shifted after a removal: 0, 2, 4 go first.
    control->AutoDestoryMap();
    EXPECT_EQ(left(), (std::vector<GameObject*>{p[1], p[3], p[5]}));
    control->AutoDestoryMap();
    EXPECT_EQ(left(), (std::vector<GameObject*>{p[3]}));
    control->AutoDestoryMap();
    EXPECT_EQ(left(), std::vector<GameObject*>{});
    EXPECT_EQ(FreePieces(), free + 6);
    EXPECT_EQ(next->childCount(), 2) << "only the oldest stretch is looked at";
    control->AutoDestoryMap();
    GameStatus::currentState = GameState::MENU;  // the frame's own driver step stays out
    Frames(1);
    ASSERT_EQ(Map()->childCount(), 1);
    EXPECT_EQ(Map()->GetChild(0), next);
}

TEST_F(MapControlTest, ClearingReportsAStretchThatKeepsAPiece) {
    Transform* c = StretchWith({3});
    GameObject* stray = MakePiece("Floor", false);  // no kind: the pool destroys it
    stray->transform().SetParent(c);
    control->ClearExistObjects();
    EXPECT_TRUE(log->HasError("[ObjectLoader]无效对象，直接销毁"));
    EXPECT_TRUE(log->HasError("[代码有毒]父对象不为空被删除，请检查逻辑"));
    Frames(1);
    EXPECT_EQ(Map()->childCount(), 0);
    EXPECT_EQ(FreePieces(), stock + 1);
}

// In a run the driver's pieces are put in place over the frames after it
// took them: the stretch comes out as it would have at once (same pieces,
// same cells, same order, same coins), every piece stands before its
// collider turns solid, and a new run's first floor stands at once. Moving
// blocks are placed at once, and the pieces queued before them still come
// first in their stretch.
TEST_F(MapControlTest, PiecesOfARunStandBeforeTheyTurnSolidAsIfBuiltAtOnce) {
    using Piece = std::pair<std::string, Vec3>;  // kind, place
    auto stretch = [&] {
        std::vector<Piece> out;
        for (Transform* t : Newest()->children())
            out.push_back({KindOf(&t->gameObject()), t->position()});
        for (Transform* t : points->transform().children()) out.push_back({"Gold", t->position()});
        return out;
    };
    // No piece held in the pool for its placement may be solid yet.
    auto heldAreOff = [&] {
        for (Transform* node : loaderObj->transform().children())
            for (int i = 0; i < loader->HeldAt(*node); ++i)
                if (ColliderOf(&node->GetChild(i)->gameObject())->enabled()) return false;
        return true;
    };
    // Big ones, and those with moving blocks, placed at once among the queued pieces.
    for (int mission : {8, 6, 9, 7, 11, 13}) {
        SCOPED_TRACE(mission);
        MapControl::fixedMission = mission;
        auto build = [&](bool inRun) {
            GameStatus::currentState = GameState::MENU;
            Random::InitState(40 + uint64_t(mission));
            control->oldRandomValue = 0;  // the mission drawn last decides the draws
            control->initMap();
            EXPECT_EQ(Newest()->childCount(), 1) << "the first floor stands at once";
            points->initAll();
            PlayerAt(0.5f);  // one stretch is added, and no more
            Frames((9 - platform::Time::frameCount() % 5) % 5);  // the next frame grows the course
            if (!inRun) {
                control->addMap(1);
                StepSeconds(2.5f);
                return stretch();
            }
            GameStatus::currentState = GameState::PLAYING;
            size_t most = 0;
            for (int i = 0; i < 150; ++i) {
                Frames(1);
                most = std::max(most, generator->queuedPieces());
                EXPECT_TRUE(heldAreOff()) << "frame " << i;
            }
            EXPECT_EQ(Map()->childCount(), 2);
            EXPECT_GT(most, 0u) << "nothing waited";
            EXPECT_EQ(generator->queuedPieces(), 0u);
            GameStatus::currentState = GameState::MENU;
            return stretch();
        };
        const std::vector<Piece> atOnce = build(false);
        const std::vector<Piece> spread = build(true);
        EXPECT_GT(atOnce.size(), 20u);
        EXPECT_EQ(spread, atOnce);
    }
    EXPECT_EQ(UnexpectedErrors(), std::vector<std::string>{});
}

// A run of twenty seconds at the player's speed: the course is always there
// ahead, stays short behind, and nothing goes wrong on the way.
TEST_F(MapControlTest, LongRunKeepsTheCourseAheadAndShort) {
    Random::InitState(99);
    control->initMap();
    Frames(1);
    GameStatus::currentState = GameState::PLAYING;
    float x = 0;
    int most = 0;
    std::set<int> missionsMet;
    for (int i = 0; i < 1200; ++i) {
        x += 13.2f / 60.0f;
        PlayerAt(x);
        Frames(1);
        EXPECT_GT(float(control->saveIndex) - x, 20.0f) << "frame " << i;
        most = std::max(most, Map()->childCount());
        for (Transform* c : Map()->children())
            if (int m = MissionOf(c)) missionsMet.insert(m);
    }
    EXPECT_LE(most, 8);
    Transform* oldest = Map()->GetChild(0);
    for (Transform* t : oldest->children()) EXPECT_GE(t->position().x, x - 35 - 60);
    const std::set<int> easy(control->simpleMissions.begin(), control->simpleMissions.end());
    EXPECT_GT(missionsMet.size(), 2u);
    for (int m : missionsMet)
        EXPECT_TRUE(easy.count(m)) << m << ": score 0 draws from the easy list";
    EXPECT_EQ(UnexpectedErrors(), std::vector<std::string>{});
}

}  // namespace
}  // namespace course_test

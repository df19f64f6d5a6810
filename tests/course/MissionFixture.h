#pragma once
// A whole course scene: a stocked pool, the coin generator, a player and the
// map object with its generator and driver; helpers that read a stretch back
// as cells of the course grid.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "CourseFixture.h"
#include "core/GameStatus.h"
#include "course/MapControl.h"
#include "course/MapGenerator.h"
#include "course/PointsGenerator.h"
#include "platform/core/Random.h"

namespace course_test {

// A placed piece: its kind (the four wall looks read as "Wall"), its cell as
// an offset from the stretch's first cell, and the object.
struct Placed {
    std::string kind;
    float x, y;
    GameObject* obj;
};

// Cells a piece covers in x, and rows in y (a top stands for four cubes).
inline int WidthOf(const std::string& kind) {
    if (kind == "Floor") return 1;
    if (kind == "WaterFloor5") return 4;
    if (kind.rfind("Floor", 0) == 0) return std::stoi(kind.substr(5));
    return 1;
}
inline int RowsOf(const std::string& kind) {
    return kind == "Top" ? 4 : 1;
}

class MissionTest : public CourseTest {
  protected:
    void SetUp() override {
        CourseTest::SetUp();
        BuildLoader({{"Floor", 60},  {"Floor2", 8},       {"Floor3", 10}, {"Floor4", 6},
                     {"Floor5", 4},  {"Floor6", 4},       {"Floor7", 4},  {"Floor8", 8},
                     {"Floor9", 6},  {"Floor10", 8},      {"Floor11", 4}, {"Floor12", 4},
                     {"Floor13", 4}, {"Floor25", 3},      {"Wall1", 40},  {"Wall2", 40},
                     {"Wall3", 40},  {"Wall4", 40},       {"Spike", 24},  {"Top", 6},
                     {"Window", 30}, {"WaterFloor5", 14}, {"Gold", 100}});
        player = scene->CreateObject("Player");
        // Far from the course, so no moving piece starts and nothing is behind.
        player->transform().setPosition(Vec3(-1000, 0, 0));
        points = scene->CreateObject("Points")->AddComponent<PointsGenerator>();
        points->playerTransform = &player->transform();
        mapObj = scene->CreateObject("Map");
        generator = mapObj->AddComponent<MapGenerator>();
        control = mapObj->AddComponent<MapControl>();
        generator->playerTransform = &player->transform();
        control->playerTransfrom = &player->transform();
        // The driver idles unless a test starts a run.
        GameStatus::currentState = GameState::MENU;
        for (Transform* node : loaderObj->transform().children()) stock += node->childCount();
    }

    Transform* Map() const { return &mapObj->transform(); }
    Transform* Newest() const { return Map()->GetChild(Map()->childCount() - 1); }

    // Builds a mission at startI and lets its deferred steps run out.
    Transform* Build(int index, int startI, int& r) {
        const int before = Map()->childCount();
        coinsBefore = points->transform().childCount();
        r = generator->GenerateMission(index, startI);
        EXPECT_EQ(Map()->childCount(), before + 1);
        Transform* c = Newest();
        EXPECT_EQ(c->position(), Vec3(float(startI), 0, 0));
        // Mission 8's towers take longest: up to 19 steps a tenth apart.
        StepSeconds(2.5f);
        return c;
    }

    // The pieces of a stretch, as offsets from startI, in placement order.
    static std::vector<Placed> PiecesOf(const Transform* c, int startI) {
        std::vector<Placed> out;
        for (Transform* t : c->children()) {
            std::string kind = KindOf(&t->gameObject());
            if (kind.rfind("Wall", 0) == 0) kind = "Wall";
            const Vec3 p = t->position();
            out.push_back({kind, p.x - float(startI), p.y, &t->gameObject()});
        }
        return out;
    }
    static std::vector<Placed> OfKind(const std::vector<Placed>& all, const std::string& kind) {
        std::vector<Placed> out;
        for (const Placed& p : all)
            if (p.kind == kind) out.push_back(p);
        return out;
    }

    // Coins placed since the last Build, as offsets from startI.
    std::vector<Vec3> NewCoins(int startI) const {
        std::vector<Vec3> out;
        const Transform& t = points->transform();
        for (int i = coinsBefore; i < t.childCount(); ++i)
            out.push_back(t.GetChild(i)->position() - Vec3(float(startI), 0, 0));
        return out;
    }

    // Occupied cells of a stretch: (offset, row) → kind. Two pieces on one
    // cell are a fault of the layout.
    static std::map<std::pair<int, float>, std::string> Cells(const std::vector<Placed>& pieces) {
        std::map<std::pair<int, float>, std::string> cells;
        for (const Placed& p : pieces) {
            EXPECT_EQ(p.x, std::round(p.x)) << p.kind << " off the grid";
            for (int dx = 0; dx < WidthOf(p.kind); ++dx)
                for (int dy = 0; dy < RowsOf(p.kind); ++dy) {
                    auto [it, fresh] =
                        cells.emplace(std::pair{int(p.x) + dx, p.y + float(dy)}, p.kind);
                    EXPECT_TRUE(fresh) << p.kind << " on the " << it->second << " at ("
                                       << int(p.x) + dx << ", " << p.y + float(dy) << ")";
                }
        }
        return cells;
    }
    static bool Has(const std::map<std::pair<int, float>, std::string>& cells, int x, float y,
                    const std::string& kind) {
        auto it = cells.find({x, y});
        return it != cells.end() && it->second == kind;
    }
    static bool Empty(const std::map<std::pair<int, float>, std::string>& cells, int x) {
        for (auto& [cell, kind] : cells)
            if (cell.first == x) return false;
        return true;
    }

    // Error lines other than a short pool stock.
    std::vector<std::string> UnexpectedErrors() const {
        std::vector<std::string> out;
        for (const std::string& e : log->errors())
            if (e.find("预置不足") == std::string::npos) out.push_back(e);
        return out;
    }

    // Pieces waiting under the pool nodes.
    int FreePieces() const {
        int n = 0;
        for (Transform* node : loaderObj->transform().children()) n += node->childCount();
        return n;
    }

    // Gives the course and the coins back, as a new run does.
    void ClearAll() {
        control->ClearExistObjects();
        points->initAll();
        Frames(1);
    }

    GameObject* player = nullptr;
    PointsGenerator* points = nullptr;
    GameObject* mapObj = nullptr;
    MapGenerator* generator = nullptr;
    MapControl* control = nullptr;
    int coinsBefore = 0;
    int stock = 0;
};

}  // namespace course_test

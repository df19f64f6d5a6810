/*
 * Checks where a map generator puts its pieces and which kinds it picks. A test asks the generator
 * to fill a container, then reads the container's children back as a list of kinds and world cells
 * and compares it with the expected list, so placement order matters as well as position. The
 * generator and the current container are shared through the fixture, and a test that needs a
 * clean slate swaps in a new container before generating again. Error messages are checked through
 * the log, which is cleared where an earlier message could blur the next check.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "CourseFixture.h"
#include "course/MapGenerator.h"

namespace course_test {
namespace {

// One placed piece: its kind (the four wall looks read as "Wall") and cell.
struct Cell {
    std::string kind;
    float x, y;
    // Floats are compared exactly. That works here because the expected coordinates are whole
    // numbers or halves, which a float holds without rounding.
    friend bool operator==(const Cell&, const Cell&) = default;
    // GoogleTest picks this operator up to print cells readably when a list comparison fails.
    friend std::ostream& operator<<(std::ostream& o, const Cell& c) {
        return o << c.kind << "(" << c.x << ", " << c.y << ")";
    }
};
using Cells = std::vector<Cell>;

class MapGeneratorTest : public CourseTest {
  protected:
    void SetUp() override {
        // This override replaces the base set-up, so it has to call it explicitly, and does so
        // before using the scene.
        CourseTest::SetUp();
        BuildLoader({{"Floor", 2}, {"Wall1", 2}, {"Window", 1}});
        gen = scene->CreateObject("Map")->AddComponent<MapGenerator>();
        box = MakeContainer();
    }

    // What the container holds, in placement order, at world cells.
    Cells Placed() const {
        Cells out;
        for (Transform* t : box->transform().children()) {
            std::string kind = KindOf(&t->gameObject());
            // A match at position 0 means "starts with", so "Wall1" becomes "Wall" while "Window"
            // and "WaterFloor5" stay as they are.
            if (kind.rfind("Wall", 0) == 0) kind = "Wall";
            Vec3 p = t->position();
            // This must stay an EXPECT: a fatal ASSERT returns without a value, which does not
            // compile in a function returning Cells.
            EXPECT_EQ(p.z, 0);
            out.push_back({kind, p.x, p.y});
        }
        return out;
    }
    // Reads box at the time of the call, so once a test reassigns box, later calls target the new
    // container.
    Transform* c() const { return &box->transform(); }

    MapGenerator* gen = nullptr;
    GameObject* box = nullptr;
};

TEST_F(MapGeneratorTest, FloorOfEveryWidthWithASlab) {
    const std::pair<int, const char*> cases[] = {
        {1, "Floor"},    {2, "Floor2"},   {3, "Floor3"},   {4, "Floor4"},   {5, "Floor5"},
        {6, "Floor6"},   {7, "Floor7"},   {8, "Floor8"},   {9, "Floor9"},   {10, "Floor10"},
        {11, "Floor11"}, {12, "Floor12"}, {13, "Floor13"}, {25, "Floor25"},
    };
    for (auto [width, kind] : cases) {
        SCOPED_TRACE(width);
        GameObject* stretch = MakeContainer();
        gen->GenerateFloor(10, 0, width, &stretch->transform());
        // Fatal on purpose, since the next line takes child 0 and needs it to exist.
        ASSERT_EQ(stretch->transform().childCount(), 1);
        GameObject& slab = stretch->transform().GetChild(0)->gameObject();
        EXPECT_EQ(KindOf(&slab), kind);
        // The slab sits at the starting x whatever its width; it is not centred on the stretch.
        EXPECT_EQ(slab.transform().position(), Vec3(10, 0, 0));
    }
    // The log is not cleared inside the loop, so this one check covers all the widths above.
    EXPECT_FALSE(log->HasError("[MapGenerator]"));
}

TEST_F(MapGeneratorTest, FloorWithoutASlabIsLaidCellByCell) {
    gen->GenerateFloor(10, 0, 14, c());
    EXPECT_TRUE(log->HasError("[MapGenerator]需要14长度的地面"));
    Cells want;
    // Fourteen cells starting at 10 end at 10 + 14 - 1 = 23.
    for (int x = 10; x <= 23; ++x) want.push_back({"Floor", float(x), 0});
    EXPECT_EQ(Placed(), want);

    // Zero and negative widths also log the error, but the cell-by-cell fallback then has nothing
    // to lay.
    for (int width : {0, -3}) {
        SCOPED_TRACE(width);
        log->Clear();
        GameObject* stretch = MakeContainer();
        gen->GenerateFloor(0, 0, width, &stretch->transform());
        EXPECT_TRUE(log->HasError("[MapGenerator]需要" + std::to_string(width) + "长度的地面"));
        EXPECT_EQ(stretch->transform().childCount(), 0);
    }
}

TEST_F(MapGeneratorTest, PiecesKeepTheirWorldCellUnderAMovedContainer) {
    box->transform().setPosition(Vec3(40, 0, 0));
    gen->GenerateSpike(43, 1, 1, c());
    Transform& spike = *box->transform().GetChild(0);
    EXPECT_EQ(spike.position(), Vec3(43, 1, 0));
    // The piece is a child of the container, so its local x is 43 - 40 = 3.
    EXPECT_EQ(spike.localPosition(), Vec3(3, 1, 0));
}

TEST_F(MapGeneratorTest, WallsFillColumnByColumnFromTheBottom) {
    gen->GenerateWall(2, 0.5f, 2, 3, c());
    EXPECT_EQ(Placed(), (Cells{{"Wall", 2, 0.5f},
                               {"Wall", 2, 1.5f},
                               {"Wall", 2, 2.5f},
                               {"Wall", 3, 0.5f},
                               {"Wall", 3, 1.5f},
                               {"Wall", 3, 2.5f}}));
    GameObject* empty = MakeContainer();
    // A zero in either dimension gives no pieces at all.
    gen->GenerateWall(0, 0, 0, 4, &empty->transform());
    gen->GenerateWall(0, 0, 4, 0, &empty->transform());
    EXPECT_EQ(empty->transform().childCount(), 0);
}

TEST_F(MapGeneratorTest, OnlyASingleTallColumnGetsATop) {
    struct Case {
        int width, height;
        Cells want;
    };
    // The top goes in at height - 4, above that many wall cells: height 7 gives three walls and a
    // top at y 3, height 5 gives one wall and a top at y 1. Height 4 would leave no wall below,
    // and stays plain wall.
    const Case cases[] = {
        {1, 7, {{"Wall", 5, 0}, {"Wall", 5, 1}, {"Wall", 5, 2}, {"Top", 5, 3}}},
        {1, 5, {{"Wall", 5, 0}, {"Top", 5, 1}}},
        {1, 4, {{"Wall", 5, 0}, {"Wall", 5, 1}, {"Wall", 5, 2}, {"Wall", 5, 3}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.height);
        box = MakeContainer();
        gen->GenerateWallWithTop(5, 0, k.width, k.height, c());
        EXPECT_EQ(Placed(), k.want);
    }
    box = MakeContainer();
    gen->GenerateWallWithTop(5, 0, 2, 7, c());
    Cells all = Placed();
    // Two columns of 7 make 14 plain cells, so a wider wall gets no top even at a height where a
    // single column does.
    EXPECT_EQ(all.size(), 14u);
    for (const Cell& cell : all) EXPECT_EQ(cell.kind, "Wall");
}

TEST_F(MapGeneratorTest, WindowsFillOnlyTheInsideOfAWall) {
    gen->GenerateWallWithWindow(0, 4, 3, 3, c());
    EXPECT_EQ(Placed(), (Cells{{"Wall", 0, 4},
                               {"Wall", 0, 5},
                               {"Wall", 0, 6},
                               {"Wall", 1, 4},
                               {"Window", 1, 5},
                               {"Wall", 1, 6},
                               {"Wall", 2, 4},
                               {"Wall", 2, 5},
                               {"Wall", 2, 6}}));

    struct Case {
        int width, height;
        Cells windows;
    };
    // Windows take the cells off the outer edge: 4x5 has an inside of 2x3, hence six windows. With
    // a width or height of 2, each cell lies on the edge and none is left.
    const Case cases[] = {
        {4,
         5,
         {{"Window", 1, 1},
          {"Window", 1, 2},
          {"Window", 1, 3},
          {"Window", 2, 1},
          {"Window", 2, 2},
          {"Window", 2, 3}}},
        {2, 5, {}},
        {5, 2, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.width << "x" << k.height);
        box = MakeContainer();
        gen->GenerateWallWithWindow(0, 0, k.width, k.height, c());
        Cells placed = Placed(), windows;
        for (const Cell& cell : placed)
            if (cell.kind == "Window") windows.push_back(cell);
        // A window replaces a wall cell instead of being added over it, so the total remains width
        // times height.
        EXPECT_EQ(placed.size(), size_t(k.width * k.height));
        EXPECT_EQ(windows, k.windows);
    }
}

TEST_F(MapGeneratorTest, WaterFloorIsAlwaysTheFourCellSlab) {
    // Width 3 logs the size error yet still places the same slab that width 4 gets below without
    // an error.
    gen->GenerateWaterFloor(0, 4, 3, c());
    EXPECT_TRUE(log->HasError("文件大小不对"));
    EXPECT_EQ(Placed(), (Cells{{"WaterFloor5", 0, 4}}));

    log->Clear();
    box = MakeContainer();
    gen->GenerateWaterFloor(7, 0, 4, c());
    EXPECT_FALSE(log->HasError("文件大小不对"));
    EXPECT_EQ(Placed(), (Cells{{"WaterFloor5", 7, 0}}));
}

TEST_F(MapGeneratorTest, SpikesRunAlongARowAndTopAWall) {
    gen->GenerateSpike(3, 4, 2, c());
    EXPECT_EQ(Placed(), (Cells{{"Spike", 3, 4}, {"Spike", 4, 4}}));

    box = MakeContainer();
    // The spikes come after the whole wall, one per column, at y = 1 + 2 = 3, just above its top
    // row.
    gen->GenerateWallWithSpike(2, 1, 2, 2, c());
    EXPECT_EQ(Placed(), (Cells{{"Wall", 2, 1},
                               {"Wall", 2, 2},
                               {"Wall", 3, 1},
                               {"Wall", 3, 2},
                               {"Spike", 2, 3},
                               {"Spike", 3, 3}}));
}

TEST_F(MapGeneratorTest, BuildingIsAWindowedWallUnderAFloor) {
    // The floor takes the top row of the height: of 4 rows from y 2, the wall fills 2 to 4 and the
    // slab lies at 2 + 4 - 1 = 5. The window follows from the remaining 3x3 wall, whose only inner
    // cell is (1, 3).
    gen->GenerateWallWithFloor(0, 2, 3, 4, c());
    EXPECT_EQ(Placed(), (Cells{{"Wall", 0, 2},
                               {"Wall", 0, 3},
                               {"Wall", 0, 4},
                               {"Wall", 1, 2},
                               {"Window", 1, 3},
                               {"Wall", 1, 4},
                               {"Wall", 2, 2},
                               {"Wall", 2, 3},
                               {"Wall", 2, 4},
                               {"Floor3", 0, 5}}));
}

}  // namespace
}  // namespace course_test

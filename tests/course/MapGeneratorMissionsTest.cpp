/*
 * Builds the missions of the course from fixed random seeds and checks the layout that comes out:
 * which piece stands in which cell and row, where the coins hang and what length is reported.
 * ForSeeds sets the seed, builds a mission at kStart, hands its pieces and coins to the test's
 * lambda as offsets from that start, and clears the course before the next seed. The later tests
 * call the generator directly and step time themselves, since parts of a mission appear a tenth of
 * a second apart. They cover that timing, stopped time, a course cleared while steps are pending,
 * and pieces that move.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "MissionFixture.h"
#include "course/AutoMoveControl.h"
#include "platform/core/Time.h"

namespace course_test {
namespace {

using platform::Random;

// Not zero, so that offsets and world positions cannot be mixed up unnoticed: offset 6 is world x
// 106.
constexpr int kStart = 100;
// Some tests also demand that both variants of a random choice turn up, so this must stay large
// enough for the seeds to reach them.
constexpr int kSeeds = 12;

class MapGeneratorMissionsTest : public MissionTest {
  protected:
    // Builds mission index for each seed and hands the layout to check.
    template <class F>
    void ForSeeds(int index, F&& check, int seeds = kSeeds) {
        for (int seed = 1; seed <= seeds; ++seed) {
            // Names the seed in a failure message, which is all that is needed to build the same
            // layout again.
            SCOPED_TRACE("seed " + std::to_string(seed));
            Random::InitState(uint64_t(seed));
            int r = 0;
            Transform* c = Build(index, kStart, r);
            check(r, PiecesOf(c, kStart), NewCoins(kStart));
            // Takes pieces and coins away, so that the counts made for the next seed start from
            // nothing.
            ClearAll();
        }
    }
    // Pieces whose cell starts at that offset.
    static std::vector<Placed> At(const std::vector<Placed>& all, float x) {
        // Exact comparison is fine because piece cells lie at whole offsets. A wide slab is found
        // only by its first cell: a Floor10 at 1 is not found at 5.
        std::vector<Placed> out;
        for (const Placed& p : all)
            if (p.x == x) out.push_back(p);
        return out;
    }
    // Coins may hang at fractions such as -1.2, which are not exact once the start of 100 is added
    // and taken off again, hence the tolerance. The count is returned rather than a bool, so that
    // expecting 1 also catches two coins in one place.
    static int CoinsAt(const std::vector<Vec3>& coins, float x, float y) {
        return int(std::count_if(coins.begin(), coins.end(), [&](const Vec3& c) {
            return std::abs(c.x - x) < 1e-4f && std::abs(c.y - y) < 1e-4f;
        }));
    }
    // Rows of wall cubes at offset x, bottom to top.
    static std::vector<float> WallRows(const std::vector<Placed>& all, float x) {
        // Only the kind Wall counts, so spikes, windows and tops in the same column are left out.
        // A cube placed twice appears twice and breaks the comparison with Span.
        std::vector<float> rows;
        for (const Placed& p : all)
            if (p.x == x && p.kind == "Wall") rows.push_back(p.y);
        std::sort(rows.begin(), rows.end());
        return rows;
    }
    static std::vector<float> Span(float from, int n) {
        std::vector<float> v;
        // The max keeps a negative n from turning into a huge size; the loop then adds nothing and
        // the result is empty. Span(6, 4) gives 6, 7, 8, 9.
        v.reserve(size_t(std::max(n, 0)));
        for (int i = 0; i < n; ++i) v.push_back(from + float(i));
        return v;
    }
};

TEST_F(MapGeneratorMissionsTest, UnknownIndexBuildsNothingAndTakesOneEmptyCell) {
    // 0 and 16 lie just outside the valid indices 1 to 15.
    for (int index : {0, 16, -3}) {
        SCOPED_TRACE(index);
        // Without this an error left by the index before could be taken for this one's.
        log->Clear();
        EXPECT_EQ(generator->GenerateMission(index, kStart), 0);
        // Long enough for a deferred step to come due, so that a late piece or coin would be seen
        // too.
        StepSeconds(0.5f);
        EXPECT_EQ(Map()->childCount(), 0);
        EXPECT_EQ(points->transform().childCount(), 0);
        EXPECT_TRUE(log->HasError("检测到未识别参数:" + std::to_string(index)));
    }
}

// Every mission, over many draws: the reported length bounds every piece, no
// two pieces share a cell, every cell is on the grid, and no block was asked
// for a shape it has no piece for.
TEST_F(MapGeneratorMissionsTest, EveryMissionFitsItsReportedCells) {
    // minR and maxR bound the returned length over all draws. Mission 2 has four gaps of 5 or 12
    // and returns their sum plus 8, which gives 20 + 8 = 28 up to 48 + 8 = 56.
    struct Case {
        int index, minR, maxR;
    };
    const Case cases[] = {{1, 50, 77},  {2, 28, 56},   {3, 30, 32},  {4, 10, 10},  {5, 31, 47},
                          {6, 29, 29},  {7, 16, 16},   {8, 46, 66},  {9, 54, 104}, {10, 54, 54},
                          {11, 11, 12}, {12, 56, 152}, {13, 37, 37}, {14, 17, 17}, {15, 9, 9}};
    for (const Case& k : cases) {
        SCOPED_TRACE("mission " + std::to_string(k.index));
        ForSeeds(k.index, [&](int r, const std::vector<Placed>& pieces, const std::vector<Vec3>&) {
            EXPECT_GE(r, k.minR);
            EXPECT_LE(r, k.maxR);
            // A failed ASSERT leaves only the lambda, so the remaining seeds and missions are
            // still checked.
            ASSERT_FALSE(pieces.empty());
            for (const Placed& p : pieces) {
                EXPECT_GE(p.x, 0) << p.kind;
                // A piece at x covers the cells up to x + width - 1, and r is the highest offset
                // it may reach. Mission 15 returns 9 for a Floor10 at 0: 0 + 9 = 9.
                EXPECT_LE(p.x + float(WidthOf(p.kind) - 1), float(r)) << p.kind << " at " << p.x;
                EXPECT_EQ(p.obj->transform().position().z, 0);
            }
            Cells(pieces);
            EXPECT_EQ(UnexpectedErrors(), std::vector<std::string>{});
        });
    }
}

TEST_F(MapGeneratorMissionsTest, Mission1PillarsStandAloneWithCoinsInTheOpening) {
    ForSeeds(1, [&](int r, const std::vector<Placed>& pieces, const std::vector<Vec3>& coins) {
        auto cells = Cells(pieces);
        std::vector<float> pillars;
        for (const Placed& p : pieces)
            if (p.kind == "Wall" && p.y == 0) pillars.push_back(p.x);
        // Each pillar is built by its own routine; they need not run in order.
        std::sort(pillars.begin(), pillars.end());
        // Six to eight pillars with floors of 9 or 10 between them give a length of 5 * 10 = 50 up
        // to 7 * 11 = 77, the range in the table of all missions.
        ASSERT_GE(pillars.size(), 6u);
        ASSERT_LE(pillars.size(), 8u);
        EXPECT_EQ(pillars.front(), 0);
        EXPECT_EQ(pillars.back(), float(r));
        EXPECT_EQ(coins.size(), 3 * pillars.size());
        for (size_t k = 0; k < pillars.size(); ++k) {
            const float x = pillars[k];
            if (k > 0) {
                // One is taken off for the cell of the earlier pillar: pillars at 0 and 10 leave
                // the cells 1 to 9, so a Floor9 must start at 1.
                const float floor = x - pillars[k - 1] - 1;
                EXPECT_TRUE(floor == 9 || floor == 10) << floor;
                auto slab = At(pieces, pillars[k - 1] + 1);
                ASSERT_EQ(slab.size(), 1u);
                EXPECT_EQ(slab[0].kind, "Floor" + std::to_string(int(floor)));
            }
            EXPECT_FALSE(Has(cells, int(x), 0, "Floor")) << "floor on a pillar cell";
            // h cubes from the ground, then h more from h + 3.5.
            const std::vector<float> rows = WallRows(pieces, x);
            // The lower and the hanging part have the same number of cubes, so half the rows is
            // the height. With h = 3 the rows are 0, 1, 2 and 6.5, 7.5, 8.5, and the coins hang at
            // 3.8.
            const int h = int(rows.size()) / 2;
            ASSERT_TRUE(h == 3 || h == 5) << rows.size();
            std::vector<float> expected = Span(0, h);
            for (float y : Span(float(h) + 3.5f, h)) expected.push_back(y);
            EXPECT_EQ(rows, expected);
            for (float dx : {-1.2f, 0.0f, 1.2f})
                EXPECT_EQ(CoinsAt(coins, x + dx, float(h) + 0.8f), 1) << x << " " << dx;
        }
    });
}

TEST_F(MapGeneratorMissionsTest, Mission2GapsOf5Or12WithCoinsOverEach) {
    ForSeeds(
        2,
        [&](int r, const std::vector<Placed>& pieces, const std::vector<Vec3>& coins) {
            ASSERT_EQ(pieces.size(), 3u);
            std::vector<float> gaps;
            // First cell after the last slab seen. The gap is measured from here to the next slab,
            // which relies on the pieces coming in order of x.
            float a = 0;
            for (const Placed& p : pieces) {
                EXPECT_EQ(p.kind, "Floor3");
                EXPECT_EQ(p.y, 0);
                gaps.push_back(p.x - a);
                a = p.x + 3;
            }
            // The last gap includes cell r itself, hence the + 1.
            gaps.push_back(float(r) + 1 - a);
            float sum = 0, start = 0;
            ASSERT_EQ(coins.size(), 12u);
            for (float g : gaps) {
                EXPECT_TRUE(g == 5 || g == 12) << g;
                // A 12-cell gap has its coins on its cells 4 to 6, a 5-cell gap at 0.5 to 2.5.
                const float first = g == 12 ? 4.0f : 0.5f;
                for (int j = 0; j < 3; ++j)
                    EXPECT_EQ(CoinsAt(coins, start + first + float(j), 4), 1) << start << " " << g;
                sum += g;
                start += g + 3;
            }
            // Three slabs of 3 cells add 9 to the gaps, and r is the last cell rather than the
            // number of cells, so 9 - 1 = 8 is added.
            EXPECT_EQ(r, int(sum) + 8);
        },
        24);
}

TEST_F(MapGeneratorMissionsTest, Mission3FloatingBlocksOverFloorsBetweenSpikedBlocks) {
    ForSeeds(3, [&](int r, const std::vector<Placed>& pieces, const std::vector<Vec3>& coins) {
        auto cells = Cells(pieces);
        // Spiked blocks: three wide, cubes on rows 0 to 3, spikes on row 4.
        auto spikes = OfKind(pieces, "Spike");
        ASSERT_EQ(spikes.size(), 9u);
        std::set<float> blockStarts;
        for (const Placed& s : spikes) {
            EXPECT_EQ(s.y, 4);
            EXPECT_EQ(WallRows(pieces, s.x), Span(0, 4));
        }
        // A block has three spikes side by side, so every third one in order of x marks its first
        // cell. The last block must end the mission: its first cell plus 2 is r.
        for (size_t i = 0; i < spikes.size(); i += 3) blockStarts.insert(spikes[i].x);
        ASSERT_EQ(blockStarts.size(), 3u);
        EXPECT_EQ(*blockStarts.begin(), 0);
        EXPECT_EQ(*blockStarts.rbegin() + 2, float(r));
        // Right after the first block, always a 4-cell floor.
        auto first = At(pieces, 3);
        ASSERT_EQ(first.size(), 1u);
        EXPECT_EQ(first[0].kind, "Floor4");
        // Two floating 3 × 3 blocks with a window in the middle, lowest row 3 or 4.
        auto windows = OfKind(pieces, "Window");
        ASSERT_EQ(windows.size(), 2u);
        for (const Placed& w : windows) {
            // The window is the middle of the block, so the lowest row is one below it. The loops
            // then check the eight cells around it and leave out the window's own cell.
            const float low = w.y - 1;
            EXPECT_TRUE(low == 3 || low == 4) << low;
            for (int dx = -1; dx <= 1; ++dx)
                for (int dy = -1; dy <= 1; ++dy)
                    if (dx || dy) {
                        EXPECT_TRUE(Has(cells, int(w.x) + dx, w.y + float(dy), "Wall"));
                    }
            // The block starts one cell left of its window, and the floor on the ground must start
            // at that same cell.
            EXPECT_TRUE(Has(cells, int(w.x) - 1, 0, "Floor3")) << "no floor under the block";
        }
        for (const Vec3& c : coins) EXPECT_EQ(c.y, 3);
        EXPECT_TRUE(coins.size() >= 8 && coins.size() <= 10) << coins.size();
    });
}

TEST_F(MapGeneratorMissionsTest, Mission4FloatingSlabThenPillarAtOffset10) {
    ForSeeds(4, [&](int r, const std::vector<Placed>& pieces, const std::vector<Vec3>& coins) {
        EXPECT_EQ(r, 10);
        auto slab = OfKind(pieces, "Floor2");
        ASSERT_EQ(slab.size(), 1u);
        EXPECT_TRUE(slab[0].x == 3 || slab[0].x == 4);
        EXPECT_GE(slab[0].y, 3);
        EXPECT_LE(slab[0].y, 5);
        auto top = OfKind(pieces, "Top");
        ASSERT_EQ(top.size(), 1u);
        EXPECT_EQ(top[0].x, 10);
        // The top piece sits four rows below the height. For a height of 7 it is on row 3 with
        // cubes on rows 0 to 2; together with the slab that makes 3 + 2 = 5 pieces, so nothing is
        // left that could be ground.
        const int tall = int(top[0].y) + 4;
        EXPECT_TRUE(tall == 7 || tall == 8);
        EXPECT_EQ(WallRows(pieces, 10), Span(0, tall - 4));
        EXPECT_EQ(pieces.size(), size_t(tall - 4 + 2)) << "the mission has no ground";
        EXPECT_EQ(CoinsAt(coins, slab[0].x, slab[0].y + 1.5f), 1);
        for (float x : {9.0f, 10.0f, 11.0f}) EXPECT_EQ(CoinsAt(coins, x, float(tall + 2)), 1);
    });
}

TEST_F(MapGeneratorMissionsTest, Mission5BlockWidthFollowsHeightAndOpeningIsFourRows) {
    // Collected over all seeds, since a single layout need not contain both heights.
    std::set<int> heights;
    ForSeeds(5, [&](int r, const std::vector<Placed>& pieces, const std::vector<Vec3>& coins) {
        auto cells = Cells(pieces);
        auto floors = OfKind(pieces, "Floor8");
        ASSERT_EQ(floors.size(), 3u);
        // Blocks: before the first floor, between floors, after the last.
        std::vector<std::pair<float, float>> blocks;  // first cell, width
        // Walks along the three floors; what lies between the end of one and the start of the next
        // is a block, so its width is measured from the floors and not from the block's own
        // pieces.
        float at = 0;
        for (const Placed& f : floors) {
            blocks.push_back({at, f.x - at});
            at = f.x + 8;
        }
        // The cell r belongs to the last block, hence the + 1. Four blocks of 2 to 4 cells and
        // three floors of 8 give r from 8 + 24 - 1 = 31 to 16 + 24 - 1 = 47.
        blocks.push_back({at, float(r) + 1 - at});
        for (const auto& [blockX, w] : blocks) {
            const float x = blockX;  // a lambda may not capture a structured binding (clang)
            auto spike = std::find_if(pieces.begin(), pieces.end(), [&](const Placed& p) {
                return p.kind == "Spike" && p.x == x;
            });
            ASSERT_NE(spike, pieces.end());
            const int h = int(spike->y);
            heights.insert(h);
            // A low block narrow enough to cross under the four-row opening.
            EXPECT_EQ(w, h == 3 ? 4 : 2) << "height " << h;
            for (int j = 0; j < int(w); ++j) {
                EXPECT_TRUE(Has(cells, int(x) + j, float(h), "Spike"));
                // First and last row of the opening. With spikes on row 3, rows 4 and 7 must be
                // free and the hanging block must begin on row 8.
                EXPECT_FALSE(cells.count({int(x) + j, float(h + 1)})) << "opening closed";
                EXPECT_FALSE(cells.count({int(x) + j, float(h + 4)})) << "opening closed";
                EXPECT_TRUE(cells.count({int(x) + j, float(h) + 5})) << "no hanging block";
                EXPECT_EQ(CoinsAt(coins, x + float(j), float(h) + 1.5f), 1);
            }
        }
    });
    EXPECT_EQ(heights, (std::set<int>{3, 4}));
}

TEST_F(MapGeneratorMissionsTest, Mission6PitSpikesOneRowAboveTheLowerRoof) {
    ForSeeds(6, [&](int r, const std::vector<Placed>& pieces, const std::vector<Vec3>& coins) {
        EXPECT_EQ(r, 29);
        auto cells = Cells(pieces);
        // Roofs: 4-cell floors at offsets 1, 9, 17, 25 on row h - 1.
        std::vector<int> h;
        for (float x : {1.0f, 9.0f, 17.0f, 25.0f}) {
            auto roof = At(pieces, x);
            auto it = std::find_if(roof.begin(), roof.end(),
                                   [](const Placed& p) { return p.kind == "Floor4"; });
            ASSERT_NE(it, roof.end()) << x;
            // The roof lies on the top row of its block, so the height is one more than the roof's
            // row.
            h.push_back(int(it->y) + 1);
            EXPECT_TRUE(h.back() >= 3 && h.back() <= 5);
        }
        EXPECT_EQ(WallRows(pieces, 0), Span(0, h[0]));
        EXPECT_TRUE(Has(cells, 0, float(h[0]), "Spike"));
        EXPECT_EQ(WallRows(pieces, 29), Span(0, h[3]));
        EXPECT_TRUE(Has(cells, 29, float(h[3]), "Spike"));
        ASSERT_EQ(coins.size(), 12u);
        for (int k = 0; k < 3; ++k) {
            // The pit between two roofs follows the lower one. Heights 5 and 3 give m = 3: cubes
            // on rows 0 to 2, spikes on row 3 and coins at 5.
            const int m = std::min(h[k], h[k + 1]);
            for (int i = 0; i < 4; ++i) {
                // The pits are the four cells between the roofs: 5 to 8, 13 to 16 and 21 to 24.
                const int x = 5 + 8 * k + i;
                EXPECT_EQ(WallRows(pieces, float(x)), Span(0, m));
                EXPECT_TRUE(Has(cells, x, float(m), "Spike"));
                EXPECT_EQ(CoinsAt(coins, float(x), float(m) + 2), 1);
            }
        }
    });
}

TEST_F(MapGeneratorMissionsTest, Mission7FloorFallsExceptOneStableSlab) {
    std::set<float> stableAt;
    ForSeeds(7, [&](int, const std::vector<Placed>& pieces, const std::vector<Vec3>& coins) {
        EXPECT_EQ(WallRows(pieces, 0), Span(0, 3));
        EXPECT_EQ(WallRows(pieces, 1), Span(0, 3));
        EXPECT_EQ(OfKind(pieces, "Spike").size(), 2u);
        for (float x : {-1.0f, 0.0f, 1.0f}) EXPECT_EQ(CoinsAt(coins, x, 5), 1);
        auto stable = OfKind(pieces, "Floor2");
        ASSERT_EQ(stable.size(), 1u);
        stableAt.insert(stable[0].x);
        EXPECT_TRUE(stable[0].x == 6 || stable[0].x == 7);
        auto falling = OfKind(pieces, "Floor");
        // After the block on cells 0 and 1, the cells 2 to 16 are left. Two of these 15 belong to
        // the stable slab and 13 fall one by one.
        ASSERT_EQ(falling.size(), 13u);
        for (const Placed& p : falling) {
            EXPECT_TRUE(p.x != stable[0].x && p.x != stable[0].x + 1) << p.x;
            auto* m = p.obj->GetComponent<AutoMoveControl>();
            ASSERT_NE(m, nullptr);
            EXPECT_TRUE(m->_isAvailable);
            // The mover's target is a world position while p.x is an offset, so the start is
            // added: the slab at offset 4 falls to x 104.
            EXPECT_EQ(m->_targetPosition, Vec3(float(kStart) + p.x, -10, 0));
            EXPECT_EQ(m->_startOffset, 9);
            EXPECT_EQ(m->_duringTime, 1);
            EXPECT_EQ(m->_velocity, Vec3(0, -10, 0));
            EXPECT_EQ(m->_watchTransform.get(), &player->transform());
        }
        // The stable slab comes from the pool with a mover as well; it stays because that mover
        // was never started.
        EXPECT_EQ(stable[0].obj->GetComponent<AutoMoveControl>()->_isAvailable, false);
    });
    EXPECT_EQ(stableAt, (std::set<float>{6, 7}));
}

TEST_F(MapGeneratorMissionsTest, Mission8TowersAcrossSevenCellPits) {
    ForSeeds(8, [&](int r, const std::vector<Placed>& pieces, const std::vector<Vec3>& coins) {
        // Each step of n adds a pit of 7 and a tower of 3. Three to five steps give r = 46, 56 or
        // 66.
        ASSERT_EQ((r - 16) % 10, 0);
        const int n = (r - 16) / 10;
        EXPECT_TRUE(n >= 3 && n <= 5);
        auto cells = Cells(pieces);
        auto roofs = OfKind(pieces, "Floor3");
        ASSERT_EQ(roofs.size(), size_t(n + 1));
        for (int k = 0; k <= n; ++k) {
            // Towers start after their pit, at 7, 17, 27 and so on. The coin at 10k + 3 hangs over
            // the middle cell of that pit.
            const int t = 10 * k + 7;
            EXPECT_EQ(roofs[k].x, float(t));
            EXPECT_EQ(roofs[k].y, 5);
            for (int dx = 0; dx < 3; ++dx) {
                EXPECT_FALSE(cells.count({t + dx, 6}));
                EXPECT_FALSE(cells.count({t + dx, 7}));
                EXPECT_TRUE(cells.count({t + dx, 8})) << "no block over the tower";
            }
            EXPECT_TRUE(Has(cells, t + 1, 9, "Window"));
            for (int p = 10 * k; p < 10 * k + 7; ++p) EXPECT_TRUE(Empty(cells, p)) << p;
            EXPECT_EQ(CoinsAt(coins, float(10 * k + 3), 3.8f), 1);
        }
        // The last tower ends at 10n + 9, so a closing pit of seven cells runs from there up to
        // and including r.
        for (int p = 10 * n + 10; p <= r; ++p) EXPECT_TRUE(Empty(cells, p)) << p;
        EXPECT_EQ(coins.size(), size_t(n + 1));
    });
}

TEST_F(MapGeneratorMissionsTest, Mission9WaterOnlyOnLowWideSegmentsAndNoCoinsOverTheRunUp) {
    int water = 0, narrow = 0;
    ForSeeds(
        9,
        [&](int, const std::vector<Placed>& pieces, const std::vector<Vec3>& coins) {
            // Larger than any offset, so the first piece replaces it.
            float firstPiece = 1e9f;
            for (const Placed& p : pieces) {
                firstPiece = std::min(firstPiece, p.x);
                if (p.kind == "WaterFloor5") {
                    ++water;
                    EXPECT_TRUE(p.y == 3 || p.y == 4) << "water at row " << p.y;
                }
                if (p.kind == "Floor3") ++narrow;  // a 3-wide segment is always a roof
                if (p.kind.rfind("Floor", 0) == 0) {
                    EXPECT_TRUE(p.kind == "Floor3" || p.kind == "Floor4") << p.kind;
                    EXPECT_TRUE(p.y >= 2 && p.y <= 4) << p.y;
                }
            }
            EXPECT_GE(firstPiece, 6);
            EXPECT_LE(firstPiece, 9);
            for (const Vec3& c : coins) {
                EXPECT_EQ(c.y, 8);
                EXPECT_GT(c.x, firstPiece) << "coin over the first pit";
            }
        },
        20);
    // Shows that the seeds produced water and narrow segments at all; without them the checks
    // inside the loop could pass without testing anything.
    EXPECT_GT(water, 0);
    EXPECT_GT(narrow, 0);
}

TEST_F(MapGeneratorMissionsTest, Mission10ShortPillarsHaveAnOverheadColumn) {
    ForSeeds(10, [&](int r, const std::vector<Placed>& pieces, const std::vector<Vec3>& coins) {
        EXPECT_EQ(r, 54);
        for (int k = 0; k < 5; ++k) {
            // A pillar and its Floor10 take 11 cells, and five of these pairs end at 5 * 11 - 1 =
            // 54.
            const float p = float(11 * k);
            const std::vector<float> rows = WallRows(pieces, p);
            // A tall pillar fills rows 0 to 5. A short one fills 0 to 2 and has a second column on
            // 6 to 9, which leaves rows 3 to 5 open; its coins hang at 4, those of a tall one at
            // 7.
            const bool tall = rows == Span(0, 6);
            std::vector<float> shortRows = Span(0, 3);
            for (float y : Span(6, 4)) shortRows.push_back(y);
            EXPECT_TRUE(tall || rows == shortRows) << "pillar " << k;
            const float h = tall ? 6 : 3;
            for (float dx : {-1.0f, 0.0f, 1.0f}) EXPECT_EQ(CoinsAt(coins, p + dx, h + 1), 1);
            auto floor = At(pieces, p + 1);
            ASSERT_EQ(floor.size(), 1u);
            EXPECT_EQ(floor[0].kind, "Floor10");
        }
    });
}

TEST_F(MapGeneratorMissionsTest, Mission11BridgeRisesFromBelowTheCourse) {
    ForSeeds(11, [&](int r, const std::vector<Placed>& pieces, const std::vector<Vec3>& coins) {
        // The first seven cells are fixed and the bridge takes the rest. With n = 4 its cubes
        // stand at 7 to 11, one more than n, and 11 is also r.
        const int n = r - 7;
        ASSERT_TRUE(n == 4 || n == 5);
        EXPECT_EQ(WallRows(pieces, 0), (std::vector<float>{0, 1, 2, 3}));
        EXPECT_EQ(OfKind(pieces, "Spike").size(), 2u);
        auto slab = OfKind(pieces, "Floor");
        ASSERT_EQ(slab.size(), 1u);
        EXPECT_EQ(slab[0].x, 6);
        int rising = 0;
        for (const Placed& p : pieces) {
            // Bridge cubes are told from the cubes of the first block by their starting row. This
            // works only while the player is too far away to set them off.
            if (p.kind != "Wall" || p.y != -20) continue;
            ++rising;
            EXPECT_TRUE(p.x >= 7 && p.x <= float(7 + n)) << p.x;
            auto* m = p.obj->GetComponent<AutoMoveControl>();
            EXPECT_TRUE(m->_isAvailable);
            EXPECT_EQ(m->_targetPosition, Vec3(float(kStart) + p.x, 5.5f, 0));
            EXPECT_EQ(m->_startOffset, 20);
            EXPECT_EQ(m->_duringTime, 1);
            EXPECT_EQ(m->_velocity, Vec3(0));
        }
        EXPECT_EQ(rising, n + 1);
        ASSERT_EQ(coins.size(), size_t(n));
        for (int k = 0; k < n; ++k) EXPECT_EQ(CoinsAt(coins, float(7 + k), 3), 1);
    });
}

TEST_F(MapGeneratorMissionsTest, Mission12WaterStonesBetweenPits) {
    ForSeeds(12, [&](int r, const std::vector<Placed>& pieces, const std::vector<Vec3>& coins) {
        auto stones = OfKind(pieces, "WaterFloor5");
        // If each piece is a water stone, there can be no floor on the ground.
        ASSERT_EQ(stones.size(), pieces.size()) << "the mission has no ground";
        const int n = int(stones.size());
        EXPECT_TRUE(n >= 5 && n <= 11);
        float at = 0, pits = 0;
        size_t coinCount = 0;
        // Runs one past the last stone, because a pit also follows it and ends at r.
        for (int i = 0; i <= n; ++i) {
            const float end = i < n ? stones[i].x : float(r);
            const float g = end - at;
            EXPECT_TRUE(g >= 6 && g <= 9) << g;
            // A pit of g cells has coins from its second cell to its second last but one: for 6
            // cells at 1, 2, 3 and 4, which is g - 2 coins.
            for (int j = 1; j <= int(g) - 2; ++j) EXPECT_EQ(CoinsAt(coins, at + float(j), 8), 1);
            coinCount += size_t(g) - 2;
            pits += g;
            if (i < n) {
                EXPECT_TRUE(stones[i].y == 4 || stones[i].y == 5);
                at = end + 4;
            }
        }
        EXPECT_EQ(coins.size(), coinCount);
        // Five stones with six pits of 6 give 36 + 20 = 56, eleven stones with twelve pits of 9
        // give 108 + 44 = 152, the limits in the table of all missions.
        EXPECT_EQ(r, int(pits) + 4 * n);
    });
}

TEST_F(MapGeneratorMissionsTest, Mission13ColumnsWithJumpingTops) {
    std::set<float> heights;
    ForSeeds(13, [&](int r, const std::vector<Placed>& pieces, const std::vector<Vec3>& coins) {
        EXPECT_EQ(r, 37);
        // The widths are the cells between neighbouring columns: 9 - 0 - 1 = 8, 19 - 9 - 1 = 9,
        // then 8 and 8.
        const int columns[] = {0, 9, 19, 28, 37};
        const int widths[] = {8, 9, 8, 8};
        for (int k = 0; k < 5; ++k) {
            const float c = float(columns[k]);
            EXPECT_EQ(WallRows(pieces, c), (std::vector<float>{0, 1, 2}));
            for (const Placed& p : At(pieces, c)) {
                auto* m = p.obj->GetComponent<AutoMoveControl>();
                // Only the top cube of a column may have a movement waiting. The two below have
                // movers too, but idle ones.
                EXPECT_EQ(m->_isAvailable, p.y == 2) << "row " << p.y;
                if (p.y != 2) continue;
                heights.insert(m->_targetPosition.y);
                EXPECT_TRUE(m->_targetPosition.y == 3.0f || m->_targetPosition.y == 5.8f);
                EXPECT_EQ(m->_targetPosition.x, float(kStart) + c);
                EXPECT_EQ(m->_startOffset, 15);
                EXPECT_EQ(m->_duringTime, 0.5f);
            }
            // The last column ends the mission, so no floor follows it.
            if (k == 4) break;
            auto floor = At(pieces, c + 1);
            ASSERT_EQ(floor.size(), 1u);
            EXPECT_EQ(floor[0].kind, "Floor" + std::to_string(widths[k]));
        }
        EXPECT_EQ(coins.size(), 18u);
        for (const Vec3& c : coins) EXPECT_TRUE(c.y == 4.0f || c.y == 2.5f);
    });
    // Both jump heights must turn up over the seeds, not necessarily in one layout.
    EXPECT_EQ(heights, (std::set<float>{3.0f, 5.8f}));
}

TEST_F(MapGeneratorMissionsTest, Mission14StaircaseDownToAGate) {
    ForSeeds(14, [&](int r, const std::vector<Placed>& pieces, const std::vector<Vec3>& coins) {
        EXPECT_EQ(r, 17);
        auto cells = Cells(pieces);
        // Steps at 0, 3, 6, 9, 12 with roofs on rows 4 down to 0, a coin over each end.
        for (int k = 0; k < 5; ++k) {
            const int o = 3 * k, roof = 4 - k;
            EXPECT_TRUE(Has(cells, o, float(roof), "Floor3")) << "step " << k;
            // Under each roof the next row is filled; the last step has its roof on row 0 and
            // nothing below it.
            for (int dx = 0; dx < 3; ++dx)
                EXPECT_TRUE(cells.count({o + dx, float(roof - 1)}) || roof == 0);
            EXPECT_EQ(CoinsAt(coins, float(o + 2), float(roof + 1)), 1);
        }
        EXPECT_TRUE(Has(cells, 15, 0, "Floor2"));
        auto top = OfKind(pieces, "Top");
        ASSERT_EQ(top.size(), 1u);
        EXPECT_EQ(top[0].x, 17);
        // The top piece is four rows below the height. For h = 5 there is one cube on row 0, the
        // top on row 1, a hanging column on rows 9 to 13 and coins at 7.
        const int h = int(top[0].y) + 4;
        EXPECT_TRUE(h == 5 || h == 6);
        std::vector<float> rows = Span(0, h - 4);
        for (float y : Span(float(h + 4), 5)) rows.push_back(y);
        EXPECT_EQ(WallRows(pieces, 17), rows);
        for (float x : {16.0f, 17.0f, 18.0f}) EXPECT_EQ(CoinsAt(coins, x, float(h + 2)), 1);
        EXPECT_EQ(coins.size(), 8u);
    });
}

TEST_F(MapGeneratorMissionsTest, Mission15IsATenCellFloor) {
    int r = 0;
    Transform* c = Build(15, kStart, r);
    EXPECT_EQ(r, 9);
    auto pieces = PiecesOf(c, kStart);
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0].kind, "Floor10");
    EXPECT_EQ(pieces[0].x, 0);
    // Taken before clearing, so that the single slab coming back to the pool shows as exactly one
    // more free piece.
    const int freeBefore = FreePieces();
    control->ClearExistObjects();
    Frames(1);
    EXPECT_EQ(Map()->childCount(), 0);
    EXPECT_EQ(FreePieces(), freeBefore + 1);
}

TEST_F(MapGeneratorMissionsTest, FloorRunAndGuideLayout) {
    // A floor run returns its width, whereas the guide below returns a world x, the start plus 56.
    EXPECT_EQ(generator->MissionGenerateFloor(40, 12), 12);
    auto run = PiecesOf(Newest(), 40);
    ASSERT_EQ(run.size(), 1u);
    EXPECT_EQ(run[0].kind, "Floor12");
    EXPECT_EQ(Newest()->position(), Vec3(40, 0, 0));

    EXPECT_EQ(generator->MissionGenerateGuideMission(kStart), kStart + 56);
    auto pieces = PiecesOf(Newest(), kStart);
    auto cells = Cells(pieces);
    for (int x = 0; x <= 55; ++x) {
        // Cell 20 has a column instead of ground, and the cells 36 to 45 are open except for the
        // columns at 39 and 41.
        const bool floor = x <= 19 || (x >= 21 && x <= 35) || x >= 46;
        EXPECT_EQ(Has(cells, x, 0, "Floor"), floor) << x;
    }
    EXPECT_EQ(WallRows(pieces, 20), Span(0, 2));
    EXPECT_EQ(WallRows(pieces, 39), Span(0, 3));
    EXPECT_EQ(WallRows(pieces, 41), Span(0, 5));
    // The ground is made of one-cell floors, 20 + 15 + 10 of them, and the columns add 2, 3 and 5
    // cubes. The total rules out anything extra.
    EXPECT_EQ(pieces.size(), size_t(20 + 15 + 10 + 2 + 3 + 5));
}

// When each part of a mission appears: the deferred steps come a tenth of a
// second apart (mission 5's first within one), mission 9's segments a tenth apart.
TEST_F(MapGeneratorMissionsTest, DeferredStepsBuildInTurn) {
    struct Stage {
        float at;    // seconds after the mission was built
        int pieces;  // in the container by then, -1 for "more than before"
        int coins;
    };
    Random::InitState(3);
    int r = generator->GenerateMission(7, kStart);
    EXPECT_EQ(r, 16);
    Transform* c = Newest();
    // Block 2 × 3 with two spikes, then three coins, then 13 falling slabs and the stable one.
    const Stage seven[] = {{0, 0, 0}, {0.05f, 0, 0}, {0.15f, 8, 0}, {0.25f, 8, 3}, {0.35f, 22, 3}};
    // Stage times count from the build, so each round steps only the difference to the stage
    // before. They lie halfway between the tenths, where rounding of the frame time cannot decide
    // whether a step has run.
    float t = 0;
    for (const Stage& s : seven) {
        StepSeconds(s.at - t);
        t = s.at;
        SCOPED_TRACE(s.at);
        EXPECT_EQ(c->childCount(), s.pieces);
        EXPECT_EQ(points->transform().childCount(), s.coins);
    }
    ClearAll();

    // Mission 14: the 2-cell floor at once, steps and gate a tenth later.
    generator->GenerateMission(14, kStart);
    c = Newest();
    EXPECT_EQ(c->childCount(), 1);
    StepSeconds(0.05f);
    EXPECT_EQ(c->childCount(), 1);
    StepSeconds(0.1f);
    EXPECT_GT(c->childCount(), 20);
    EXPECT_EQ(points->transform().childCount(), 8);
    ClearAll();

    // Mission 1: floors at once, pillars, coins and hanging columns a tenth apart.
    generator->GenerateMission(1, kStart);
    c = Newest();
    const int floors = c->childCount();
    EXPECT_TRUE(floors >= 5 && floors <= 7);
    for (int i = 0; i < floors; ++i)
        EXPECT_EQ(KindOf(&c->GetChild(i)->gameObject()).rfind("Floor", 0), 0u);
    StepSeconds(0.15f);
    const int withPillars = c->childCount();
    // There is one pillar more than there are floors, and a pillar has at least 3 cubes: five
    // floors mean at least 5 + 18 = 23 pieces.
    EXPECT_GE(withPillars, floors + 3 * (floors + 1));
    EXPECT_EQ(points->transform().childCount(), 0);
    StepSeconds(0.1f);
    EXPECT_EQ(points->transform().childCount(), 3 * (floors + 1));
    EXPECT_EQ(c->childCount(), withPillars);
    StepSeconds(0.1f);
    // Each hanging column has as many cubes as its pillar, so the number of pillar cubes doubles:
    // 5 floors and 18 cubes become 5 + 36 = 41.
    EXPECT_EQ(c->childCount(), floors + 2 * (withPillars - floors));
    ClearAll();

    // Mission 9: segment i (a roof or water floor) comes up about i tenths after the first.
    generator->GenerateMission(9, kStart);
    c = Newest();
    StepSeconds(0.05f);
    EXPECT_EQ(c->childCount(), 0);
    std::vector<int> counts;
    for (int i = 0; i < 9; ++i) {
        StepSeconds(0.1f);
        counts.push_back(c->childCount());
    }
    EXPECT_GT(counts[0], 0);
    // The number of segments is random and may run out before the ninth tenth, so a count may stay
    // equal but never fall. The comparison of the second and sixth counts shows that the segments
    // did not all come at once.
    for (size_t i = 1; i < counts.size(); ++i) EXPECT_GE(counts[i], counts[i - 1]);
    EXPECT_LT(counts[1], counts[5]);
}

TEST_F(MapGeneratorMissionsTest, DeferredStepsStandStillWhileTimeIsStopped) {
    generator->GenerateMission(6, kStart);
    Transform* c = Newest();
    platform::Time::setTimeScale(0);
    // A whole second of frames passes, far more than the first tenth, yet no game time does.
    Frames(60);
    EXPECT_EQ(c->childCount(), 0);
    platform::Time::setTimeScale(1);
    // The pending steps must not be lost by the stop: they go on from where they stood and the
    // mission is completed.
    StepSeconds(1.5f);
    EXPECT_GT(c->childCount(), 30);
    EXPECT_EQ(points->transform().childCount(), 12);
}

// Clears the course in the step after all movement of the frame in which a
// deferred step comes due, so the step finds its container on its way out.
class ClearWhenDue : public platform::Behaviour<ClearWhenDue> {
  public:
    MapControl* control = nullptr;
    // Game time, compared with the time of the current frame, from which the clearing may happen.
    double due = 0;
    bool done = false;
    void LateUpdate() override {
        // Clears once only, in the first frame that reaches the due time; later frames leave the
        // course alone.
        if (done || platform::Time::timeAsDouble() < due) return;
        done = true;
        control->ClearExistObjects();
    }
};

TEST_F(MapGeneratorMissionsTest, ClearedCourseGetsNothingMoreFromPendingSteps) {
    for (int index : {1, 3, 5, 6, 7, 8, 9, 14}) {
        SCOPED_TRACE(index);
        // Cleared before the first step comes due.
        generator->GenerateMission(index, kStart);
        control->ClearExistObjects();
        StepSeconds(1.5f);
        EXPECT_EQ(Map()->childCount(), 0);
        // Clearing the course gives back the pieces but not the coins, so any coins already made
        // are still missing from the pool until initAll takes them back.
        EXPECT_EQ(FreePieces(), stock - points->transform().childCount());
        points->initAll();

        // Cleared in the very frame the first step comes due.
        auto* clearer = scene->CreateObject("Clearer")->AddComponent<ClearWhenDue>();
        clearer->control = control;
        // Taken in the same frame as the mission is built, so both waits start at the same moment
        // and run out in the same frame.
        clearer->due = platform::Time::timeAsDouble() + double(MapGenerator::kStepWait);
        generator->GenerateMission(index, kStart);
        StepSeconds(1.5f);
        EXPECT_TRUE(clearer->done);
        EXPECT_EQ(Map()->childCount(), 0);
        points->initAll();
        // The coins are back by now, so the pool must be complete again. A piece taken by a step
        // whose container was going away would be missing here.
        EXPECT_EQ(FreePieces(), stock) << "pieces lost with a cleared container";
        // The next index makes its own clearer with a new due time.
        platform::Destroy(&clearer->gameObject());
    }
    EXPECT_EQ(UnexpectedErrors(), std::vector<std::string>{});
}

// The moving pieces really go once the player comes near.
TEST_F(MapGeneratorMissionsTest, MovingPiecesReachTheirTargets) {
    int r = 0;
    Transform* c = Build(11, kStart, r);
    // The bridge cubes are at most 12 away from here, within their start distance of 20, so all of
    // them set off; 1.2 s covers their movement of 1 s.
    player->transform().setPosition(Vec3(kStart, 0, 0));
    StepSeconds(1.2f);
    int up = 0;
    for (const Placed& p : PiecesOf(c, kStart))
        if (p.kind == "Wall" && p.x >= 7) {
            EXPECT_FLOAT_EQ(p.y, 5.5f);
            ++up;
        }
    // The bridge fills the offsets 7 to r, which is r - 6 cubes: 5 for r = 11.
    EXPECT_EQ(up, r - 6);
    ClearAll();

    // The player still stands at the start from the bridge part. Moved away before building, it
    // cannot set off the slabs too early.
    player->transform().setPosition(Vec3(-1000, 0, 0));
    c = Build(7, kStart, r);
    player->transform().setPosition(Vec3(kStart - 2, 0, 0));
    StepSeconds(1.2f);
    int fallen = 0, waiting = 0;
    for (const Placed& p : PiecesOf(c, kStart)) {
        if (p.kind != "Floor") continue;
        // Slabs within 9 of the player have fallen; the far ones still wait.
        if (p.x + 2 <= 9) {
            EXPECT_FLOAT_EQ(p.y, -10) << p.x;
            ++fallen;
        } else {
            EXPECT_EQ(p.y, 0) << p.x;
            ++waiting;
        }
    }
    // With the player 2 before the start, the slabs up to offset 7 are near enough and those from
    // 8 on are not. Both groups must exist, or half of the checks above would prove nothing.
    EXPECT_GT(fallen, 0);
    EXPECT_GT(waiting, 0);
}

}  // namespace
}  // namespace course_test

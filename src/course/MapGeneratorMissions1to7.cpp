// Missions 1 to 7: pillars, pits, spiked blocks, a floating slab, hanging
// window blocks, buildings over spike pits and a collapsing floor.
#include <algorithm>
#include <array>
#include <cstdint>

#include "capture/NxUtils.h"
#include "course/AutoMoveControl.h"
#include "course/MapGenerator.h"
#include "course/ObjectLoader.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"

using platform::GameObject;
using platform::Random;
using platform::Routine;
using platform::Transform;
using platform::Vec3;
using platform::WaitForSeconds;

// Mission 1: pillars with hanging columns, 9- or 10-cell floors between them.
std::int32_t MapGenerator::MissionGenerateWall1(std::int32_t startI) {
    // Range leaves out its upper end for whole numbers, so these pairs give pillar heights of
    // exactly 3 or 5.
    static constexpr std::int32_t kHeights[2][2] = {{3, 4}, {5, 6}};
    Transform* c = NewContainer("Mission1", startI);
    const std::int32_t count = Random::Range(5, 8);
    std::array<std::int32_t, 7> widths{};
    std::array<std::int32_t, 8> pillars{};
    // All offsets are fixed here first, because the pillar routines build later. Each step is one
    // pillar cell plus its floor: widths 9 and 10 put pillars at 0, 10 and 21. Count is at most 7,
    // which just fills both arrays.
    for (std::int32_t k = 0; k < count; ++k) {
        widths[k] = Random::Range(9, 11);
        pillars[k + 1] = pillars[k] + 1 + widths[k];
    }
    // There is one pillar more than there are floors, so the stretch ends on a pillar and its
    // offset is the result.
    for (std::int32_t k = 0; k <= count; ++k) {
        const auto& pair = kHeights[Random::Range(0, 2)];
        StartCoroutine(HelperFuncMission1(pair[0], pair[1], 3.5f, startI + pillars[k], c));
    }
    for (std::int32_t k = 0; k < count; ++k)
        GenerateFloor(startI + pillars[k] + 1, 0, widths[k], c);
    return pillars[count];
}

// Raises one pillar in three timed steps: column, coins, hanging column. Here startI is already
// the pillar's own x, while helpers with a tempIndex add that offset themselves.
Routine MapGenerator::HelperFuncMission1(std::int32_t min, std::int32_t max, float empty,
                                         std::int32_t startI, ParentRef parent) {
    Transform* c = nullptr;
    co_await WaitForSeconds{kStepWait};
    // The container may vanish during a wait, so it is fetched again afterwards and null ends the
    // routine. A pointer kept across the wait could dangle.
    if (!(c = Live(parent))) co_return;
    const std::int32_t h = Random::Range(min, max);
    GenerateWall(startI, 0, 1, h, c);
    co_await WaitForSeconds{kStepWait};
    // Coins do not go under the container, but none may appear once the course has been cleared.
    if (!Live(parent)) co_return;
    const float x = float(startI), y = float(h) + 0.8f;
    Coin(x - 1.2f, y);
    Coin(x, y);
    Coin(x + 1.2f, y);
    co_await WaitForSeconds{kStepWait};
    if (!(c = Live(parent))) co_return;
    // With h = 3 and empty = 3.5, the lower column stands on the ground, the coins hang at 3.8 and
    // this column starts at 6.5.
    GenerateWall(startI, float(h) + empty, 1, h, c);
    co_await WaitForSeconds{kStepWait};
}

// Mission 2: four pits of 5 or 12 cells with 3-cell platforms between them.
std::int32_t MapGenerator::MissionGenerateWall2(std::int32_t startI) {
    static constexpr std::int32_t kGaps[2] = {12, 5};
    Transform* c = NewContainer("Mission2", startI);
    std::int32_t a = 0;
    for (std::int32_t k = 0; k < 4; ++k) {
        const std::int32_t gap = kGaps[Random::Range(0, 2)];
        // Half cells are kept: a 5-cell pit at offset 0 has its middle at 2.5 and coins at 0.5,
        // 1.5 and 2.5, while a 12-cell pit has them at 4, 5 and 6.
        const float mid = float(startI + a) + float(gap) / 2.0f;
        Coin(mid - 2, 4);
        Coin(mid - 1, 4);
        Coin(mid, 4);
        a += gap;
        // The fourth pit gets no platform, so a - 1 is that pit's last cell. Four 5-cell pits give
        // 20 + 9 - 1 = 28.
        if (k < 3) {
            GenerateFloor(startI + a, 0, 3, c);
            a += 3;
        }
    }
    return a - 1;
}

// Mission 3: three spiked blocks; between them floors with a floating window block.
std::int32_t MapGenerator::MissionGenerateWall3(std::int32_t startI) {
    Transform* c = NewContainer("Mission3", startI);
    std::int32_t s = 0;
    GenerateWallWithSpike(startI + s, 0, 3, 4, c);
    s += 3;
    for (int interlude = 0; interlude < 2; ++interlude) {
        // This is always 4, as the upper end is left out. The two coins of the first helper
        // therefore sit over the middle cells.
        const std::int32_t l1 = Random::Range(4, 5);
        // The helpers take s by value, so it can move on at once although they build only after
        // their wait.
        StartCoroutine(HelperFuncMission3_1(startI, s, l1, c));
        s += l1;
        StartCoroutine(HelperFuncMission3_2(startI, s, 4.0f, 3, c));
        s += 3;
        const std::int32_t l2 = Random::Range(4, 6);
        StartCoroutine(HelperFuncMission3_3(startI, s, l2, c));
        s += l2;
        GenerateWallWithSpike(startI + s, 0, 3, 4, c);
        s += 3;
    }
    // s stands one past the last block. With l2 = 4 both times it is 3 + 2 * (4 + 3 + 4 + 3) = 31,
    // and 30 is returned.
    return s - 1;
}

Routine MapGenerator::HelperFuncMission3_1(std::int32_t startI, std::int32_t tempIndex,
                                           std::int32_t tempLength1, ParentRef tempParent) {
    co_await WaitForSeconds{kStepWait};
    Transform* c = Live(tempParent);
    if (!c) co_return;
    const std::int32_t x = startI + tempIndex;
    GenerateFloor(x, 0, tempLength1, c);
    Coin(float(x + 1), 3);
    Coin(float(x + 2), 3);
}

Routine MapGenerator::HelperFuncMission3_2(std::int32_t startI, std::int32_t tempIndex,
                                           float fixedheight, std::int32_t fixedFloatWidth,
                                           ParentRef tempParent) {
    co_await WaitForSeconds{kStepWait};
    Transform* c = Live(tempParent);
    if (!c) co_return;
    const std::int32_t x = startI + tempIndex;
    // f is -1 or 0, so with fixedheight 4 the block floats at row 3 or 4 above its floor.
    const std::int32_t f = Random::Range(-1, 1);
    GenerateWallWithWindow(x, fixedheight + float(f), fixedFloatWidth, 3, c);
    GenerateFloor(x, 0, fixedFloatWidth, c);
}

Routine MapGenerator::HelperFuncMission3_3(std::int32_t startI, std::int32_t tempIndex,
                                           std::int32_t tempLength2, ParentRef tempParent) {
    co_await WaitForSeconds{kStepWait};
    Transform* c = Live(tempParent);
    if (!c) co_return;
    const std::int32_t x = startI + tempIndex;
    GenerateFloor(x, 0, tempLength2, c);
    // The first and last cells stay free of coins: a length of 5 gets them on cells 1 to 3.
    for (std::int32_t j = 1; j <= tempLength2 - 2; ++j) Coin(float(x + j), 3);
}

// Mission 4: no ground; a floating slab, then a tall pillar with its top.
std::int32_t MapGenerator::MissionGenerateWall4(std::int32_t startI) {
    static constexpr float kPillarCoins[3][2] = {{-1, 2}, {0, 2}, {1, 2}};
    Transform* c = NewContainer("Mission4", startI);
    const std::int32_t a = Random::Range(2, 4);
    const float h = Random::Range(3.0f, 5.0f);
    // b is always 10. With a = 2 the slab covers cells 3 and 4, which leaves cells 5 to 9 open
    // before the pillar.
    const std::int32_t b = Random::Range(9, 10) + 1;
    const std::int32_t tall = Random::Range(7, 9);
    GenerateFloor(startI + a + 1, h, 2, c);
    Coin(float(startI + a + 1), h + 1.5f);
    GenerateWallWithTop(startI + b, 0, 1, tall, c);
    for (const auto& o : kPillarCoins) Coin(float(startI + b) + o[0], float(tall) + o[1]);
    return b;
}

// Mission 5: four spiked blocks under hanging window blocks, 8-cell floors between.
std::int32_t MapGenerator::MissionGenerateWall5(std::int32_t startI) {
    Transform* c = NewContainer("Mission5", startI);
    std::int32_t t = 0;
    for (int block = 0; block < 4; ++block) {
        const std::int32_t h = Random::Range(3, 5);
        // A low block is 4 wide, not 6: under a four-row opening a jump stays
        // above the spikes and below the hanging block for little more than
        // five cells, so a wider block left no way through.
        const std::int32_t w = h == 3 ? 4 : 2;
        StartCoroutine(HelperFuncMission5(startI, t, h, w, c));
        t += w;
        if (block < 3) {
            // Floors are built at once and blocks a moment later, but both take their place from
            // t, so they still meet without a gap.
            GenerateFloor(startI + t, 0, 8, c);
            t += 8;
        }
    }
    // Four widths of 2 or 4 plus three floors of 8 give a result between 31 and 39.
    return t - 1;
}

Routine MapGenerator::HelperFuncMission5(std::int32_t startI, std::int32_t tempIndex,
                                         std::int32_t tempHeight, std::int32_t tempWidth,
                                         ParentRef tempParent) {
    const std::int32_t x = startI + tempIndex, h = tempHeight, w = tempWidth;
    Transform* c = nullptr;
    // Blocks come up at slightly different moments.
    co_await WaitForSeconds{Random::Range(0.01f, 0.1f)};
    if (!(c = Live(tempParent))) co_return;
    GenerateWallWithSpike(x, 0, w, h, c);
    co_await WaitForSeconds{kStepWait};
    if (!Live(tempParent)) co_return;
    for (std::int32_t j = 0; j < w; ++j) Coin(float(x + j), float(h) + _5_goldHeight);
    const std::int32_t h2 = Random::Range(3, 5);
    co_await WaitForSeconds{kStepWait};
    if (!(c = Live(tempParent))) co_return;
    // With h = 3 the spikes are on row 3, the coins at 4.5 and this block starts at row 8, leaving
    // rows 4 to 7 open.
    GenerateWallWithWindow(x, float(h) + _5_emptyHeight, w, h2, c);
    co_await WaitForSeconds{kStepWait};
}

// Mission 6: four buildings of 3 to 5 rows with spiked pits between them.
std::int32_t MapGenerator::MissionGenerateWall6(std::int32_t startI) {
    Transform* c = NewContainer("Mission6", startI);
    StartCoroutine(HelperFuncMission6(startI, 0, c));
    // Must agree with the helper's layout: one edge cell, four buildings and three pits of 4 fill
    // cells 0 to 28, and the closing spiked column stands on 29.
    return 29;
}

Routine MapGenerator::HelperFuncMission6(std::int32_t startI, std::int32_t tempIndex,
                                         ParentRef tempParent) {
    constexpr std::int32_t kWidth = 4;
    std::array<std::int32_t, 4> h{};
    for (auto& v : h) v = Random::Range(3, 6);
    const std::int32_t x = startI + tempIndex;
    Transform* c = nullptr;

    co_await WaitForSeconds{kStepWait};
    if (!(c = Live(tempParent))) co_return;
    GenerateWallWithSpike(x, 0, 1, h[0], c);
    for (std::size_t b = 0; b < h.size(); ++b) {
        // A building and its pit take 8 cells, so buildings start at offsets 1, 9, 17 and 25 and
        // pits at 5, 13 and 21.
        const std::int32_t o = x + 1 + 2 * kWidth * std::int32_t(b);
        co_await WaitForSeconds{kStepWait};
        if (!(c = Live(tempParent))) co_return;
        GenerateWallWithFloor(o, 0, kWidth, h[b], c);
        // The last building has no pit after it, and going on would read h past its end.
        if (b + 1 == h.size()) break;
        // The pit's spikes sit one row above the lower of its two roofs.
        const std::int32_t m = std::min(h[b], h[b + 1]);
        co_await WaitForSeconds{kStepWait};
        if (!(c = Live(tempParent))) co_return;
        GenerateWallWithSpike(o + kWidth, 0, kWidth, m, c);
        co_await WaitForSeconds{kStepWait};
        if (!Live(tempParent)) co_return;
        for (std::int32_t i = 0; i < kWidth; ++i)
            Coin(float(o + kWidth + i), float(m) + _6_goldHeight);
    }
    co_await WaitForSeconds{kStepWait};
    if (!(c = Live(tempParent))) co_return;
    GenerateWallWithSpike(x + 29, 0, 1, h[3], c);
    co_await WaitForSeconds{kStepWait};
}

// Mission 7: a spiked block, then a floor that drops away under the player
// except for one stable 2-cell slab.
std::int32_t MapGenerator::MissionGenerateWall7(std::int32_t startI) {
    Transform* c = NewContainer("Mission7", startI);
    StartCoroutine(HelperFuncMission7(startI, c));
    // Two block cells and 15 floor cells end at offset 16, so this constant and the loop bound in
    // the helper must change together.
    return minimumWidth7;
}

Routine MapGenerator::HelperFuncMission7(std::int32_t startI, ParentRef tempParent) {
    constexpr float kGoldHeight = 2.0f;
    constexpr std::int32_t kBlockWidth = 2;
    Transform* c = nullptr;

    co_await WaitForSeconds{kStepWait};
    if (!(c = Live(tempParent))) co_return;
    const std::int32_t h = Random::Range(3, 4);
    GenerateWallWithSpike(startI, 0, kBlockWidth, h, c);
    co_await WaitForSeconds{kStepWait};
    if (!Live(tempParent)) co_return;
    // h is always 3 here, so the coins hang at row 5, the first of them one cell before the block.
    for (std::int32_t i = -1; i <= 1; ++i) Coin(float(startI + i), kGoldHeight + float(h));
    co_await WaitForSeconds{kStepWait};
    if (!(c = Live(tempParent))) co_return;
    std::array<std::int32_t, 1> stable{};
    NxUtils::GetRandoms(stable, 4, 6);
    for (std::int32_t i = 0; i < 15; ++i) {
        const std::int32_t x = startI + i + 2;
        // The stable slab covers two cells, so the extra step skips the second one. An index of 4
        // fills offsets 6 and 7, and the next falling slab stands at 8.
        if (i == stable[0]) {
            GenerateFloor(x, 0, 2, c);
            ++i;
            continue;
        }
        GameObject* slab = Loader().getFloor();
        PlacePieceNow(slab, float(x), 0, c);
        auto* mover = slab->GetComponent<AutoMoveControl>();
        // The loader adds a mover only to pieces it copies, so one already in the pool may still
        // lack it.
        if (!mover) mover = slab->AddComponent<AutoMoveControl>();
        // Each slab drops straight down from row 0 to -10 once the player is within startOffset7
        // of it.
        mover->Init(Vec3(float(x), -10, 0), playerTransform.get(), float(startOffset7), 1.0f, true);
    }
    co_await WaitForSeconds{kStepWait};
}

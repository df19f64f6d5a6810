// Missions 8 to 14: towers across pits, roofs and water floors over pits,
// pillars, a rising bridge, water stepping stones, columns with jumping tops
// and a staircase down to a gate. (Mission 15, the plain floor, is with the
// dispatch.)
#include <array>
#include <cstdint>

#include "course/MapGenerator.h"
#include "course/ObjectLoader.h"
#include "platform/core/Random.h"

using platform::Random;
using platform::Routine;
using platform::Transform;
using platform::Vec3;
using platform::WaitForSeconds;

// Mission 8: N + 1 pits of 7 cells, each followed by a 3-wide tower with a
// window block hanging over it; a last 7-cell pit after the last tower.
std::int32_t MapGenerator::MissionGenerateWall8(std::int32_t startI) {
    Transform* c = NewContainer("Mission8", startI);
    const std::int32_t n = Random::Range(3, 6);
    StartCoroutine(HelperFuncMission8(startI, n, c));
    return 10 * n + 16;
}

Routine MapGenerator::HelperFuncMission8(std::int32_t startI, std::int32_t tempNum,
                                         ParentRef tempParent) {
    constexpr std::int32_t kPit = 7, kTower = 3;
    // Over the middle of the coming pit.
    constexpr float kCoinOffset = kPit * 0.5f - 0.5f;
    std::int32_t t = 0;
    Transform* c = nullptr;

    co_await WaitForSeconds{kStepWait};
    if (!Live(tempParent)) co_return;
    Coin(float(startI + t) + kCoinOffset, 3.8f);
    for (std::int32_t i = 0;;) {
        co_await WaitForSeconds{kStepWait};
        if (!(c = Live(tempParent))) co_return;
        t += kPit;
        GenerateWallWithFloor(startI + t, 0, kTower, 6, c);
        co_await WaitForSeconds{kStepWait};
        if (!(c = Live(tempParent))) co_return;
        GenerateWallWithWindow(startI + t, 6 + _8_emptyHeight, kTower, 3, c);
        co_await WaitForSeconds{kStepWait};
        if (!Live(tempParent)) co_return;
        t += kTower;
        if (++i > tempNum) co_return;
        Coin(float(startI + t) + kCoinOffset, 3.8f);
    }
}

// Mission 9: pits, each followed by a roof or, now and then, a floating water floor.
std::int32_t MapGenerator::MissionGenerateWall9(std::int32_t startI) {
    Transform* c = NewContainer("Mission9", startI);
    const std::int32_t n = Random::Range(5, 8);
    std::int32_t t = 0;
    for (std::int32_t i = 0; i <= n; ++i) {
        const std::int32_t length = Random::Range(minimumLength9, maximumLength9);
        const std::int32_t width = Random::Range(3, 5);
        StartCoroutine(HelperFuncMission9(startI, i, n, t, length, width, c));
        t += length + width;
    }
    return t;
}

Routine MapGenerator::HelperFuncMission9(std::int32_t startI, std::int32_t i, std::int32_t tempNum,
                                         std::int32_t tempIndex, std::int32_t tempLength,
                                         std::int32_t tempWidth, ParentRef tempParent) {
    std::int32_t t = tempIndex;
    Transform* c = nullptr;
    // Segment i comes up i tenths of a second after the first.
    co_await WaitForSeconds{float(i) * 0.1f + 0.01f};
    if (!Live(tempParent)) co_return;
    // The first pit is the run-up from the floor run: no coins over it.
    if (i != 0)
        for (std::int32_t j = 1; j <= tempLength - 2; ++j)
            Coin(float(startI + t + j), _9_goldHeight);
    t += tempLength;
    if (i == tempNum) co_return;
    co_await WaitForSeconds{kStepWait};
    if (!(c = Live(tempParent))) co_return;
    const std::int32_t h = Random::Range(minimumHeight9, maximumHeight9);
    if (h <= 4 && tempWidth == 4 && Random::value() >= 0.2f)
        GenerateWaterFloor(startI + t, h, 4, c);
    else
        GenerateWallWithFloor(startI + t, 0, tempWidth, h, c);
    co_await WaitForSeconds{kStepWait};
}

// Mission 10: five pillars of 3 or 6; a short one has a column hanging over it.
std::int32_t MapGenerator::MissionGenerateWall10(std::int32_t startI) {
    static constexpr std::int32_t kHeights[2] = {3, 6};
    Transform* c = NewContainer("Mission10", startI);
    for (std::int32_t k = 0; k < 5; ++k) {
        const std::int32_t p = startI + 11 * k;
        const std::int32_t h = kHeights[Random::Range(0, 2)];
        GenerateWall(p, 0, 1, h, c);
        if (h == 3) GenerateWall(p, 6, 1, 4, c);
        for (std::int32_t d = -1; d <= 1; ++d) Coin(float(p + d), float(h + 1));
        GenerateFloor(p + 1, 0, 10, c);
    }
    return 54;
}

// Mission 11: a spiked block, a pit, one slab, and a bridge of cubes that
// rises from below the course as the player comes near.
std::int32_t MapGenerator::MissionGenerateWall11(std::int32_t startI) {
    constexpr float kWaitRow = -20, kStartOffset = 20, kDuration = 1;
    Transform* c = NewContainer("Mission11", startI);
    GenerateWallWithSpike(startI, 0, 2, 4, c);
    const std::int32_t w = Random::Range(minimumWidth11_1, maximumWidth11_1 + 1);
    for (std::int32_t k = 0; k < w; ++k)
        PlacePiece(Loader().getFloor(), float(startI + 6 + k), 0, c);
    const std::int32_t n = Random::Range(4, 6);
    const float y = Random::Range(minimumHeight11_2, maximumHeight11_2);
    for (std::int32_t k = 0; k < n; ++k) Coin(float(startI + w + 6 + k), 3);
    for (std::int32_t x = startI + 6 + w; x <= startI + 6 + w + n; ++x)
        MovingWall(float(x), kWaitRow, Vec3(float(x), y, 0), kStartOffset, kDuration, c);
    return n + 6 + w;
}

// Mission 12: no ground; floating water floors between pits, coins high over every pit.
std::int32_t MapGenerator::MissionGenerateWall12(std::int32_t startI) {
    Transform* c = NewContainer("Mission12", startI);
    const std::int32_t n = Random::Range(5, 12);
    std::int32_t r = 0;
    for (std::int32_t i = 0;; ++i) {
        const std::int32_t gap = Random::Range(6, 10);
        for (std::int32_t j = 1; j <= gap - 2; ++j) Coin(float(startI + r + j), 8);
        r += gap;
        if (i == n) return r;
        GenerateWaterFloor(startI + r, Random::Range(4, 6), 4, c);
        r += 4;
    }
}

// Mission 13: five columns whose top cube jumps up as the player comes near,
// floors with coins between them.
std::int32_t MapGenerator::MissionGenerateWall13(std::int32_t startI) {
    static constexpr std::array<std::int32_t, 4> kWidths = {8, 9, 8, 8};
    constexpr float kDuration = 0.5f;
    Transform* c = NewContainer("Mission13", startI);
    auto column = [&](std::int32_t x) {
        GenerateWall(x, 0, 1, 2, c);
        const float v = Random::Range(0, 2) == 1 ? fixedHeight13_1 : fixedHeight13_2;
        MovingWall(float(x), 2, Vec3(float(x), v, 0), float(startOffset13), kDuration, c);
    };
    std::int32_t r = 0;
    for (std::int32_t w : kWidths) {
        column(startI + r);
        GenerateFloor(startI + r + 1, 0, w, c);
        if (w - 3 > 3)
            for (std::int32_t j = 3; j <= w - 4; ++j) {
                Coin(float(startI + r + 1 + j), 4.0f);
                Coin(float(startI + r + 1 + j), 2.5f);
            }
        r += 1 + w;
    }
    column(startI + r);
    return r;
}

// Mission 14: five 3-cell steps down from a roof on row 4 to a bare floor,
// a 2-cell floor, then a gate of a short column and a hanging one.
std::int32_t MapGenerator::MissionGenerateWall14(std::int32_t startI) {
    constexpr std::int32_t kStep = 3;
    Transform* c = NewContainer("Mission14", startI);
    const std::int32_t a = Random::Range(5, 6);
    for (std::int32_t n = a; n >= 1; --n)
        StartCoroutine(HelperFuncMission14_1(startI, (a - n) * kStep, kStep, n, c));
    GenerateFloor(startI + 15, 0, 2, c);
    StartCoroutine(HelperFuncMission14_2(startI, 17, c));
    return 17;
}

Routine MapGenerator::HelperFuncMission14_1(std::int32_t startI, std::int32_t tempIndex,
                                            std::int32_t floorLength, std::int32_t j,
                                            ParentRef tempParent) {
    co_await WaitForSeconds{kStepWait};
    Transform* c = Live(tempParent);
    if (!c) co_return;
    const std::int32_t o = startI + tempIndex;
    GenerateWallWithFloor(o, 0, floorLength, j, c);
    Coin(float(o + floorLength - 1), float(j));
    co_await WaitForSeconds{kStepWait};
}

Routine MapGenerator::HelperFuncMission14_2(std::int32_t startI, std::int32_t tempIndex,
                                            ParentRef tempParent) {
    co_await WaitForSeconds{kStepWait};
    Transform* c = Live(tempParent);
    if (!c) co_return;
    const std::int32_t x = startI + tempIndex;
    const std::int32_t h = Random::Range(5, 7);
    GenerateWallWithTop(x, 0, 1, h, c);
    for (std::int32_t d = -1; d <= 1; ++d) Coin(float(x + d), float(h + 2));
    GenerateWall(x, float(h + 4), 1, 5, c);
    co_await WaitForSeconds{kStepWait};
}

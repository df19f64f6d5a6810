/*
 * Fills three hooks with lambdas that look up the instance at each call, not at wiring time, so
 * Wire may run before those objects exist.
 */
#include "course/CourseFlowLinks.h"

#include "core/GameFlowLinks.h"
#include "course/MapControl.h"
#include "course/PointsGenerator.h"

void CourseFlowLinks::Wire() {
    // The run's reset clears the coins and builds the course anew.
    GameFlowLinks::clearCoins = [] {
        if (PointsGenerator* coins = PointsGenerator::getInstance()) coins->initAll();
    };
    GameFlowLinks::initMap = [] {
        if (MapControl* map = MapControl::getInstance()) map->initMap();
    };
    GameFlowLinks::eatCoin = [](platform::GameObject* coin) {
        PointsGenerator* coins = PointsGenerator::getInstance();
        // False tells the caller that no generator took the coin.
        if (!coins) return false;
        coins->EatPoint(coin);
        return true;
    };
}

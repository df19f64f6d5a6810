#pragma once
// The course of the Game scene: the pool with a node, a sample and a stock of
// free pieces for every kind; the map object with the map driver, the
// generator and the missions; the coin generator; and the scenery that
// scrolls behind the course, with the border markers.
//
//   Course
//   ├── ObjectLoader       pool nodes only, one per kind ("Floor", "Wall1", …)
//   ├── PieceSamples       the sample of every kind, parked out of sight
//   ├── Map                MapControl, MapGenerator; stretches only
//   ├── Points             PointsGenerator; coins only
//   └── Scenery            MoveControl, SceneryAnchor: hills and clouds
//                          (LocalAutoMove), the border markers
namespace platform {
class GameObject;
class Scene;
class Transform;
}  // namespace platform

namespace scene {

// Builds the whole course under a new "Course" object and returns it.
platform::GameObject* BuildCourse(platform::Scene& scene);

// Each part on its own, under parent.
platform::GameObject* BuildObjectLoader(platform::Scene& scene, platform::Transform* parent);
platform::GameObject* BuildMap(platform::Scene& scene, platform::Transform* parent);
platform::GameObject* BuildPoints(platform::Scene& scene, platform::Transform* parent);
platform::GameObject* BuildScenery(platform::Scene& scene, platform::Transform* parent);

// Points the course at the player once the player exists: the map driver,
// the generator's moving blocks and the coin clean-up watch it, and the
// scenery stays with it between runs.
void LinkCoursePlayer(platform::GameObject& course, platform::Transform& player);

}  // namespace scene

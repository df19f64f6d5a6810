#include "scene/CourseBuilder.h"

#include <memory>
#include <string>
#include <vector>

#include "course/CourseFlowLinks.h"
#include "course/LeftBorder.h"
#include "course/LocalAutoMove.h"
#include "course/MapControl.h"
#include "course/MapGenerator.h"
#include "course/MoveControl.h"
#include "course/ObjectLoader.h"
#include "course/PointsGenerator.h"
#include "course/RightBorder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "scene/CoursePieces.h"
#include "scene/SceneryAnchor.h"

using platform::Color;
using platform::GameObject;
using platform::Mesh;
using platform::Transform;
using platform::Vec3;
using platform::Voxel;

namespace scene {

namespace {

// Samples wait here, away from the parked pieces so a copy is easy to tell.
const Vec3 kSamplePlace{-200, 0, 0};

GameObject* Under(platform::Scene& scene, Transform* parent, std::string name) {
    GameObject* o = scene.CreateObject(std::move(name));
    if (parent) o->transform().SetParent(parent, false);
    return o;
}

// A stepped mound, widest at the bottom.
std::shared_ptr<const Mesh> HillMesh(Color light, Color dark) {
    const float widths[] = {10, 8, 6, 3.5f};
    std::vector<Voxel> v;
    v.reserve(std::size(widths));
    for (int i = 0; i < 4; ++i)
        v.push_back({{0, float(i) * 1.2f + 0.6f, 0}, {widths[i], 1.2f, 3}, i % 2 ? light : dark});
    return std::make_shared<const Mesh>("hill", std::move(v));
}

std::shared_ptr<const Mesh> CloudMesh() {
    const Color white{1, 1, 1, 1}, shade{0.9f, 0.95f, 1.0f, 1};
    return std::make_shared<const Mesh>(
        "cloud", std::vector<Voxel>{{{0, 0, 0}, {4, 1, 1.5f}, shade},
                                    {{-0.6f, 0.7f, -0.1f}, {1.8f, 1, 1.4f}, white},
                                    {{0.8f, 0.9f, -0.1f}, {1.6f, 1.4f, 1.4f}, white}});
}

// A row of scenery that drifts left against the running camera and wraps
// ahead by the row's length once a piece has left the screen.
void AddRow(platform::Scene& scene, Transform& parent, const std::string& name,
            const std::vector<std::shared_ptr<const Mesh>>& meshes, int count, float spacing,
            float y, float z, float speed) {
    for (int i = 0; i < count; ++i) {
        GameObject* o = Under(scene, &parent, name + std::to_string(i));
        // Uneven heights, so the row does not read as a pattern.
        const float lift = float((i * 7) % 3) * 0.8f;
        o->transform().setLocalPosition({float(i) * spacing - 10, y + lift, z});
        o->AddComponent<platform::MeshRenderer>()->mesh = meshes[size_t(i) % meshes.size()];
        auto* mover = o->AddComponent<LocalAutoMove>();
        mover->speed = speed;
        mover->initOffset = float(count) * spacing;
    }
}

}  // namespace

GameObject* BuildObjectLoader(platform::Scene& scene, Transform* parent) {
    GameObject* loaderObj = Under(scene, parent, "ObjectLoader");
    GameObject* samples = Under(scene, parent, "PieceSamples");
    samples->transform().setPosition(kSamplePlace);
    std::vector<Transform*> nodes;
    for (const PieceKind& kind : CoursePieces::Kinds())
        nodes.push_back(
            &Under(scene, &loaderObj->transform(), std::string(kind.name))->transform());
    // Made after its nodes: it registers the children it has when it wakes.
    auto* loader = loaderObj->AddComponent<ObjectLoader>();
    size_t n = 0;
    for (const PieceKind& kind : CoursePieces::Kinds()) {
        Transform* node = nodes[n++];
        for (int i = 0; i < kind.stock; ++i) {
            GameObject* piece = CoursePieces::Make(scene, kind);
            // Parked as a returned piece is: out of sight and not solid.
            piece->transform().setPosition(loader->hidePosition);
            if (piece->transform().childCount() > 0)
                if (auto* box = piece->transform()
                                    .GetChild(0)
                                    ->gameObject()
                                    .GetComponent<platform::BoxCollider>())
                    box->setEnabled(false);
            piece->transform().SetParent(node);
        }
        GameObject* sample = CoursePieces::Make(scene, kind);
        sample->transform().SetParent(&samples->transform(), false);
        loader->*(kind.sample) = sample;
    }
    return loaderObj;
}

GameObject* BuildMap(platform::Scene& scene, Transform* parent) {
    GameObject* map = Under(scene, parent, "Map");
    // The driver finds the generator on its object when it wakes.
    map->AddComponent<MapGenerator>();
    map->AddComponent<MapControl>();
    return map;
}

GameObject* BuildPoints(platform::Scene& scene, Transform* parent) {
    GameObject* points = Under(scene, parent, "Points");
    points->AddComponent<PointsGenerator>();
    return points;
}

GameObject* BuildScenery(platform::Scene& scene, Transform* parent) {
    GameObject* scenery = Under(scene, parent, "Scenery");
    // Keeps pace with the player during a run; the rows drift against it.
    scenery->AddComponent<MoveControl>();
    scenery->AddComponent<SceneryAnchor>();
    const auto hillA = HillMesh({0.55f, 0.85f, 0.55f, 1}, {0.45f, 0.76f, 0.50f, 1});
    const auto hillB = HillMesh({0.62f, 0.80f, 0.70f, 1}, {0.52f, 0.72f, 0.64f, 1});
    AddRow(scene, scenery->transform(), "hill", {hillA, hillB}, 6, 13, -3.5f, 22, -4);
    AddRow(scene, scenery->transform(), "cloud", {CloudMesh()}, 6, 12, 9, 32, -1.5f);
    // The course's edges as the player sees them: a little behind, well ahead.
    GameObject* left = Under(scene, &scenery->transform(), "LeftBorder");
    left->transform().setLocalPosition({-8, 0, 0});
    left->AddComponent<LeftBorder>();
    GameObject* right = Under(scene, &scenery->transform(), "RightBorder");
    right->transform().setLocalPosition({MapControl::kAheadDistance, 0, 0});
    right->AddComponent<RightBorder>();
    return scenery;
}

GameObject* BuildCourse(platform::Scene& scene) {
    GameObject* course = scene.CreateObject("Course");
    Transform* root = &course->transform();
    BuildObjectLoader(scene, root);
    BuildMap(scene, root);
    BuildPoints(scene, root);
    BuildScenery(scene, root);
    // The run's reset clears the coins and builds the course anew; the player eats coins.
    CourseFlowLinks::Wire();
    return course;
}

void LinkCoursePlayer(GameObject& course, Transform& player) {
    if (Transform* map = course.transform().Find("Map")) {
        if (auto* control = map->gameObject().GetComponent<MapControl>())
            control->playerTransfrom = &player;
        if (auto* generator = map->gameObject().GetComponent<MapGenerator>())
            generator->playerTransform = &player;
    }
    if (Transform* points = course.transform().Find("Points"))
        if (auto* coins = points->gameObject().GetComponent<PointsGenerator>())
            coins->playerTransform = &player;
    if (Transform* scenery = course.transform().Find("Scenery"))
        if (auto* anchor = scenery->gameObject().GetComponent<SceneryAnchor>())
            anchor->player = &player;
}

}  // namespace scene

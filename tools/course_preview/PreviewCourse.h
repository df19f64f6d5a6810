#pragma once
// A small course scene for looking at generated courses: a pool with a few
// sample pieces of every kind (it grows as the course needs), the coin
// generator, a player parked far left so that no moving piece sets off, and
// the map object with the game's generator and driver. Build()
// grows the course with the driver's own addMap, stretch by stretch.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"

class MapControl;
class MapGenerator;
class PointsGenerator;
class ObjectLoader;

namespace preview {

struct Stretch {
    int first = 0;                                 // x of its first cell
    int cells = 0;                                 // cells it takes, up to the next stretch
    int mission = 0;                               // 0 for a floor run
    platform::Ref<platform::Transform> container;  // empty for a mission that built nothing
};

struct Settings {
    std::uint64_t seed = 1;
    int length = 400;       // cells to build at least
    int score = 0;          // the run's score, which picks the mission list
    int fixedMission = -1;  // as the developer settings force it
};

class PreviewCourse {
  public:
    PreviewCourse();
    ~PreviewCourse();
    PreviewCourse(const PreviewCourse&) = delete;
    PreviewCourse& operator=(const PreviewCourse&) = delete;

    // Builds from a fresh course until at least settings.length cells stand,
    // and lets every deferred building step run out.
    void Build(const Settings& settings);

    const std::vector<Stretch>& stretches() const { return stretches_; }
    int frontier() const;
    const platform::Transform& map() const;
    const platform::Transform& coins() const;
    // Error lines written while building; a short pool stock shows here.
    const std::vector<std::string>& errors() const { return log_.errors(); }

  private:
    void AddKind(platform::GameObject* loaderObj, const std::string& kind, int stock);
    platform::GameObject* MakePiece(const std::string& kind);

    platform::LogCapture log_;
    std::unique_ptr<platform::Scene> scene_;
    platform::GameObject* player_ = nullptr;
    ObjectLoader* loader_ = nullptr;
    PointsGenerator* points_ = nullptr;
    MapControl* control_ = nullptr;
    std::vector<Stretch> stretches_;
};

}  // namespace preview

#pragma once
// A long headless run over the real course: a stand-in runner moves right at
// the player's speed through the built Course while the real driver, missions
// and coin generator build and clear around it. Records, per kind, the most
// pieces that were out of the pool at once.
#include <algorithm>
#include <map>
#include <string>

#include "core/GameStatus.h"
#include "course/MapControl.h"
#include "course/PointsGenerator.h"
#include "persistence/MyConfiguration.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "scene/CourseBuilder.h"
#include "scene/CoursePieces.h"

namespace scene_test {

class CourseRun {
  public:
    explicit CourseRun(platform::Scene& scene) : scene_(scene) {
        course_ = scene::BuildCourse(scene);
        runner_ = scene.CreateObject("Runner");
        runner_->transform().setPosition({0, 1, 0});
        scene::LinkCoursePlayer(*course_, runner_->transform());
        loader_ = course_->transform().Find("ObjectLoader");
        for (const PieceKind& k : CoursePieces::Kinds()) stock_[std::string(k.name)] = k.stock;
    }

    platform::GameObject& course() const { return *course_; }
    platform::GameObject& runner() const { return *runner_; }

    // A fresh run from the first floor, then `cells` cells of running.
    void Run(int cells, const platform::LogCapture& log, int score = 0) {
        GameStatus::currentState = GameState::PLAYING;
        GameStatus::score = score;
        runner_->transform().setPosition({0, 1, 0});
        // As the run reset does: the coins first, then the course.
        PointsGenerator::getInstance()->initAll();
        MapControl::getInstance()->initMap();
        const float dt = 1.0f / 60.0f;
        while (runner_->transform().position().x < float(cells)) {
            runner_->transform().Translate({MyConfiguration::PLAYER_X_SPEED * dt, 0, 0});
            scene_.Step(dt);
            Sample(log);
        }
    }

    // Pieces of a kind out of the pool at once, at most, so far.
    int Peak(const std::string& kind) const {
        auto it = peak_.find(kind);
        return it == peak_.end() ? 0 : it->second;
    }

  private:
    void Sample(const platform::LogCapture& log) {
        // Copies made for a dry pool join it later, so they count as stock.
        std::map<std::string, int> made;
        for (const std::string& e : log.errors()) {
            const size_t at = e.find("预置不足");
            if (at != std::string::npos) ++made[e.substr(0, at)];
        }
        for (platform::Transform* node : loader_->children()) {
            const std::string& kind = node->gameObject().name();
            const int out = stock_[kind] + made[kind] - node->childCount();
            peak_[kind] = std::max(peak_[kind], out);
        }
    }

    platform::Scene& scene_;
    platform::GameObject* course_;
    platform::GameObject* runner_;
    platform::Transform* loader_;
    std::map<std::string, int> stock_;
    std::map<std::string, int> peak_;
};

}  // namespace scene_test

#pragma once
// Every test starts from a fresh scene, every static reset, a data folder of its
// own and the console quiet; the logs are captured.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace testing_support {

class SceneTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Steps frames of 1/60 s.
    void Frames(int n) { scene->StepFrames(n); }

    std::unique_ptr<platform::Scene> scene;
    std::unique_ptr<platform::LogCapture> log;
    std::string dataDir;
};

// A fresh, empty folder under the temporary folder.
std::string MakeTempDir(const std::string& tag);

// The first active object of that name below t, looking only through active
// objects: what a player can see and tap.
platform::GameObject* Shown(platform::Transform& t, std::string_view name);

}  // namespace testing_support

#include "support/SceneFixture.h"

#include <unistd.h>

#include <filesystem>

#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Statics.h"
#include "platform/files/Files.h"

namespace testing_support {

std::string MakeTempDir(const std::string& tag) {
    namespace fs = std::filesystem;
    auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : tag;
    for (char& c : name)
        if (c == '/') c = '_';
    fs::path p = fs::temp_directory_path() / ("pellora-test-" + std::to_string(::getpid())) /
                 (tag + "-" + name);
    fs::remove_all(p);
    fs::create_directories(p);
    return p.string();
}

void SceneTest::SetUp() {
    platform::Debug::SetEcho(false);
    platform::Statics::ResetAll();
    // The same system language on every machine, whatever its locale.
    platform::Application::SetSystemLanguageOverride(platform::SystemLanguage::English);
    platform::Random::InitState(12345);
    dataDir = MakeTempDir("data");
    platform::Files::SetPersistentDataPath(dataDir);
    log = std::make_unique<platform::LogCapture>();
    scene = std::make_unique<platform::Scene>();
}

void SceneTest::TearDown() {
    scene.reset();
    log.reset();
    platform::Statics::ResetAll();
}

platform::GameObject* Shown(platform::Transform& t, std::string_view name) {
    for (platform::Transform* child : t.children()) {
        platform::GameObject& o = child->gameObject();
        if (!o.activeSelf()) continue;
        if (o.name() == name) return &o;
        if (platform::GameObject* found = Shown(*child, name)) return found;
    }
    return nullptr;
}

}  // namespace testing_support

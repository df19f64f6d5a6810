#include "support/SceneFixture.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Statics.h"
#include "platform/files/Files.h"

namespace testing_support {

namespace {

// The folder of this test process's temporary folders. It goes when the
// process ends with every test passed (a full run would otherwise leave
// gigabytes behind: installed copies of the program, sound caches); after a
// failure it stays for a look, and its path is printed.
class ProcessTempRoot {
  public:
    ProcessTempRoot()
        : path_(std::filesystem::temp_directory_path() /
                ("pellora-test-" + std::to_string(::getpid()))) {}
    ProcessTempRoot(const ProcessTempRoot&) = delete;
    ProcessTempRoot& operator=(const ProcessTempRoot&) = delete;
    ~ProcessTempRoot() {
        // Only the process that made it removes it (a forked child exits too).
        if (::getpid() != owner_) return;
        if (::testing::UnitTest::GetInstance()->Passed()) {
            std::error_code ignored;
            std::filesystem::remove_all(path_, ignored);
        } else {
            std::fprintf(stderr, "test files kept in %s\n", path_.c_str());
        }
    }
    const std::filesystem::path& path() const { return path_; }

  private:
    pid_t owner_ = ::getpid();
    std::filesystem::path path_;
};

}  // namespace

std::string MakeTempDir(const std::string& tag) {
    namespace fs = std::filesystem;
    // Made on first use, so after gtest's own singleton and gone before it.
    static ProcessTempRoot root;
    auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : tag;
    for (char& c : name)
        if (c == '/') c = '_';
    fs::path p = root.path() / (tag + "-" + name);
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

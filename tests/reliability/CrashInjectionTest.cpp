// kill -9 at random moments of the saves. A child process plays a fixed
// sequence of save steps in a loop (the progress file, the shop file, the
// lottery's paid draw, and a shop save after Shop.xml was damaged on disk) and
// reports each finished step down a pipe. The test kills it with SIGKILL at a
// random moment, starts the game again on its files, and checks that every
// file reads whole and that the state is the last finished step's or the one
// under way, never a mix (a payment without its character, say).
//
// PELLORA_CRASH_TRIALS sets the number of kills (default below).
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "persistence/MyConfiguration.h"
#include "persistence/ProgressRecords.h"
#include "platform/audio/Audio.h"
#include "platform/core/Random.h"
#include "platform/core/Statics.h"
#include "shop/ShopFixture.h"

namespace {

using namespace shop_testing;
namespace fs = std::filesystem;

constexpr int kDefaultTrials = 600;
constexpr std::int32_t kStartGold = 1'000'000'000;

const std::vector<ModelEntry> kRoster = {
    {"cube", ItemUnlockType::Money, ModelEntry::Default},
    {"snail", ItemUnlockType::Money},
    {"frog", ItemUnlockType::Money},
    {"chick", ItemUnlockType::Lottery},
};

// What the player would see after a start: progress, ownership and choice.
struct State {
    std::int32_t best = 0;
    std::int32_t gold = kStartGold;
    std::map<std::string, bool> owned{{"snail", false}, {"frog", false}, {"chick", false}};
    std::string selected;
    bool operator==(const State&) const = default;
};

std::string Describe(const State& s) {
    std::string out = "best " + std::to_string(s.best) + ", gold " + std::to_string(s.gold) +
                      ", selected \"" + s.selected + "\", owned";
    for (const auto& [name, owned] : s.owned)
        if (owned) out += " " + name;
    return out;
}

// One cycle of steps; step j is kind j % kKinds of cycle j / kKinds.
enum Kind { kProgress, kChoose, kSaveAgain, kDamage, kSaveAfterDamage, kPaidLottery, kKinds };
const char* const kKindNames[kKinds] = {"progress",          "shop choice",       "shop save",
                                        "damaging Shop.xml", "save after damage", "paid lottery"};

// The state after step j, from the state before it.
void Apply(int j, State& s) {
    const int cycle = j / kKinds;
    switch (Kind(j % kKinds)) {
        case kProgress:
            s.best = cycle + 1;
            break;
        case kChoose:
            s.owned["snail"] = cycle % 2 == 1;
            s.owned["frog"] = cycle % 4 >= 2;
            s.selected = cycle % 2 == 1 ? "snail" : "cube";
            break;
        case kSaveAgain:  // the same state, so the backup holds it too
        case kDamage:     // the game then reads the backup, which holds the same state
            break;
        case kSaveAfterDamage:
            s.owned["chick"] = false;
            break;
        case kPaidLottery:
            s.gold -= MyConfiguration::LOTTERY_GOLD;
            s.owned["chick"] = true;
            break;
        case kKinds:
            break;
    }
}

// The state once `finished` steps are done.
State Expected(int finished) {
    State s;
    for (int j = 0; j < finished; ++j) Apply(j, s);
    return s;
}

// One byte of one Price token turned into a letter that is no Base64.
void DamageShopFile() {
    const std::string path = ShopConfigHelper::GetConfigFilePath();
    std::string text = platform::Files::ReadAllText(path).value_or("");
    const std::string at = "Price=\"";
    const size_t pos = text.find(at);
    if (pos == std::string::npos) throw std::runtime_error("no Price to damage");
    text[pos + at.size()] = '*';
    if (!platform::Files::WriteAllText(path, text)) throw std::runtime_error("cannot damage");
}

void Publish(int fd, std::uint32_t finished) {
    // Four bytes on a pipe arrive whole.
    while (::write(fd, &finished, sizeof finished) < 0 && errno == EINTR) {
    }
}

class CrashInjectionTest : public ShopSceneTest {
  protected:
    // A new process on the trial's files: fresh statics and scene, files kept.
    void StartAgain(const std::string& folder) {
        scene.reset();
        log.reset();
        platform::Statics::ResetAll();
        platform::Random::InitState(12345);
        platform::Files::SetPersistentDataPath(folder);
        log = std::make_unique<platform::LogCapture>();
        scene = std::make_unique<platform::Scene>();
        audio = &platform::Audio::UseNullBackend();
        byName.clear();
    }

    // The child: the game's saves, step after step, until it is killed.
    [[noreturn]] void RunSaver(int fd) {
        int status = 0;
        try {
            MyConfiguration::ReadData();
            MyConfiguration::SaveGold(kStartGold);
            MakeShop(kRoster);
            shop->SaveConfig();
            Publish(fd, 0);
            for (int j = 0; j < 1'000'000; ++j) {
                const int cycle = j / kKinds;
                switch (Kind(j % kKinds)) {
                    case kProgress:
                        MyConfiguration::SaveScore(cycle + 1);
                        break;
                    case kChoose:
                        Item("snail")->SetIsActivated(cycle % 2 == 1);
                        Item("frog")->SetIsActivated(cycle % 4 >= 2);
                        shop->OnItemSelected(Item(cycle % 2 == 1 ? "snail" : "cube"));
                        break;
                    case kSaveAgain:
                        shop->SaveConfig();
                        break;
                    case kDamage:
                        DamageShopFile();
                        break;
                    case kSaveAfterDamage:
                        Item("chick")->SetIsActivated(false);
                        shop->SaveConfig();
                        break;
                    case kPaidLottery: {
                        bool isNew = false;
                        shop->PaidLottery(
                            MyConfiguration::GetGold() - MyConfiguration::LOTTERY_GOLD, isNew);
                        break;
                    }
                    case kKinds:
                        break;
                }
                Publish(fd, std::uint32_t(j + 1));
            }
        } catch (const std::exception&) {
            status = 3;
        }
        ::_exit(status);
    }

    // Every copy on disk is whole, but for the Shop.xml that the test itself damaged.
    void ExpectFilesWhole(bool shopFileMayBeDamaged) {
        const std::string progress = platform::Files::PersistentDataPath() + "/savedata";
        const std::optional<std::string> text = platform::Files::ReadAllText(progress);
        ASSERT_TRUE(text) << "no progress file";
        int records = 0;
        for (const ProgressRecord& r : SplitProgressRecords(*text)) {
            ASSERT_TRUE(r.hasValue) << *text;
            if (r.key == MyConfiguration::PENDING_DRAW_KEY) continue;
            ASSERT_TRUE(ParseInt32(r.value)) << *text;
            ++records;
        }
        EXPECT_EQ(records, 6) << *text;
        for (const std::string& path :
             {ShopConfigHelper::GetConfigFilePath(), ShopConfigHelper::GetTempConfigFilePath(),
              ShopConfigHelper::GetLastConfigFilePath()}) {
            if (!platform::Files::Exists(path)) continue;
            if (shopFileMayBeDamaged && path == ShopConfigHelper::GetConfigFilePath()) continue;
            const auto doc = ShopConfigHelper::ReadDocument(*platform::Files::ReadAllText(path));
            EXPECT_TRUE(doc.Whole()) << path << ": " << doc.problem;
        }
    }

    State Recovered() {
        State s;
        MakeShop(kRoster);  // the start completes a paid draw cut short
        s.best = MyConfiguration::GetBestScore();
        s.gold = MyConfiguration::GetGold();
        for (auto& [name, owned] : s.owned) owned = Item(name)->IsActivated();
        IShopItem* selected = shop->SelectedItem();
        s.selected = selected ? selected->Name() : "";
        return s;
    }
};

TEST_F(CrashInjectionTest, EveryKillLeavesWholeFilesWithTheLastOrTheNextState) {
    int trials = kDefaultTrials;
    if (const char* env = std::getenv("PELLORA_CRASH_TRIALS")) trials = std::max(1, std::atoi(env));
    // A kill loses nothing the process had handed to the kernel, so flushing
    // to a disk adds nothing here but time: memory-backed files when there are.
    std::string folder = dataDir + "/trial";
    std::error_code ec;
    if (fs::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK) == 0)
        folder = "/dev/shm/pellora-crash-" + std::to_string(::getpid());
    std::mt19937 rng(20261224);
    // How many steps to let finish, then how long to wait inside the next.
    std::uniform_int_distribution<int> stepsFirst(0, 4 * kKinds);
    std::uniform_int_distribution<int> delayUs(0, 3000);
    int landed = 0;  // kills after which the step under way had landed
    std::vector<int> killedIn(kKinds, 0);

    for (int trial = 0; trial < trials; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        fs::remove_all(folder);
        StartAgain(folder);
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(fds[0]);
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            RunSaver(fds[1]);
        }
        ::close(fds[1]);

        // Read until the chosen number of steps is done, wait a little, kill.
        const int wanted = stepsFirst(rng) + 1;  // the set-up counts as one
        int received = 0;
        std::uint32_t last = 0;
        const auto readOne = [&] {
            std::uint32_t value = 0;
            ssize_t n;
            while ((n = ::read(fds[0], &value, sizeof value)) < 0 && errno == EINTR) {
            }
            if (n != ssize_t(sizeof value)) return false;
            last = value;
            ++received;
            return true;
        };
        while (received < wanted && readOne()) {
        }
        ASSERT_EQ(received, wanted) << "the saver stopped by itself";
        ::usleep(useconds_t(delayUs(rng)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        while (readOne()) {
        }
        ::close(fds[0]);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the saver failed with status " << status;

        const int finished = int(last);
        const Kind underWay = Kind(finished % kKinds);
        ++killedIn[underWay];
        const Kind lastDone = Kind((finished + kKinds - 1) % kKinds);
        StartAgain(folder);
        ExpectFilesWhole(finished > 0 && (lastDone == kDamage || underWay == kDamage));
        const State got = Recovered();
        const State before = Expected(finished), after = Expected(finished + 1);
        ASSERT_TRUE(got == before || got == after)
            << "killed in step " << finished << " (" << kKindNames[underWay] << ")\n  found  "
            << Describe(got) << "\n  before " << Describe(before) << "\n  after  "
            << Describe(after);
        if (got == after && !(before == after)) ++landed;
        EXPECT_EQ(MyConfiguration::GetPendingDraw(), "") << "the start completes the draw";
    }
    std::string spread;
    for (int k = 0; k < kKinds; ++k)
        spread += std::string(k ? ", " : "") + kKindNames[k] + " " + std::to_string(killedIn[k]);
    fs::remove_all(folder, ec);
    std::printf("%d kills; the step under way had landed after %d; kills by step: %s\n", trials,
                landed, spread.c_str());
}

}  // namespace

// The shop file's save under power cuts: after a cut behind any of its writes
// (the backup to LastShop.xml, the temporary, the rename) every shop file that
// is there reads whole and the shop reads the characters owned before the save
// or after it; once the save has returned, after it.
#include <gmock/gmock.h>

#include <pugixml.hpp>

#include <iterator>
#include <set>

#include "ShopFixture.h"
#include "persistence/MyConfiguration.h"
#include "platform/core/Random.h"
#include "platform/core/Statics.h"
#include "platform/files/FileBackend.h"
#include "support/PowerCutDisk.h"

namespace {

using namespace shop_testing;
using testing_support::CutPowerAtEveryWrite;
using testing_support::PowerCut;
using testing_support::PowerCutDisk;
using Flags = ShopConfigHelper::Flags;

const std::vector<ModelEntry> kRoster = {
    {"cube", ItemUnlockType::Money, ModelEntry::Default},
    {"snail", ItemUnlockType::Money},
    {"pig2", ItemUnlockType::Lottery},
    {"chick", ItemUnlockType::Lottery},
};

class ShopPowerCutTest : public ShopSceneTest {
  protected:
    void SetUp() override {
        ShopSceneTest::SetUp();
        items = MakeItems(kRoster)->GetItems();
    }

    // Owns exactly these (the default character always), and what the file must give back.
    Flags Own(const std::set<std::string>& owned) {
        Flags flags;
        for (IShopItem* item : items) {
            item->SetIsActivated(owned.count(item->Name()) > 0);
            flags[item->Name()] = item->IsActivated();
        }
        return flags;
    }

    // A shop file that is there must be a whole document with every character.
    static std::string Whole(const std::string& path) {
        std::optional<std::string> text = platform::Files::ReadAllText(path);
        if (!text) return "";
        pugi::xml_document doc;
        const bool parsed = doc.load_buffer(text->data(), text->size());
        auto root = doc.child(ShopConfigHelper::NODE_ROOT);
        const auto count = std::distance(root.children(ShopConfigHelper::NODE_ITEM).begin(),
                                         root.children(ShopConfigHelper::NODE_ITEM).end());
        if (parsed && count == std::ptrdiff_t(kRoster.size())) return "";
        return path + " is not whole: \"" + *text + "\"";
    }

    std::vector<std::string> Trials(const Flags& before, const Flags& after,
                                    const std::function<void()>& save) {
        return CutPowerAtEveryWrite(
            disk, [this] { log->Clear(); }, save,
            [&](PowerCut cut) -> std::string {
                for (const std::string& path : {ShopFile(), TempFile(), LastFile()})
                    if (std::string what = Whole(path); !what.empty()) return what;
                const Flags read = ShopConfigHelper::LoadConfig();
                if (read == after || (read == before && !cut.saveReturned)) return "";
                std::string owned;
                for (const auto& [name, flag] : read) owned += flag ? name + " " : "";
                return "the shop reads as owning: " + owned;
            });
    }

    // A new process on what the disk kept: statics, scene and logs anew.
    void StartAgain() {
        shop = nullptr;
        byName.clear();
        scene.reset();
        log.reset();
        platform::Statics::ResetAll();
        platform::Random::InitState(7);
        platform::Files::SetPersistentDataPath(dataDir);
        log = std::make_unique<platform::LogCapture>();
        scene = std::make_unique<platform::Scene>();
        audio = &platform::Audio::UseNullBackend();
    }

    // Owned characters as the game reads them at a start.
    std::set<std::string> OwnedAfterAStart() {
        StartAgain();
        MakeShop(kRoster);
        std::set<std::string> owned;
        for (IShopItem* item : shop->Items())
            if (item->IsActivated()) owned.insert(item->Name());
        return owned;
    }

    PowerCutDisk disk;
    platform::ScopedFileBackend onDisk{disk};
    std::vector<IShopItem*> items;
};

TEST_F(ShopPowerCutTest, ASaveOverAnOlderOneLosesNoCharacterAtAnyCut) {
    for (PowerCutDisk::Loss loss : {PowerCutDisk::Loss::Unflushed, PowerCutDisk::Loss::Torn}) {
        SCOPED_TRACE(loss == PowerCutDisk::Loss::Torn ? "torn data" : "unflushed data lost");
        disk.loss = loss;
        Own({});
        disk.PutDurable(LastFile(), ShopConfigHelper::BuildConfigText(items));
        const Flags before = Own({"pig2"});
        disk.PutDurable(ShopFile(), ShopConfigHelper::BuildConfigText(items));
        const Flags after = Own({"pig2", "chick"});
        EXPECT_THAT(Trials(before, after,
                           [&] {
                               Own({"pig2", "chick"});
                               ShopConfigHelper::SaveConfig(items);
                           }),
                    ::testing::IsEmpty());

        // The backup step on its own changes what the shop reads at no cut.
        EXPECT_THAT(Trials(before, before, [] { ShopConfigHelper::BackupsShopConfig(); }),
                    ::testing::IsEmpty());
        disk.Restore({});
        platform::Files::SetPersistentDataPath(dataDir);
    }
}

TEST_F(ShopPowerCutTest, TheFirstSaveLosesNoCharacterAtAnyCut) {
    const Flags none;  // no file yet: the shop reads nothing
    const Flags after = Own({"snail"});
    EXPECT_THAT(Trials(none, after, [&] { ShopConfigHelper::SaveConfig(items); }),
                ::testing::IsEmpty());
}

// A save after Shop.xml was damaged: the damaged file is set aside, never
// copied over the backup, and no cut leaves the characters unreadable.
TEST_F(ShopPowerCutTest, ASaveAfterADamagedShopFileLosesNoCharacterAtAnyCut) {
    Own({});
    const Flags before = Own({"pig2"});
    disk.PutDurable(LastFile(), ShopConfigHelper::BuildConfigText(items));
    std::string damaged = ShopConfigHelper::BuildConfigText(items);
    const size_t price = damaged.find("Price=\"");
    ASSERT_NE(price, std::string::npos);
    damaged[price + 7] = '*';  // no Base64
    disk.PutDurable(ShopFile(), damaged);
    const std::set<std::string> owned = {"cube", "pig2", "chick"};

    const std::vector<std::string> bad = CutPowerAtEveryWrite(
        disk,
        [&] {
            StartAgain();
            MakeShop(kRoster);
        },
        [&] {
            Item("chick")->SetIsActivated(true);
            shop->SaveConfig();
        },
        [&](PowerCut cut) -> std::string {
            // The damaged file may stay where it was, or go aside whole; every
            // other copy reads whole.
            for (const std::string& path : {ShopFile(), ShopFile() + ".damaged"}) {
                const auto text = platform::Files::ReadAllText(path);
                if (text && *text != damaged && !Whole(path).empty()) return Whole(path);
            }
            for (const std::string& path : {TempFile(), LastFile()})
                if (std::string what = Whole(path); !what.empty()) return what;
            const Flags read = ShopConfigHelper::LoadConfig();
            if (read == before && !cut.saveReturned) return "";
            std::set<std::string> got;
            for (const auto& [name, flag] : read)
                if (flag) got.insert(name);
            if (got == owned) return "";
            std::string names;
            for (const std::string& n : got) names += n + " ";
            return "the shop reads as owning: " + names;
        });
    EXPECT_THAT(bad, ::testing::IsEmpty());
}

// The paid lottery writes the progress file and the shop file: after a cut
// behind any of those writes the gold was kept and nothing was drawn, or the
// gold was paid and the drawn character is owned (a start completes a draw
// that the cut left pending). Never paid for nothing.
TEST_F(ShopPowerCutTest, APaidLotteryIsPaidAndDrawnOrNeitherAtAnyCut) {
    const int kGold = MyConfiguration::LOTTERY_GOLD + 250;
    StartAgain();
    MyConfiguration::ReadData();
    MyConfiguration::SaveGold(kGold);
    items = MakeItems(kRoster)->GetItems();
    Own({});
    ShopConfigHelper::SaveConfig(items);
    const std::set<std::string> ownedBefore = OwnedAfterAStart();

    // A start after the cut completes a draw the cut left pending.
    auto start = [&] {
        StartAgain();
        MakeShop(kRoster);
    };
    const std::vector<std::string> bad = CutPowerAtEveryWrite(
        disk, start,
        [&] {
            bool isNew = false;
            shop->PaidLottery(kGold - MyConfiguration::LOTTERY_GOLD, isNew);
        },
        [&](PowerCut cut) -> std::string {
            const int gold = MyConfiguration::GetGold();
            std::set<std::string> drawn;
            for (IShopItem* item : shop->Items())
                if (item->IsActivated() && !ownedBefore.count(item->Name()))
                    drawn.insert(item->Name());
            if (!MyConfiguration::GetPendingDraw().empty()) return "a draw is still pending";
            if (gold == kGold && drawn.empty() && !cut.saveReturned) return "";
            if (gold == kGold - MyConfiguration::LOTTERY_GOLD && drawn.size() == 1) return "";
            return "gold " + std::to_string(gold) + " with " + std::to_string(drawn.size()) +
                   " new characters";
        });
    EXPECT_THAT(bad, ::testing::IsEmpty());
}

// What a crash left of a save is cleared when the shop starts.
TEST_F(ShopPowerCutTest, TheShopStartRemovesTheTemporariesOfACrashedSave) {
    for (const std::string& path : {ShopFile(), TempFile(), LastFile()})
        disk.PutDurable(path + ".tmp", "<Items SelectedIt");
    disk.PutDurable(
        platform::Files::Combine(ShopConfigHelper::GetConfigFileDirectory(), "other.tmp"), "x");
    MakeShop(kRoster);
    for (const std::string& path : {ShopFile(), TempFile(), LastFile()})
        EXPECT_FALSE(platform::Files::Exists(path + ".tmp")) << path;
    EXPECT_TRUE(log->errors().empty()) << log->errors().front();
    EXPECT_TRUE(platform::Files::Exists(
        platform::Files::Combine(ShopConfigHelper::GetConfigFileDirectory(), "other.tmp")));
}

}  // namespace

// The shop file's save under power cuts: after a cut behind any of its writes
// (the backup to LastShop.xml, the temporary, the rename) every shop file that
// is there reads whole and the shop reads the characters owned before the save
// or after it; once the save has returned, after it.
#include <gmock/gmock.h>

#include <pugixml.hpp>

#include <iterator>
#include <set>

#include "ShopFixture.h"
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
    Flags Own(std::set<std::string> owned) {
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

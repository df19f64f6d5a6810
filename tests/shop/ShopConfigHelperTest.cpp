/*
 * Checks how item ownership and the chosen item are written to the shop file and read back,
 * through damage, interrupted saves and failed writes. State goes out through the controller's
 * save or as text from BuildConfigText, and tests also plant file contents of their own. Reload
 * then brings the files into the live items, where Owned and Selected show the result and the log
 * shows how the loader judged them. A save keeps the previous file as a backup and writes the new
 * one under a temporary name, so several tests need two saves before a backup exists.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <set>

#include "ShopFixture.h"
#include "persistence/DES.h"

namespace {

using namespace shop_testing;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The order matters: the first entry is the item owned from the start, so "cube" is in every
// expected list even when a file does not mention it. Owned lists follow this order and not the
// order in which items were activated.
const std::vector<ModelEntry> kSmallRoster = {
    {"cube", ItemUnlockType::Money, ModelEntry::Default},
    {"snail", ItemUnlockType::Money},
    {"pig2", ItemUnlockType::Lottery},
    {"chick", ItemUnlockType::Lottery},
};

class ShopFileTest : public ShopSceneTest {
  protected:
    // Reads the shop file again into the live items, as a fresh start would.
    void Reload() {
        shop->SetSelectedItem(nullptr);
        shop->LoadItemStatus();
    }
    std::string Selected() const {
        IShopItem* s = shop->SelectedItem();
        return s ? s->Name() : "<none>";
    }
    bool Warned(const std::string& text) const {
        for (const auto& w : log->warnings())
            if (w.find(text) != std::string::npos) return true;
        return false;
    }
    // A new token on each call, so two calls with the same flag normally give different text.
    // Tests that compare or reuse a token must keep it in a variable.
    static std::string Set() { return ShopConfigHelper::MakePriceString(true); }
    static std::string Unset() { return ShopConfigHelper::MakePriceString(false); }
};

TEST_F(ShopFileTest, OwnershipAndChoiceSurviveARestart) {
    MakeShop(kSmallRoster);
    Item("pig2")->SetIsActivated(true);
    // No SaveConfig call follows, so choosing an item must itself write the file, with the
    // ownership set just before.
    shop->OnItemSelected(Item("pig2"));

    // A new start: the models and the controller made anew from the scene.
    scene->DestroyImmediate(&shop->gameObject());
    scene->DestroyImmediate(container);
    EXPECT_EQ(Shop::Inst(), nullptr);
    // Drops the warning that the first start logs for a missing file; the second start must find
    // the file and log none.
    log->Clear();
    MakeShop(kSmallRoster);
    EXPECT_THAT(Owned(), ElementsAre("cube", "pig2"));
    EXPECT_EQ(Selected(), "pig2");
    EXPECT_TRUE(log->warnings().empty());
}

TEST_F(ShopFileTest, FileHasThePartsInTheirOrder) {
    MakeShop(kSmallRoster);
    shop->SetSelectedItem(Item("snail"));
    shop->SaveConfig();
    const std::string text = Read(ShopFile());
    // Gives the position of a piece of text, so comparing two positions checks that items are
    // written in roster order.
    const auto at = [&](const std::string& s) { return text.find(s); };
    ASSERT_NE(at("<Items SelectedItem=\"snail\" ADS=\""), std::string::npos) << text;
    EXPECT_LT(at("<Item Name=\"cube\" Price=\""), at("<Item Name=\"snail\" Price=\""));
    EXPECT_LT(at("<Item Name=\"pig2\""), at("<Item Name=\"chick\""));
    EXPECT_FALSE(platform::Files::Exists(TempFile()));

    // Nothing chosen: the empty text.
    shop->SetSelectedItem(nullptr);
    shop->SaveConfig();
    EXPECT_THAT(Read(ShopFile()), HasSubstr("<Items SelectedItem=\"\" ADS="));
}

TEST_F(ShopFileTest, FlagTokensKeepTheirParityAndChangeEverySave) {
    for (bool flag : {true, false}) {
        std::set<std::string> tokens;
        // Even numbers mean set and odd ones unset, so 12 reads as true and 7 as false. A hundred
        // tokens per flag check that the random number keeps that parity.
        for (int i = 0; i < 100; ++i) {
            const std::string token = ShopConfigHelper::MakePriceString(flag);
            tokens.insert(token);
            EXPECT_EQ(ShopConfigHelper::GetPrice(token), flag);
            // The plain text is a decimal without sign or leading zeros, in 0 .. 2^31-1.
            auto plain = Cryptography::DES::DESDecrypt(token);
            ASSERT_TRUE(plain && !plain->empty());
            ASSERT_EQ(plain->find_first_not_of("0123456789"), std::string::npos) << *plain;
            ASSERT_TRUE(*plain == "0" || (*plain)[0] != '0') << *plain;
            // Parsed as long long, so a number above INT_MAX fails the range check below instead
            // of overflowing on the way in.
            const long long n = std::stoll(*plain);
            EXPECT_LE(n, INT_MAX);
            EXPECT_EQ(n % 2 == 0, flag);
        }
        // At least 96 of 100 must differ, which leaves room for a few chance repeats.
        EXPECT_GT(tokens.size(), 95u);
    }

    // Two saves of the same state: every token differs, every flag reads the same.
    MakeShop(kSmallRoster);
    Item("snail")->SetIsActivated(true);
    shop->SaveConfig();
    const std::string first = Read(ShopFile());
    const auto firstFlags = ShopConfigHelper::LoadConfig();
    // Nothing changed since the last save. The text still differs because of the new tokens, so
    // files must be compared by their flags and not by their bytes.
    shop->SaveConfig();
    const std::string second = Read(ShopFile());
    EXPECT_NE(first, second);
    EXPECT_EQ(ShopConfigHelper::LoadConfig(), firstFlags);
    EXPECT_EQ(firstFlags, (ShopConfigHelper::Flags{
                              {"cube", true}, {"snail", true}, {"pig2", false}, {"chick", false}}));
}

TEST_F(ShopFileTest, TokenDecoding) {
    const auto enc = [](const char* plain) { return *Cryptography::DES::DESEncrypt(plain); };
    // Valid Base64 that does not decipher: counted as the number 0, so set.
    const std::string undecipherable = "AAAAAAAAAAA=";
    // Confirms the premise of the table row that uses this token: it has to fail in decryption,
    // not in Base64.
    ASSERT_FALSE(Cryptography::DES::DESDecrypt(undecipherable).has_value());
    struct Case {
        std::string token;
        bool flag;
    };
    // The number must fit an int: 2147483646 is even and reads as set, while 2147483648 is even
    // too but out of range and reads as unset. A minus sign and surrounding blanks are accepted,
    // "4.0" is not. Text that deciphers but is no number gives unset, unlike a token that does not
    // decipher, which gives set.
    for (const Case& c : std::vector<Case>{
             {"", false},
             {enc("0"), true},
             {enc("7"), false},
             {enc("2147483646"), true},
             {enc("-4"), true},
             {enc(" 12\t"), true},
             {enc("2147483648"), false},  // out of range
             {enc("abc"), false},
             {enc("4.0"), false},
             {enc(""), false},
             {undecipherable, true},
         })
        EXPECT_EQ(ShopConfigHelper::GetPrice(c.token), c.flag) << c.token;
    // Text that is not Base64 throws instead of returning a flag, so a caller reading a whole file
    // has to catch it for each item to keep the others.
    EXPECT_THROW(ShopConfigHelper::GetPrice("not base64!"), Cryptography::FormatException);
}

TEST_F(ShopFileTest, DamagedAndHostileFilesGiveSaneResults) {
    MakeShop(kSmallRoster);
    const std::string set = Set(), unset = Unset(), ads = Set();
    // Wraps the body in an Items root with the given attributes, so a case can leave out or damage
    // a single part.
    const auto doc = [&](const std::string& root, const std::string& body) {
        return "<?xml version=\"1.0\"?>\n<Items " + root + ">" + body + "</Items>";
    };
    const auto item = [](const std::string& name, const std::string& price) {
        return "<Item Name=\"" + name + "\" Price=\"" + price + "\"/>";
    };
    const std::string good =
        doc("SelectedItem=\"snail\" ADS=\"" + ads + "\"", item("snail", set) + item("pig2", set));
    // What the reading logs: nothing, a warning (no document at all) or an
    // error (a document with damaged records, read as far as it goes).
    enum Logs { Quiet, Warns, Damaged };
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> owned;
        std::string selected;
        Logs logs;
    };
    // No save has run in this test, so there is no backup and the planted file is all the loader
    // has; an added save would change the damaged cases. Among the duplicates, snail comes unset
    // and then set and stays unowned, while pig2 comes set and then unset and is owned. The
    // truncated case is the first half of the good file, which ends before its root is closed, so
    // nothing in it counts.
    const std::vector<Case> cases = {
        {"a good file", good, {"cube", "snail", "pig2"}, "snail", Quiet},
        {"byte-order mark, CRLF and indentation",
         "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<Items "
         "SelectedItem=\"pig2\">\r\n"
         "    " +
             item("pig2", set) + "\r\n</Items>\r\n",
         {"cube", "pig2"},
         "pig2",
         Quiet},
        // With no other copy, a damaged record costs its own item only.
        {"ADS not Base64",
         doc("SelectedItem=\"snail\" ADS=\"%%%\"", item("snail", set)),
         {"cube", "snail"},
         "snail",
         Damaged},
        {"a Price not Base64: the items around it keep their flags",
         doc("", item("snail", set) + item("pig2", "***") + item("chick", set)),
         {"cube", "snail", "chick"},
         "<none>",
         Damaged},
        {"a token of no number",
         doc("", item("snail", *Cryptography::DES::DESEncrypt("owned"))),
         {"cube"},
         "<none>",
         Damaged},
        {"a token that does not decipher reads as set",
         doc("", item("snail", "AAAAAAAAAAA=")),
         {"cube", "snail"},
         "<none>",
         Damaged},
        {"missing attributes",
         doc("",
             "<Item Price=\"" + set + "\"/><Item Name=\"snail\"/><Item Name=\"pig2\" Price=\"\"/>"),
         {"cube"},
         "<none>",
         Quiet},
        {"duplicate names: the first wins",
         doc("",
             item("snail", unset) + item("snail", set) + item("pig2", set) + item("pig2", unset)),
         {"cube", "pig2"},
         "<none>",
         Quiet},
        {"a chosen item that no longer exists",
         doc("SelectedItem=\"unicorn\"", item("snail", set)),
         {"cube", "snail"},
         "<none>",
         Quiet},
        {"other elements and attributes are ignored",
         doc("Extra=\"1\"", "<Thing Name=\"snail\" Price=\"" + set + "\"/><!-- c -->" +
                                item("pig2", set) + "<Item Name=\"chick\" Price=\"" + set +
                                "\"><Price>x</Price></Item>"),
         {"cube", "pig2", "chick"},
         "<none>",
         Quiet},
        {"wrong root",
         "<Shop SelectedItem=\"snail\">" + item("snail", set) + "</Shop>",
         {"cube"},
         "<none>",
         Warns},
        {"not XML", "snail=owned", {"cube"}, "<none>", Warns},
        {"truncated", good.substr(0, good.size() / 2), {"cube"}, "<none>", Warns},
        {"zero-filled", std::string(256, '\0'), {"cube"}, "<none>", Warns},
        {"empty", "", {"cube"}, "<none>", Warns},
        {"an entity bomb",
         "<!DOCTYPE Items [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;\">]>"
         "<Items SelectedItem=\"&b;\">" +
             item("snail", set) + "</Items>",
         {"cube", "snail"},
         "<none>",
         Quiet},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared for each case, because the log checks below also demand that the other kinds of
        // message are absent.
        log->Clear();
        Write(ShopFile(), c.text);
        Reload();
        EXPECT_EQ(Owned(), c.owned);
        EXPECT_EQ(Selected(), c.selected);
        // Compared in both directions: a quiet or damaged case fails if this warning appears, and
        // a warning case fails if it does not.
        EXPECT_EQ(Warned("Loading Shop Config File:"), c.logs == Warns);
        EXPECT_EQ(log->HasError("Loading Shop Config File:"), c.logs == Damaged);
        if (c.logs == Damaged) {
            EXPECT_TRUE(log->HasError("no whole copy of the shop file"));
        }
    }
}

TEST_F(ShopFileTest, FirstStartWarnsOnceAndOwnsNothingMore) {
    MakeShop(kSmallRoster);
    // ElementsAre matches the whole list, so a second warning would fail too. A missing file is
    // normal on a first start, which is why it is no error.
    EXPECT_THAT(log->warnings(),
                ElementsAre("Loading Shop Config File:shop config file not exists"));
    EXPECT_THAT(Owned(), ElementsAre("cube"));
    EXPECT_EQ(Selected(), "<none>");
}

TEST_F(ShopFileTest, BackupHoldsTheFileAsItWasBeforeEachSave) {
    MakeShop(kSmallRoster);
    shop->SaveConfig();
    // The first save finds no earlier file, so there is nothing to back up.
    EXPECT_FALSE(platform::Files::Exists(LastFile()));
    const std::string first = Read(ShopFile());
    Item("snail")->SetIsActivated(true);
    shop->SaveConfig();
    EXPECT_EQ(Read(LastFile()), first);
    const std::string second = Read(ShopFile());
    // The state is unchanged, but this save still moves the backup on from the first text to the
    // second. The two are distinguishable because each save makes new tokens.
    shop->SaveConfig();
    EXPECT_EQ(Read(LastFile()), second);
    EXPECT_FALSE(platform::Files::Exists(TempFile()));
}

TEST_F(ShopFileTest, ASaveCutShortAtAnyStepLosesNothing) {
    MakeShop(kSmallRoster);
    // Three states: the older backup, the state before the save (A), the one saved (B).
    const std::string older = ShopConfigHelper::BuildConfigText(shop->Items());
    Item("snail")->SetIsActivated(true);
    shop->SetSelectedItem(Item("snail"));
    const std::string a = ShopConfigHelper::BuildConfigText(shop->Items());
    Item("pig2")->SetIsActivated(true);
    shop->SetSelectedItem(Item("pig2"));
    const std::string b = ShopConfigHelper::BuildConfigText(shop->Items());
    const std::vector<std::string> ownedA{"cube", "snail"}, ownedB{"cube", "snail", "pig2"};

    struct Files {
        const char* step;
        std::string shopXml, lastXml, tempXml;  // empty: no such file
        std::string partialOf;                  // the file being written when the save was cut
        bool expectB;
    };
    const std::string half = b.substr(0, b.size() / 2);
    // The rows follow a save in order: copy Shop.xml to the backup, delete it, write the temporary
    // file, rename that to Shop.xml. Up to the point where the temporary file is whole the result
    // is A, and from then on it is B. After the delete the backup alone carries A, so the copy
    // must be finished before the delete.
    const std::vector<Files> states = {
        {"before the save", a, older, "", "", false},
        {"backup copy under way", a, older, "", LastFile(), false},
        {"after the backup copy", a, a, "", "", false},
        {"after deleting Shop.xml", "", a, "", "", false},
        {"temporary file under way", "", a, "", TempFile(), false},
        {"after writing TempShop.xml", "", a, b, "", true},
        {"after the rename", b, a, "", "", true},
    };
    namespace fs = std::filesystem;
    for (const Files& s : states) {
        SCOPED_TRACE(s.step);
        // Empties the folder so that a file from the previous row cannot rescue this one.
        fs::remove_all(ShopConfigHelper::GetConfigFileDirectory());
        if (!s.shopXml.empty()) Write(ShopFile(), s.shopXml);
        if (!s.lastXml.empty()) Write(LastFile(), s.lastXml);
        if (!s.tempXml.empty()) Write(TempFile(), s.tempXml);
        // A file being written stays under its own temporary name until it is whole.
        if (!s.partialOf.empty()) Write(s.partialOf + ".tmp", half);
        // The live items still hold the result of the row before, so the loader has to set pig2
        // both on and off as the rows require. A half-written file under its own temporary name
        // must be ignored.
        Reload();
        EXPECT_EQ(Owned(), s.expectB ? ownedB : ownedA);
        EXPECT_EQ(Selected(), s.expectB ? "pig2" : "snail");
    }
}

TEST_F(ShopFileTest, ADamagedFileFallsBackToTheBackup) {
    MakeShop(kSmallRoster);
    Item("chick")->SetIsActivated(true);
    shop->OnItemSelected(Item("chick"));
    shop->SaveConfig();  // the backup now holds the same state
    // Zeros hold no document at all, so the choice and the flags must both come from the backup.
    Write(ShopFile(), std::string(300, '\0'));
    Reload();
    EXPECT_THAT(Owned(), ElementsAre("cube", "chick"));
    EXPECT_EQ(Selected(), "chick");
    EXPECT_TRUE(Warned("LastShop.xml"));

    // A readable temporary file comes before the backup.
    Item("snail")->SetIsActivated(true);
    // The temporary file gets a state with snail, and the live flag is then switched off again.
    // The backup has no snail, so finding it owned after the reload proves that the temporary file
    // was read first.
    Write(TempFile(), ShopConfigHelper::BuildConfigText(shop->Items()));
    Item("snail")->SetIsActivated(false);
    Reload();
    EXPECT_THAT(Owned(), ElementsAre("cube", "snail", "chick"));
}

// One flipped byte in a token: a '*' is no Base64 letter.
std::string DamagePrice(std::string text, const std::string& name) {
    const std::string at = "Name=\"" + name + "\" Price=\"";
    const size_t pos = text.find(at);
    // An ASSERT macro cannot be used in a function that returns a value, so this records the
    // failure and the check below guards the write.
    EXPECT_NE(pos, std::string::npos) << text;
    // Overwrites the first letter of the token in place. The length and the XML stay intact, so
    // the damage is limited to one record.
    if (pos != std::string::npos) text[pos + at.size()] = '*';
    return text;
}

TEST_F(ShopFileTest, OneBadTokenReadsTheBackupAndTheNextSaveLosesNothing) {
    MakeShop(kSmallRoster);
    Item("snail")->SetIsActivated(true);
    Item("chick")->SetIsActivated(true);
    shop->OnItemSelected(Item("chick"));
    shop->SaveConfig();  // the backup now holds the same state
    const std::string damaged = DamagePrice(Read(ShopFile()), "snail");
    Write(ShopFile(), damaged);
    // Taken before the reload and the save, to show later that neither of them changed the backup.
    const std::string backup = Read(LastFile());

    log->Clear();
    Reload();
    // The damaged file could still supply the other items, but with a whole backup at hand the
    // loader takes that one, so snail is not lost.
    EXPECT_THAT(Owned(), ElementsAre("cube", "snail", "chick"));
    EXPECT_EQ(Selected(), "chick");
    EXPECT_TRUE(log->HasError("Shop.xml is damaged: the Price of \"snail\": it is not Base64"))
        << log->errors().front();

    // The save keeps the damaged file aside and the whole backup where it is.
    log->Clear();
    // Copying Shop.xml over the backup as usual would replace the last whole copy with the damaged
    // one. The save sets it aside instead and then writes a new file.
    shop->SaveConfig();
    EXPECT_EQ(Read(ShopConfigHelper::GetDamagedConfigFilePath()), damaged);
    EXPECT_EQ(Read(LastFile()), backup);
    EXPECT_TRUE(Warned("Backups Shop Config:damaged"));
    Reload();
    EXPECT_THAT(Owned(), ElementsAre("cube", "snail", "chick"));
    // Shop.xml is whole again after the save, so this reload has no damage to report.
    EXPECT_TRUE(log->errors().empty());
}

// A save stopped right after its backup step, with a damaged Shop.xml: the
// backup must still be the last whole copy, or nothing readable is left.
TEST_F(ShopFileTest, TheBackupStepNeverCopiesADamagedFile) {
    MakeShop(kSmallRoster);
    Item("pig2")->SetIsActivated(true);
    shop->OnItemSelected(Item("pig2"));
    shop->SaveConfig();
    // The choice made the first save and SaveConfig the second, so the backup already has pig2
    // owned and chosen.
    const std::string whole = Read(LastFile());
    for (const std::string& damaged :
         {DamagePrice(whole, "pig2"), std::string(300, '\0'), whole.substr(0, whole.size() / 2)}) {
        SCOPED_TRACE(damaged.size());
        Write(ShopFile(), damaged);
        // Only the backup step is run, which leaves the files as a save stopped at that point
        // would.
        ShopConfigHelper::BackupsShopConfig();
        // The damaged file is moved and not copied, so the reload below has nothing but the backup
        // to read.
        EXPECT_FALSE(platform::Files::Exists(ShopFile()));
        EXPECT_EQ(Read(LastFile()), whole);
        EXPECT_EQ(Read(ShopConfigHelper::GetDamagedConfigFilePath()), damaged);
        Reload();
        EXPECT_THAT(Owned(), ElementsAre("cube", "pig2"));
        EXPECT_EQ(Selected(), "pig2");
    }
}

TEST_F(ShopFileTest, AFailedWriteIsLoggedAndKeepsThePreviousState) {
    MakeShop(kSmallRoster);
    Item("snail")->SetIsActivated(true);
    shop->OnItemSelected(Item("snail"));
    // Something in the way of the temporary file: it cannot be written.
    std::filesystem::create_directories(TempFile());
    Item("pig2")->SetIsActivated(true);
    log->Clear();
    shop->SaveConfig();
    EXPECT_TRUE(log->HasError("Saving Shop Config:"));

    // Switched off in the live items, so pig2 could only come back from a file that the failed
    // save had written.
    Item("pig2")->SetIsActivated(false);
    Reload();
    EXPECT_THAT(Owned(), ElementsAre("cube", "snail"));
    EXPECT_EQ(Selected(), "snail");
}

TEST_F(ShopFileTest, AFolderThatCannotBeMadeIsLogged) {
    MakeShop(kSmallRoster);
    // A file where the folder should be.
    platform::Files::CreateDirectory(platform::Files::PersistentDataPath() + "/Resources");
    // The parent folder is made first, so that a plain file can take the place of the config
    // folder.
    ASSERT_TRUE(platform::Files::WriteAllText(ShopConfigHelper::GetConfigFileDirectory(), "x"));
    log->Clear();
    shop->SaveConfig();
    // The save must report the failure in the log and return; an exception leaving it would fail
    // the test.
    EXPECT_TRUE(log->HasError("Saving Shop Config:"));
    // The file in the way keeps its content, so a save does not clear the path by force.
    EXPECT_EQ(Read(ShopConfigHelper::GetConfigFileDirectory()), "x");
}

}  // namespace

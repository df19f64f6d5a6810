#include "shop/ShopConfigHelper.h"

#include <pugixml.hpp>

#include <climits>
#include <exception>
#include <sstream>

#include "persistence/DES.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/files/Files.h"
#include "shop/Shop.h"

namespace MoravelGame::Tools::Shop {
namespace {

using platform::Debug;
using platform::Files;

constexpr std::string_view kLoadProblem = "Loading Shop Config File:";
constexpr std::string_view kSaveProblem = "Saving Shop Config:";
constexpr std::string_view kBackupProblem = "Backups Shop Config:";
constexpr std::string_view kNoFile = "shop config file not exists";

void Warn(std::string_view problem) {
    std::string line(kLoadProblem);
    line += problem;
    Debug::LogWarning(line);
}

// Whitespace as a number parser of the platform the file format came from
// skips it: tab, line feed, vertical tab, form feed, carriage return, blank.
bool IsBlank(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// A whole 32-bit decimal with optional blanks around it and an optional sign.
bool ParseInt32(std::string_view text, int64_t& out) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return false;
    int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
        if (value > int64_t(INT_MAX) + 1) return false;
    }
    if (negative) value = -value;
    if (value > INT_MAX || value < INT_MIN) return false;
    out = value;
    return true;
}

struct Token {
    bool flag = false;
    // Why the token cannot be one the writer made; empty when it can.
    std::string damage;
};

// Throws Cryptography::FormatException when the token is not Base64.
Token DecodeToken(std::string_view token) {
    if (token.empty()) return {};  // an absent token: not set
    auto plain = Cryptography::DES::DESDecrypt(token);
    // A token that deciphers to nothing counts as the number 0.
    if (!plain) return {true, "it does not decipher"};
    int64_t n = 0;
    if (!ParseInt32(*plain, n)) return {false, "it deciphers to no number"};
    return {n % 2 == 0, {}};
}

// The token's flag, or none when it is not Base64; damage is counted in doc.
std::optional<bool> ReadToken(std::string_view token, const std::string& what,
                              ShopConfigHelper::Document& doc) {
    Token t;
    std::optional<bool> flag;
    try {
        t = DecodeToken(token);
        flag = t.flag;
    } catch (const std::exception& e) {
        t.damage = std::string("it is not Base64 (") + e.what() + ")";
    }
    if (!t.damage.empty() && doc.damagedRecords++ == 0) doc.problem = what + ": " + t.damage;
    return flag;
}

std::string DamageLine(const std::string& path, const ShopConfigHelper::Document& doc) {
    std::string line = std::string(kLoadProblem) + path + " is damaged: " + doc.problem;
    if (doc.damagedRecords > 1)
        line += ", and " + std::to_string(doc.damagedRecords - 1) + " more damaged records";
    return line;
}

void ApplySelection(const ShopConfigHelper::Document& doc) {
    Shop* shop = Shop::Inst();
    if (shop && doc.selectedItem) shop->SetSelectedItem(shop->GetItem(*doc.selectedItem));
}

}  // namespace

std::string ShopConfigHelper::GetConfigFileDirectory() {
    return Files::Combine(Files::PersistentDataPath(), CONFIG_DIRECTORY);
}
std::string ShopConfigHelper::GetConfigFilePath() {
    return Files::Combine(Files::PersistentDataPath(), CONFIG_PATH);
}
std::string ShopConfigHelper::GetTempConfigFilePath() {
    return Files::Combine(Files::PersistentDataPath(), TEMP_CONFIG_PATH);
}
std::string ShopConfigHelper::GetLastConfigFilePath() {
    return Files::Combine(Files::PersistentDataPath(), LAST_CONFIG_PATH);
}
std::string ShopConfigHelper::GetDamagedConfigFilePath() {
    return Files::Combine(Files::PersistentDataPath(), DAMAGED_CONFIG_PATH);
}

std::string ShopConfigHelper::MakePriceString(bool pIsSet) {
    // r in 0 .. 2^31-2, nudged to the flag's parity: N stays within 0 .. 2^31-1.
    int64_t n = platform::Random::Range(0, INT_MAX);
    const bool even = n % 2 == 0;
    if (pIsSet != even) n += 1;
    auto token = Cryptography::DES::DESEncrypt(std::to_string(n));
    return token ? std::move(*token) : std::string();
}

std::string ShopConfigHelper::GetItemPriceString(IShopItem* pItem) {
    return MakePriceString(pItem && pItem->IsActivated());
}

std::string ShopConfigHelper::GetAdsPriceString() {
    Shop* shop = Shop::Inst();
    return MakePriceString(shop ? shop->IsNoAds() : true);
}

bool ShopConfigHelper::GetPrice(std::string_view pEncryptedPrice) {
    return DecodeToken(pEncryptedPrice).flag;
}

std::string ShopConfigHelper::BuildConfigText(const std::vector<IShopItem*>& pItems) {
    pugi::xml_document doc;
    auto decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "utf-8";
    pugi::xml_node root = doc.append_child(NODE_ROOT);
    Shop* shop = Shop::Inst();
    IShopItem* selected = shop ? shop->SelectedItem() : nullptr;
    root.append_attribute(TAG_SELECTED_ITEM_NAME) = selected ? selected->Name().c_str() : "";
    root.append_attribute(TAG_ADS) = GetAdsPriceString().c_str();
    for (IShopItem* item : pItems) {
        if (!item) continue;
        pugi::xml_node node = root.append_child(NODE_ITEM);
        node.append_attribute(TAG_ITEM_NAME) = item->Name().c_str();
        node.append_attribute(TAG_ITEM_PRICE) = GetItemPriceString(item).c_str();
    }
    std::ostringstream out;
    doc.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
    return std::move(out).str();
}

void ShopConfigHelper::BackupsShopConfig() {
    const std::string path = GetConfigFilePath();
    if (!Files::Exists(path)) return;
    std::string line(kBackupProblem);
    // A damaged file must not replace the last whole copy: the game is playing
    // from that copy, and a crash before the new Shop.xml lands would leave
    // nothing readable. It is kept aside for the player instead.
    const std::optional<std::string> text = Files::ReadAllText(path);
    if (!text || !ReadDocument(*text).Whole()) {
        const std::string aside = GetDamagedConfigFilePath();
        if (Files::Move(path, aside))
            Debug::LogWarning(line + "damaged " + path + " kept as " + aside);
        else
            Debug::LogError(line + "cannot keep the damaged " + path + " aside");
        return;
    }
    // Without a backup the old file must stay where it is.
    if (!Files::Copy(path, GetLastConfigFilePath())) {
        Debug::LogError(line + "cannot copy " + path + " to " + GetLastConfigFilePath());
        return;
    }
    if (!Files::Delete(path)) Debug::LogError(line + "cannot delete " + path);
}

bool ShopConfigHelper::SaveConfig(const std::vector<IShopItem*>& pItems) {
    const std::string line(kSaveProblem);
    std::string text;
    try {
        text = BuildConfigText(pItems);
    } catch (const std::exception& e) {
        Debug::LogError(line + e.what());
        return false;
    }
    const std::string folder = GetConfigFileDirectory();
    if (!Files::CreateDirectory(folder)) {
        Debug::LogError(line + "cannot create folder " + folder);
        return false;
    }
    BackupsShopConfig();
    // Written through its own flushed temporary, so TempShop.xml is whole on
    // disk before it becomes Shop.xml.
    const std::string temp = GetTempConfigFilePath();
    if (!Files::WriteAllText(temp, text)) {
        Debug::LogError(line + "cannot write " + temp);
        return false;
    }
    // rename(2) replaces a Shop.xml that the backup step could not delete, so
    // the new content is never left stranded in the temporary file.
    if (!Files::Move(temp, GetConfigFilePath())) {
        Debug::LogError(line + "cannot rename " + temp);
        return false;
    }
    return true;
}

ShopConfigHelper::Document ShopConfigHelper::ReadDocument(std::string_view pText) {
    Document doc;
    pugi::xml_document xml;
    pugi::xml_parse_result parsed = xml.load_buffer(pText.data(), pText.size());
    if (!parsed) {
        doc.problem =
            std::string(parsed.description()) + " at offset " + std::to_string(parsed.offset);
        return doc;
    }
    pugi::xml_node root = xml.document_element();
    if (std::string_view(root.name()) != NODE_ROOT) {
        doc.problem = std::string("no root element ") + NODE_ROOT;
        return doc;
    }
    doc.isDocument = true;
    if (pugi::xml_attribute selected = root.attribute(TAG_SELECTED_ITEM_NAME))
        doc.selectedItem = selected.value();
    // Read for its check only: the no-adverts flag stays set whatever it says.
    if (pugi::xml_attribute ads = root.attribute(TAG_ADS)) ReadToken(ads.value(), TAG_ADS, doc);
    // A damaged record costs its own item only; the ones after it still read.
    for (pugi::xml_node item : root.children(NODE_ITEM)) {
        pugi::xml_attribute name = item.attribute(TAG_ITEM_NAME);
        if (!name) continue;
        pugi::xml_attribute price = item.attribute(TAG_ITEM_PRICE);
        if (!price) continue;
        const std::string what =
            std::string("the ") + TAG_ITEM_PRICE + " of \"" + name.value() + "\"";
        if (std::optional<bool> flag = ReadToken(price.value(), what, doc))
            doc.flags.try_emplace(name.value(), *flag);
    }
    return doc;
}

bool ShopConfigHelper::ReadConfig(std::string_view pText, Flags& pFlags) {
    Document doc = ReadDocument(pText);
    if (!doc.isDocument) Warn(doc.problem);
    ApplySelection(doc);
    for (auto& [name, flag] : doc.flags) pFlags.try_emplace(name, flag);
    return doc.Whole();
}

ShopConfigHelper::Flags ShopConfigHelper::LoadConfig() {
    // A save cut short after the backup step leaves only the temporary file;
    // the backup holds the state before the last save.
    const std::string paths[] = {GetConfigFilePath(), GetTempConfigFilePath(),
                                 GetLastConfigFilePath()};
    std::optional<Document> damaged;
    std::string damagedPath;
    bool anyFile = false;
    for (const std::string& path : paths) {
        if (!Files::Exists(path)) continue;
        if (&path == &paths[2]) Warn("reading the backup " + path);
        anyFile = true;
        std::optional<std::string> text = Files::ReadAllText(path);
        Document doc = text ? ReadDocument(*text) : Document{};
        if (!text) doc.problem = "cannot read it";
        if (doc.Whole()) {
            ApplySelection(doc);
            return std::move(doc.flags);
        }
        if (!doc.isDocument) {
            Warn(path + ": " + doc.problem);
            continue;
        }
        Debug::LogError(DamageLine(path, doc));
        if (!damaged) {
            damaged = std::move(doc);
            damagedPath = path;
        }
    }
    if (!anyFile) Warn(kNoFile);
    if (!damaged) return {};
    // No whole copy anywhere: what still reads beats losing every character.
    Debug::LogError(std::string(kLoadProblem) +
                    "no whole copy of the shop file; using what reads of " + damagedPath);
    ApplySelection(*damaged);
    return std::move(damaged->flags);
}

}  // namespace MoravelGame::Tools::Shop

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

std::string ReadableOrEmpty(const std::string& path) {
    auto text = Files::ReadAllText(path);
    return text ? std::move(*text) : std::string();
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
    if (pEncryptedPrice.empty()) return false;
    auto plain = Cryptography::DES::DESDecrypt(pEncryptedPrice);
    int64_t n = 0;
    // A token that deciphers to nothing counts as the number 0.
    if (plain && !ParseInt32(*plain, n)) return false;
    return n % 2 == 0;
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
    // Without a backup the old file must stay where it is.
    if (!Files::Copy(path, GetLastConfigFilePath())) {
        Debug::LogError(line + "cannot copy " + path + " to " + GetLastConfigFilePath());
        return;
    }
    if (!Files::Delete(path)) Debug::LogError(line + "cannot delete " + path);
}

void ShopConfigHelper::SaveConfig(const std::vector<IShopItem*>& pItems) {
    const std::string line(kSaveProblem);
    std::string text;
    try {
        text = BuildConfigText(pItems);
    } catch (const std::exception& e) {
        Debug::LogError(line + e.what());
        return;
    }
    const std::string folder = GetConfigFileDirectory();
    if (!Files::CreateDirectory(folder)) {
        Debug::LogError(line + "cannot create folder " + folder);
        return;
    }
    BackupsShopConfig();
    // Written through its own flushed temporary, so TempShop.xml is whole on
    // disk before it becomes Shop.xml.
    const std::string temp = GetTempConfigFilePath();
    if (!Files::WriteAllText(temp, text)) {
        Debug::LogError(line + "cannot write " + temp);
        return;
    }
    // rename(2) replaces a Shop.xml that the backup step could not delete, so
    // the new content is never left stranded in the temporary file.
    if (!Files::Move(temp, GetConfigFilePath())) Debug::LogError(line + "cannot rename " + temp);
}

bool ShopConfigHelper::ReadConfig(std::string_view pText, Flags& pFlags) {
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_buffer(pText.data(), pText.size());
    if (!parsed) {
        Warn(std::string(parsed.description()) + " at offset " + std::to_string(parsed.offset));
        return false;
    }
    pugi::xml_node root = doc.document_element();
    if (std::string_view(root.name()) != NODE_ROOT) {
        Warn(std::string("no root element ") + NODE_ROOT);
        return false;
    }
    try {
        if (pugi::xml_attribute selected = root.attribute(TAG_SELECTED_ITEM_NAME)) {
            if (Shop* shop = Shop::Inst()) shop->SetSelectedItem(shop->GetItem(selected.value()));
        }
        // Read for its check only: the no-adverts flag stays set whatever it says.
        if (pugi::xml_attribute ads = root.attribute(TAG_ADS)) GetPrice(ads.value());
        for (pugi::xml_node item : root.children(NODE_ITEM)) {
            pugi::xml_attribute name = item.attribute(TAG_ITEM_NAME);
            if (!name) continue;
            pugi::xml_attribute price = item.attribute(TAG_ITEM_PRICE);
            if (!price) continue;
            const bool flag = GetPrice(price.value());
            pFlags.try_emplace(name.value(), flag);
        }
    } catch (const std::exception& e) {
        // A token that is not Base64 ends the reading; what came before stays.
        Warn(e.what());
    }
    return true;
}

ShopConfigHelper::Flags ShopConfigHelper::LoadConfig() {
    Flags flags;
    const std::string shopPath = GetConfigFilePath();
    const std::string tempPath = GetTempConfigFilePath();
    const bool haveShop = Files::Exists(shopPath);
    const bool haveTemp = Files::Exists(tempPath);
    if (haveShop && ReadConfig(ReadableOrEmpty(shopPath), flags)) return flags;
    if (haveTemp && ReadConfig(ReadableOrEmpty(tempPath), flags)) return flags;
    if (!haveShop && !haveTemp) Warn(kNoFile);
    // Neither gave a document: a save cut short after the backup step, or a
    // damaged file. The backup holds the state before the last save.
    const std::string lastPath = GetLastConfigFilePath();
    if (Files::Exists(lastPath)) {
        Warn("reading the backup " + lastPath);
        ReadConfig(ReadableOrEmpty(lastPath), flags);
    }
    return flags;
}

}  // namespace MoravelGame::Tools::Shop

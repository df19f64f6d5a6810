#pragma once
// The shop file: which characters are owned and which one is chosen, kept
// from one start of the app to the next. Each ownership flag is stored as a
// DES-enciphered random number whose parity is the flag, fresh at every save.
// Saving moves the old file aside as LastShop.xml and writes TempShop.xml,
// flushed to disk, before renaming it to Shop.xml; reading falls back to the
// temporary file and then to the backup, so a save cut short at any step
// loses nothing. Only a copy that reads whole is used or backed up: a damaged
// Shop.xml is kept aside as Shop.xml.damaged, never copied over the backup.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shop/IShopItem.h"

namespace MoravelGame::Tools::Shop {

class ShopConfigHelper {
  public:
    static constexpr std::string_view CONFIG_DIRECTORY = "Resources/Data";
    static constexpr std::string_view CONFIG_FILE = "Shop.xml";
    static constexpr std::string_view CONFIG_PATH = "Resources/Data/Shop.xml";
    static constexpr std::string_view TEMP_CONFIG_FILE = "TempShop.xml";
    static constexpr std::string_view TEMP_CONFIG_PATH = "Resources/Data/TempShop.xml";
    static constexpr std::string_view LAST_CONFIG_FILE = "LastShop.xml";
    static constexpr std::string_view LAST_CONFIG_PATH = "Resources/Data/LastShop.xml";
    static constexpr std::string_view DAMAGED_CONFIG_PATH = "Resources/Data/Shop.xml.damaged";

    static constexpr const char* NODE_ROOT = "Items";
    static constexpr const char* TAG_SELECTED_ITEM_NAME = "SelectedItem";
    static constexpr const char* TAG_ADS = "ADS";
    static constexpr const char* NODE_ITEM = "Item";
    static constexpr const char* TAG_ITEM_NAME = "Name";
    static constexpr const char* TAG_ITEM_PRICE = "Price";

    using Flags = std::map<std::string, bool, std::less<>>;

    // One document as read. A damaged record is a flag token that is not
    // Base64 or does not decipher to a number: the writer never makes one, so
    // it means the file was changed on disk. Damaged records give no flag when
    // not Base64, and otherwise decode as GetPrice decodes them.
    struct Document {
        bool isDocument = false;  // parsed, with the "Items" root
        Flags flags;
        std::optional<std::string> selectedItem;  // the root's SelectedItem, when present
        int damagedRecords = 0;
        std::string problem;  // why it is no document, or its first damaged record
        bool Whole() const { return isDocument && damagedRecords == 0; }
    };
    static Document ReadDocument(std::string_view pText);

    // Writes the items, the shop's chosen item and its no-adverts flag; true
    // once Shop.xml holds them. Failures go to the error log as "Saving Shop Config:…".
    static bool SaveConfig(const std::vector<IShopItem*>& pItems);
    // Item name → owned, and the shop's SelectedItem, from the first of
    // Shop.xml, TempShop.xml and LastShop.xml that reads whole; when none
    // does, from what reads of the first damaged one. Never throws; a missing
    // or unparsable file is a warning "Loading Shop Config File:…", a damaged
    // one an error.
    static Flags LoadConfig();
    // Reads one document's text into pFlags and sets the shop's SelectedItem
    // from it. True only when it reads whole.
    static bool ReadConfig(std::string_view pText, Flags& pFlags);

    // Flag tokens.
    static std::string GetItemPriceString(IShopItem* pItem);
    static std::string GetAdsPriceString();
    // Throws Cryptography::FormatException when the token is not Base64.
    static bool GetPrice(std::string_view pEncryptedPrice);
    static std::string MakePriceString(bool pIsSet);

    static std::string GetConfigFileDirectory();
    static std::string GetConfigFilePath();
    static std::string GetTempConfigFilePath();
    static std::string GetLastConfigFilePath();
    static std::string GetDamagedConfigFilePath();

    // Copies Shop.xml to LastShop.xml, then deletes Shop.xml. A Shop.xml that
    // does not read whole is moved to Shop.xml.damaged instead, and the backup
    // keeps the last whole copy.
    static void BackupsShopConfig();

    // The document SaveConfig writes, as text.
    static std::string BuildConfigText(const std::vector<IShopItem*>& pItems);
};

}  // namespace MoravelGame::Tools::Shop

#pragma once
// The shop file: which characters are owned and which one is chosen, kept
// from one start of the app to the next. Each ownership flag is stored as a
// DES-enciphered random number whose parity is the flag, fresh at every save.
// Saving moves the old file aside as LastShop.xml and writes TempShop.xml,
// flushed to disk, before renaming it to Shop.xml; reading falls back to the
// temporary file and then to the backup, so a save cut short at any step
// loses nothing.
#include <map>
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

    static constexpr const char* NODE_ROOT = "Items";
    static constexpr const char* TAG_SELECTED_ITEM_NAME = "SelectedItem";
    static constexpr const char* TAG_ADS = "ADS";
    static constexpr const char* NODE_ITEM = "Item";
    static constexpr const char* TAG_ITEM_NAME = "Name";
    static constexpr const char* TAG_ITEM_PRICE = "Price";

    using Flags = std::map<std::string, bool, std::less<>>;

    // Writes the items, the shop's chosen item and its no-adverts flag.
    // Failures go to the error log as "Saving Shop Config:…".
    static void SaveConfig(const std::vector<IShopItem*>& pItems);
    // Item name → owned, and the shop's SelectedItem from the file. Never
    // throws; problems are logged as warnings "Loading Shop Config File:…".
    static Flags LoadConfig();
    // Reads one document's text into pFlags as LoadConfig does. False when the
    // text is no shop document at all (does not parse, or no "Items" root);
    // true otherwise, also when a bad token stopped the reading part-way.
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

    // Copies Shop.xml to LastShop.xml, then deletes Shop.xml.
    static void BackupsShopConfig();

    // The document SaveConfig writes, as text.
    static std::string BuildConfigText(const std::vector<IShopItem*>& pItems);
};

}  // namespace MoravelGame::Tools::Shop

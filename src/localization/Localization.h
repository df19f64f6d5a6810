#pragma once
// Keyed texts of the current language, with English as the fallback, read from
// the XML resource "LocalizationText". Main thread only.
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/core/Application.h"

namespace pugi {
class xml_node;
}

class Localization {
  public:
    static constexpr std::string_view LANGUAGE_ENGLISH = "EN";
    static constexpr std::string_view LANGUAGE_SIMPLIFIED_CHINESE = "CN";
    static constexpr std::string_view LANGUAGE_JAPANESE = "JP";
    static constexpr std::string_view LANGUAGE_FRENCH = "FR";
    static constexpr std::string_view LANGUAGE_GERMAN = "GE";
    static constexpr std::string_view LANGUAGE_ITALY = "IT";
    static constexpr std::string_view LANGUAGE_KOREA = "KR";
    static constexpr std::string_view LANGUAGE_RUSSIA = "RU";
    static constexpr std::string_view LANGUAGE_SPANISH = "SP";
    static constexpr std::string_view LANGUAGE_DEFAULT = "EN";
    static constexpr std::string_view CONTENT_FILE_NAME = "LocalizationText";
    static constexpr std::string_view XML_NODE_KEY = "TextKey";
    static constexpr std::string_view XML_ATTRIBUTE_NAME = "name";
    static constexpr std::string_view ALERT_DUMPLACATION =
        " has been found multiple times in the XML allowed only once!";
    static constexpr std::string_view ALERT_KEY_MISSING = " No Text defined";

    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using Table = std::unordered_map<std::string, std::string, KeyHash, std::equal_to<>>;

    // The current language's text, else the English one, else key + " No Text
    // defined"; the key alone while no table could be read.
    static std::string GetText(std::string_view key);

    static const std::string& Language() { return _language; }
    static const std::string& GetLanguage() { return _language; }
    // A new code rebuilds the tables; the current code again does nothing.
    static void SetLanguage(std::string_view language);
    static void SetLanguage(platform::SystemLanguage language);
    // Grows with every change of language, so a shown text can tell that it
    // is out of date.
    static int Revision() { return _revision; }
    static std::string_view LanguageEnumToString(platform::SystemLanguage pEnum);

    // Each built from the resource whenever it is empty when read, unless the
    // last build failed (then only a new language reads it again).
    static const Table& Content();
    static const Table& DefaultContent();
    static const Table& GetContent() { return Content(); }

    // Loads the resource and rebuilds both tables; on a missing resource or a
    // damaged document the error is logged and the tables keep what they held.
    static void CreateContent();
    // The same from a document's text (the loader's whole parsing path).
    static void CreateContentFromText(std::string_view xml);
    // Reads the entries of the group element.
    static void AddContent(const pugi::xml_node& xNode);

    static void Reset();

  private:
    static void Put(Table& table, const std::string& key, std::string text);
    static void Fail(std::string message);

    static inline std::string _language{LANGUAGE_DEFAULT};
    static inline Table _content;
    static inline Table _defaultContent;
    static inline int _revision = 0;
    // The last build failed: lookups do not read the table again on their own.
    static inline bool _unreadable = false;
    // The failure last logged, so the same one is told once.
    static inline std::string _lastFailure;
};

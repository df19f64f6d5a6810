#include "localization/Localization.h"

#include <pugixml.hpp>

#include "platform/core/Log.h"
#include "platform/core/Statics.h"
#include "platform/files/Resources.h"

namespace {

// "EN" for both <EN> and <x:EN>.
std::string_view LocalName(const pugi::xml_node& n) {
    std::string_view name = n.name();
    if (auto colon = name.rfind(':'); colon != std::string_view::npos)
        name.remove_prefix(colon + 1);
    return name;
}

// Every piece of text inside the element, CDATA included, in document order.
void AppendInnerText(const pugi::xml_node& n, std::string& out) {
    for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling()) {
        if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata)
            out += c.value();
        else if (c.type() == pugi::node_element)
            AppendInnerText(c, out);
    }
}

}  // namespace

PELLORA_STATIC_RESET({ Localization::Reset(); });

void Localization::Reset() {
    _language = std::string(LANGUAGE_DEFAULT);
    _content.clear();
    _defaultContent.clear();
    _unreadable = false;
    _lastFailure.clear();
}

std::string Localization::GetText(std::string_view key) {
    const Table& content = Content();
    if (auto it = content.find(key); it != content.end()) return it->second;
    const Table& fallback = DefaultContent();
    if (auto it = fallback.find(key); it != fallback.end()) return it->second;
    // Without any table the key itself reads best: most keys are the Chinese texts.
    if (_unreadable && content.empty() && fallback.empty()) return std::string(key);
    std::string missing(key);
    missing += ALERT_KEY_MISSING;
    return missing;
}

void Localization::SetLanguage(std::string_view language) {
    if (language == _language) return;
    _language = std::string(language);
    ++_revision;
    CreateContent();
}

void Localization::SetLanguage(platform::SystemLanguage language) {
    SetLanguage(LanguageEnumToString(language));
}

std::string_view Localization::LanguageEnumToString(platform::SystemLanguage pEnum) {
    using platform::SystemLanguage;
    switch (pEnum) {
        case SystemLanguage::Chinese:
        case SystemLanguage::ChineseSimplified:
            return LANGUAGE_SIMPLIFIED_CHINESE;
        // The table holds no traditional characters: English reads better than
        // simplified ones to those players.
        case SystemLanguage::French:
            return LANGUAGE_FRENCH;
        case SystemLanguage::German:
            return LANGUAGE_GERMAN;
        case SystemLanguage::Italian:
            return LANGUAGE_ITALY;
        case SystemLanguage::Japanese:
            return LANGUAGE_JAPANESE;
        case SystemLanguage::Korean:
            return LANGUAGE_KOREA;
        case SystemLanguage::Russian:
            return LANGUAGE_RUSSIA;
        case SystemLanguage::Spanish:
            return LANGUAGE_SPANISH;
        case SystemLanguage::ChineseTraditional:
        case SystemLanguage::English:
        case SystemLanguage::Unknown:
            return LANGUAGE_ENGLISH;
    }
    return LANGUAGE_ENGLISH;
}

const Localization::Table& Localization::Content() {
    if (_content.empty() && !_unreadable) CreateContent();
    return _content;
}

const Localization::Table& Localization::DefaultContent() {
    if (_defaultContent.empty() && !_unreadable) CreateContent();
    return _defaultContent;
}

void Localization::CreateContent() {
    const std::string name(CONTENT_FILE_NAME);
    std::optional<std::string> text = platform::Resources::LoadText(name);
    if (!text) {
        Fail("Localization: the text resource " + name + " is missing");
        return;
    }
    CreateContentFromText(*text);
}

void Localization::CreateContentFromText(std::string_view xml) {
    const std::string name(CONTENT_FILE_NAME);
    pugi::xml_document doc;
    // Declaration, comments and instructions are nodes of the document too: the
    // table's layout is fixed by position, so they must be seen to be counted.
    constexpr unsigned kFlags = pugi::parse_default | pugi::parse_declaration |
                                pugi::parse_comments | pugi::parse_pi | pugi::parse_doctype;
    const pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size(), kFlags);
    if (!parsed) {
        Fail("Localization: " + name + " is not well-formed XML (" + parsed.description() +
             " at byte " + std::to_string(parsed.offset) + ")");
        return;
    }
    // The declaration, then the root; the root's first node is the group.
    const pugi::xml_node root = doc.first_child().next_sibling();
    if (root.type() != pugi::node_element) {
        Fail("Localization: " + name +
             " does not hold an XML declaration followed by its root element");
        return;
    }
    const pugi::xml_node group = root.first_child();
    if (group.type() != pugi::node_element) {
        Fail("Localization: the first node in the root of " + name +
             " is not the group of TextKey entries");
        return;
    }
    _content.clear();
    _defaultContent.clear();
    _unreadable = false;
    _lastFailure.clear();
    AddContent(group);
}

void Localization::Fail(std::string message) {
    // Every lookup would otherwise read the table again and tell the same
    // failure again; it is told once, and lookups stop reading until the
    // language is set again.
    _unreadable = true;
    if (message == _lastFailure) return;
    platform::Debug::LogError(message);
    _lastFailure = std::move(message);
}

void Localization::AddContent(const pugi::xml_node& xNode) {
    for (pugi::xml_node entry = xNode.first_child(); entry; entry = entry.next_sibling()) {
        if (entry.type() != pugi::node_element || LocalName(entry) != XML_NODE_KEY) continue;
        const pugi::xml_attribute nameAttr = entry.attribute(XML_ATTRIBUTE_NAME.data());
        if (!nameAttr) continue;
        const std::string key = nameAttr.value();
        for (pugi::xml_node lang = entry.first_child(); lang; lang = lang.next_sibling()) {
            if (lang.type() != pugi::node_element) continue;
            const std::string_view code = LocalName(lang);
            const bool current = code == _language, english = code == LANGUAGE_ENGLISH;
            if (!current && !english) continue;
            std::string text;
            AppendInnerText(lang, text);
            if (current) Put(_content, key, text);
            if (english) Put(_defaultContent, key, std::move(text));
        }
    }
}

void Localization::Put(Table& table, const std::string& key, std::string text) {
    // A key given twice shows the warning in place of its text, so the
    // mistake in the table is seen on screen.
    if (auto it = table.find(key); it != table.end()) {
        it->second = key + std::string(ALERT_DUMPLACATION);
        return;
    }
    table.emplace(key, std::move(text));
}

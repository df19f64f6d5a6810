// The shipped font must draw every character the game can show: every text of
// the localisation table and every string literal of the code (labels, scene
// data). A new text with a character the subset lacks fails here until
// tools/font/make-ui-font has been run again.
#include <SDL2/SDL_ttf.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;
const fs::path kSource = PELLORA_SOURCE_DIR;

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Code points of a UTF-8 text; a broken sequence is reported as U+FFFD.
void AddCodePoints(std::string_view text, std::set<char32_t>& out) {
    for (size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + size_t(len) > text.size()) {
            out.insert(0xFFFD);
            ++i;
            continue;
        }
        char32_t c = len == 1 ? b : b & (0x7F >> len);
        for (int k = 1; k < len; ++k)
            c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        if (c >= 0x20 && c != 0x7F) out.insert(c);
        i += size_t(len);
    }
}

// The contents of the string literals of a C++ source, comments and character
// literals left out; an escape sequence stands for no shown character.
std::string StringLiterals(std::string_view src) {
    std::string out;
    for (size_t i = 0; i < src.size(); ++i) {
        if (src.compare(i, 2, "//") == 0) {
            i = src.find('\n', i);
            if (i == std::string_view::npos) break;
        } else if (src.compare(i, 2, "/*") == 0) {
            i = src.find("*/", i + 2);
            if (i == std::string_view::npos) break;
            ++i;
        } else if (src[i] == '\'') {
            for (++i; i < src.size() && src[i] != '\''; ++i)
                if (src[i] == '\\') ++i;
        } else if (src[i] == '"') {
            for (++i; i < src.size() && src[i] != '"' && src[i] != '\n'; ++i) {
                if (src[i] == '\\')
                    ++i;
                else
                    out += src[i];
            }
        }
    }
    return out;
}

std::string Utf8(char32_t c) {
    std::string s;
    if (c < 0x80) {
        s += char(c);
    } else if (c < 0x800) {
        s += char(0xC0 | (c >> 6));
        s += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        s += char(0xE0 | (c >> 12));
        s += char(0x80 | ((c >> 6) & 0x3F));
        s += char(0x80 | (c & 0x3F));
    } else {
        s += char(0xF0 | (c >> 18));
        s += char(0x80 | ((c >> 12) & 0x3F));
        s += char(0x80 | ((c >> 6) & 0x3F));
        s += char(0x80 | (c & 0x3F));
    }
    return s;
}

TEST(FontCoverageTest, LiteralScannerKeepsShownTextOnly) {
    const std::string src =
        "// \"注释\"\n"
        "const char* a = \"开始\"; /* \"块注释\" */ char q = '\"';\n"
        "auto b = \"say \\\"hi\\\"\\n\";\n";
    EXPECT_EQ(StringLiterals(src), "开始say hi");
}

TEST(FontCoverageTest, ShippedFontHasEveryShownCharacter) {
    // Where each character was first met, for the failure message.
    std::map<char32_t, std::string> shown;
    std::set<char32_t> table;
    AddCodePoints(ReadFile(kSource / "assets/LocalizationText.xml"), table);
    for (char32_t c : table) shown.emplace(c, "assets/LocalizationText.xml");
    size_t codeChars = 0;
    for (const auto& e : fs::recursive_directory_iterator(kSource / "src")) {
        const auto ext = e.path().extension();
        if (ext != ".cpp" && ext != ".h") continue;
        std::set<char32_t> code;
        AddCodePoints(StringLiterals(ReadFile(e.path())), code);
        for (char32_t c : code) {
            shown.emplace(c, fs::relative(e.path(), kSource).string());
            codeChars += c > 0x7E;
        }
    }
    for (char32_t c = 0x20; c < 0x7F; ++c) shown.emplace(c, "printable ASCII");
    // Both sources must really have been read: the table and the code are full of Chinese.
    ASSERT_GT(table.size(), 100u);
    ASSERT_GT(codeChars, 100u);

    const fs::path fontFile = kSource / "assets/fonts/ui.ttf";
    ASSERT_TRUE(fs::exists(fontFile));
    // A subset, not a whole CJK font (which weighs megabytes).
    EXPECT_LT(fs::file_size(fontFile), 200u * 1024u);
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    TTF_Font* font = TTF_OpenFont(fontFile.c_str(), 32);
    ASSERT_NE(font, nullptr) << TTF_GetError();
    std::string missing;
    for (const auto& [c, where] : shown)
        if (!TTF_GlyphIsProvided32(font, Uint32(c)))
            missing +=
                "  U+" + std::to_string(unsigned(c)) + " '" + Utf8(c) + "' from " + where + "\n";
    TTF_CloseFont(font);
    TTF_Quit();
    EXPECT_TRUE(missing.empty()) << "the font lacks (run tools/font/make-ui-font):\n" << missing;
}

TEST(FontCoverageTest, AGlyphOutsideTheSubsetIsReportedMissing) {
    // The check above can fail: a character nobody shows is not in the subset.
    ASSERT_EQ(TTF_Init(), 0);
    TTF_Font* font = TTF_OpenFont((kSource / "assets/fonts/ui.ttf").c_str(), 32);
    ASSERT_NE(font, nullptr);
    EXPECT_FALSE(TTF_GlyphIsProvided32(font, U'龘'));
    EXPECT_TRUE(TTF_GlyphIsProvided32(font, U'7'));
    TTF_CloseFont(font);
    TTF_Quit();
}

}  // namespace

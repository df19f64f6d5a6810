/*
 * Checks how platform::BreakLines splits UTF-8 text to fit a width, with a measuring callback that
 * makes every character one unit wide, so widths read as character counts. BreakLines fills an
 * array owned by the caller and returns the number of lines. Each TextLine gives begin and end as
 * byte offsets into the source text, which the tests turn back into substrings.
 */
#include "platform/render/TextLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using platform::TextLine;

// Every character one unit wide, so a box of width n holds n characters.
std::vector<std::string> Break(const std::string& text, float width, int maxLines = 64) {
    // Matches the default maxLines; a larger limit would need a larger array.
    TextLine lines[64];
    const int n = platform::BreakLines(
        text, width, [](uint32_t) { return 1.0f; }, lines, maxLines);
    std::vector<std::string> out;
    // A negative count would turn into a huge size_t, so it is clamped to 0 first.
    out.reserve(size_t(std::max(n, 0)));
    for (int i = 0; i < n; ++i)
        out.push_back(text.substr(lines[i].begin, lines[i].end - lines[i].begin));
    return out;
}

TEST(TextLayoutTest, LinesBreakBetweenWordsAndInsideOnlyTooLongWords) {
    struct Case {
        const char* text;
        float width;
        std::vector<std::string> lines;
    } cases[] = {
        {"Tap to jump", 20, {"Tap to jump"}},
        {"Tap to jump", 8, {"Tap to", "jump"}},
        {"Tap to jump", 6, {"Tap to", "jump"}},  // the space at the edge is not drawn
        {"Tap to jump", 4, {"Tap", "to", "jump"}},
        {"Unbelievable", 5, {"Unbel", "ievab", "le"}},
        {"go Unbelievable", 5, {"go", "Unbel", "ievab", "le"}},
        {"one\ntwo three", 5, {"one", "two", "three"}},
        {"", 5, {""}},
    };
    for (const Case& c : cases) EXPECT_EQ(Break(c.text, c.width), c.lines) << c.text;
}

TEST(TextLayoutTest, ChineseBreaksBetweenAnyTwoCharactersAndKeepsLatinWordsWhole) {
    // 点击屏幕跳跃 is six characters of three bytes each.
    EXPECT_EQ(Break("点击屏幕跳跃", 4), (std::vector<std::string>{"点击屏幕", "跳跃"}));
    // 获得 plus Gold would be six units, so Gold moves down whole; with 奖 it fills five.
    EXPECT_EQ(Break("获得Gold奖励", 5), (std::vector<std::string>{"获得", "Gold奖", "励"}));
}

TEST(TextLayoutTest, TheLastAllowedLineTakesTheRestWithItsWholeWidth) {
    TextLine lines[2];
    const std::string text = "aa bb cc dd";
    const int n = platform::BreakLines(
        text, 2, [](uint32_t) { return 1.0f; }, lines, 2);
    ASSERT_EQ(n, 2);
    EXPECT_EQ(text.substr(lines[1].begin), "bb cc dd");
    // Eight characters in a box of width 2: the last line is measured whole, not cut.
    EXPECT_FLOAT_EQ(lines[1].width, 8);
    EXPECT_FLOAT_EQ(lines[0].width, 2);
}

}  // namespace

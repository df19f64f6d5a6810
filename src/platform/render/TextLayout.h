#pragma once
// Breaking a label's text into lines that fit its box: at the text's own
// breaks, at a space between words, between two CJK characters (Chinese needs
// no spaces), and inside a word only when the word alone is wider than the box.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/render/GlyphAtlas.h"

namespace platform {

struct TextLine {
    size_t begin, end;  // byte range of the line, without the space it broke at
    float width;        // its advance
};

// Ideographs, kana, hangul and full-width punctuation: a line may break on
// either side of each of them.
constexpr bool BreaksAroundCodepoint(uint32_t cp) {
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) ||
           (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFF00 && cp <= 0xFFEF);
}

// Fills up to maxLines lines (at least one, the last one taking the rest) and
// returns how many. advance(cp) gives a code point's advance in the box's units.
template <class Advance>
int BreakLines(const std::string& text, float boxWidth, const Advance& advance, TextLine* lines,
               int maxLines) {
    maxLines = std::max(1, maxLines);
    const float limit = boxWidth + 0.5f;
    int count = 0;
    size_t i = 0, lineStart = 0;
    float w = 0;
    // The last place this line may break: where the line would end, its width
    // there, and where the next line would start with the width up to that.
    bool canBreak = false;
    size_t breakEnd = 0, breakNext = 0;
    float breakWidth = 0, widthAtNext = 0;
    auto push = [&](size_t end, float width) { lines[count++] = {lineStart, end, width}; };
    while (i < text.size() && count < maxLines - 1) {
        const size_t at = i;
        const uint32_t cp = NextCodepoint(text, i);
        if (cp == '\n') {
            push(at, w);
            lineStart = i;
            w = 0;
            canBreak = false;
            continue;
        }
        const float adv = advance(cp);
        if (cp == ' ') {
            // A space never pushes a line over: the line breaks at it instead.
            if (at > lineStart) {
                canBreak = true;
                breakEnd = at, breakWidth = w;
                breakNext = i, widthAtNext = w + adv;
            }
            w += adv;
            continue;
        }
        if (BreaksAroundCodepoint(cp) && at > lineStart) {
            canBreak = true;
            breakEnd = breakNext = at;
            breakWidth = widthAtNext = w;
        }
        if (w > 0 && w + adv > limit) {
            if (canBreak) {
                push(breakEnd, breakWidth);
                lineStart = breakNext;
                w -= widthAtNext;
                canBreak = false;
            }
            // A word wider than the box breaks where it leaves it.
            if (w > 0 && w + adv > limit && count < maxLines - 1) {
                push(at, w);
                lineStart = at;
                w = 0;
            }
        }
        w += adv;
        if (BreaksAroundCodepoint(cp)) {
            canBreak = true;
            breakEnd = breakNext = i;
            breakWidth = widthAtNext = w;
        }
    }
    // The rest, however long, is the last line.
    float rest = w;
    for (size_t k = i; k < text.size();) rest += advance(NextCodepoint(text, k));
    push(text.size(), rest);
    return count;
}

}  // namespace platform

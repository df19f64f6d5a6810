/*
 * Works out where the window goes and keeps that as text between sessions. Load passes the file's
 * text to Parse, and the result, which may be empty, is what Choose takes: it returns the saved
 * placement unchanged or falls back to FirstFor. ToText writes the keys that Parse requires, so
 * the two must change together.
 */
#include "platform/window/WindowPlacement.h"

#include <algorithm>
#include <charconv>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/files/Files.h"

namespace platform {

WindowPlacement WindowPlacement::FirstFor(const RectInt& usable) {
    WindowPlacement p;
    // Integer steps, multiplied before divided: a usable area of 1920x1040 gives height 832, width
    // 468 and a corner 726 right and 104 down from the area's own.
    p.height = std::max(kMinHeight, usable.height * 4 / 5);
    p.width = p.height * 9 / 16;
    // A screen narrower than 9:16 of its height (a phone-shaped one) sets the width instead.
    if (p.width > usable.width * 9 / 10 && usable.width > 0) {
        // With 400x1000 usable, a height of 800 would need a width of 450, over the limit of 360,
        // so the window becomes 360x640.
        p.width = std::max(kMinWidth, usable.width * 9 / 10);
        p.height = p.width * 16 / 9;
    }
    p.x = usable.x + (usable.width - p.width) / 2;
    p.y = usable.y + (usable.height - p.height) / 2;
    return p;
}

WindowPlacement WindowPlacement::Choose(const std::optional<WindowPlacement>& saved,
                                        const std::vector<RectInt>& screens,
                                        const std::vector<RectInt>& usable) {
    const RectInt first = !usable.empty()    ? usable.front()
                          : !screens.empty() ? screens.front()
                                             : RectInt{0, 0, 720, 1280};
    if (!saved) return FirstFor(first);
    int maxW = 0, maxH = 0;
    bool reachable = false;
    // The overlap is negative when window and screen lie apart. A window 540 wide at x 1900 shares
    // only 20 with a 1920 wide screen at 0, too little to count.
    for (const RectInt& s : screens) {
        maxW = std::max(maxW, s.width);
        maxH = std::max(maxH, s.height);
        // Enough of the window on this screen for the player to grab and move it.
        const int w = std::min(saved->x + saved->width, s.x + s.width) - std::max(saved->x, s.x);
        const int h = std::min(saved->y + saved->height, s.y + s.height) - std::max(saved->y, s.y);
        if (w >= 64 && h >= 64) reachable = true;
    }
    // With no screens the maxima stay 0, so any saved placement is refused.
    const bool fits = saved->width >= kMinWidth && saved->height >= kMinHeight &&
                      saved->width <= maxW && saved->height <= maxH;
    if (reachable && fits) return *saved;
    WindowPlacement p = FirstFor(first);
    p.fullscreen = saved->fullscreen;
    return p;
}

std::optional<WindowPlacement> WindowPlacement::Parse(std::string_view text) {
    WindowPlacement p;
    int seen = 0;
    std::istringstream in{std::string(text)};
    std::string key, value;
    while (in >> key >> value) {
        int n = 0;
        auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
        // The whole value must be a number that fits an int: "540px" rejects the text, even under
        // an unknown key.
        if (ec != std::errc() || end != value.data() + value.size()) return std::nullopt;
        if (key == "x")
            p.x = n, seen |= 1;
        else if (key == "y")
            p.y = n, seen |= 2;
        else if (key == "width")
            p.width = n, seen |= 4;
        else if (key == "height")
            p.height = n, seen |= 8;
        else if (key == "fullscreen")
            p.fullscreen = n != 0, seen |= 16;
    }
    // Each key sets its own bit and 1 + 2 + 4 + 8 + 16 = 31, so the order is free, a repeated key
    // keeps its last value and unknown keys are ignored.
    if (seen != 31) return std::nullopt;
    return p;
}

std::string WindowPlacement::ToText() const {
    return "x " + std::to_string(x) + "\ny " + std::to_string(y) + "\nwidth " +
           std::to_string(width) + "\nheight " + std::to_string(height) + "\nfullscreen " +
           (fullscreen ? "1" : "0") + "\n";
}

std::string WindowPlacement::FilePath() {
    return Files::Combine(Files::PersistentDataPath(), "window.txt");
}

std::optional<WindowPlacement> WindowPlacement::Load(const std::string& path) {
    // A missing file gives no warning, unlike one that cannot be read or parsed.
    if (!Files::Exists(path)) return std::nullopt;
    const auto text = Files::ReadAllText(path);
    auto p = text ? Parse(*text) : std::nullopt;
    // A broken file only costs the player the window's last place.
    if (!p) Debug::LogWarning("window settings " + path + " unreadable; the window opens anew");
    return p;
}

bool WindowPlacement::Save(const std::string& path) const {
    return Files::WriteAllText(path, ToText());
}

}  // namespace platform

#pragma once
// Where the desktop window opens: as the player left it (position, size, full
// screen, kept in a small file in the data folder), or, the first time and
// whenever that no longer fits a screen, portrait 9:16 at about 80 % of the
// usable height of the screen it opens on, centred.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/camera/Rect.h"

namespace platform {

struct WindowPlacement {
    int x = 0, y = 0, width = 0, height = 0;
    bool fullscreen = false;

    static constexpr int kMinWidth = 180, kMinHeight = 320;

    // The first window on a screen whose usable area (without panels and docks) is given.
    static WindowPlacement FirstFor(const RectInt& usable);
    // The saved window when it still fits one of the screens (a part of it big
    // enough to grab is on one of them, and it is no bigger than the largest);
    // else the first window for the first screen, keeping the full-screen choice.
    static WindowPlacement Choose(const std::optional<WindowPlacement>& saved,
                                  const std::vector<RectInt>& screens,
                                  const std::vector<RectInt>& usable);

    // "x 10\ny 20\nwidth 540\nheight 960\nfullscreen 0"; nullopt when a line is
    // missing or not a number.
    static std::optional<WindowPlacement> Parse(std::string_view text);
    std::string ToText() const;

    // The settings file in the data folder.
    static std::string FilePath();
    static std::optional<WindowPlacement> Load(const std::string& path);
    bool Save(const std::string& path) const;

    friend bool operator==(const WindowPlacement&, const WindowPlacement&) = default;
};

}  // namespace platform

#pragma once
// Read-only text resources by name from the assets folder.
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class Resources {
public:
    // "LocalizationText" finds assets/LocalizationText.xml (or .txt, or the bare name).
    static std::optional<std::string> LoadText(std::string_view name);
    // The assets folder: $PELLORA_ASSETS, beside the program, the install prefix,
    // or the source tree.
    static const std::string& AssetsPath();
    static void SetAssetsPath(std::string path);
};

}  // namespace platform

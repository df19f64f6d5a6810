#pragma once
// Read-only data shipped with the game (the assets folder). Every read goes
// through SDL's file streams, which on Android read from inside the APK.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct SDL_RWops;

namespace platform {

class Resources {
  public:
    // "LocalizationText" finds assets/LocalizationText.xml (or .txt, .json, or the bare name).
    static std::optional<std::string> LoadText(std::string_view name);
    // A file under the assets folder by its relative name ("sprites/coin.png").
    static std::optional<std::vector<uint8_t>> LoadBytes(std::string_view relative);
    // Any file by its path, through the same streams; none when it cannot be read.
    static std::optional<std::vector<uint8_t>> ReadFile(const std::string& path);
    // An open stream on a file (for readers that take one); nullptr when missing.
    static SDL_RWops* Open(const std::string& path);

    // The assets folder, found once: beside the program (an install's
    // ../share/pellora/assets, then assets/), then $PELLORA_ASSETS, then, in
    // developer builds only, the source tree's. Empty when none is found.
    static const std::string& AssetsPath();
    static void SetAssetsPath(std::string path);
    // Whether there are assets to read at all.
    static bool Found();
    // The name to open an asset by ("fonts/ui.ttf" under the assets folder).
    static std::string Locate(std::string_view relative);
    // What keeps the program from running with its assets, in words a player
    // can act on; none when the folder is there with its text table.
    static std::optional<std::string> Problem();
};

}  // namespace platform

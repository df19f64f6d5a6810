#include "platform/files/Resources.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>

#include "platform/files/FileBackend.h"
#include "platform/files/Files.h"

namespace platform {
namespace fs = std::filesystem;
namespace {
std::string g_assets;

bool HasAssets(const fs::path& p) {
    std::error_code ec;
    return fs::is_directory(p, ec);
}
}  // namespace

const std::string& Resources::AssetsPath() {
    if (!g_assets.empty()) return g_assets;
    if (const char* env = std::getenv("PELLORA_ASSETS"); env && *env && HasAssets(env)) {
        g_assets = env;
        return g_assets;
    }
    if (char* base = SDL_GetBasePath()) {
        fs::path b(base);
        SDL_free(base);
        for (auto cand : {b / "assets", b / ".." / "share" / "pellora" / "assets"}) {
            if (HasAssets(cand)) {
                g_assets = cand.lexically_normal().string();
                return g_assets;
            }
        }
    }
    g_assets = PELLORA_SOURCE_ASSETS;
    return g_assets;
}

void Resources::SetAssetsPath(std::string path) { g_assets = std::move(path); }

std::optional<std::string> Resources::LoadText(std::string_view name) {
    const std::string base = Files::Combine(AssetsPath(), name);
    // The program's own read-only data, never on the player's disk that a test may model.
    FileBackend& io = PosixFileBackend();
    for (const char* ext : {".xml", ".txt", ".json", ""}) {
        std::string p = base + ext;
        if (!io.IsFile(p)) continue;
        std::string text;
        if (io.ReadFile(p, text.max_size(), text) != 0) return std::nullopt;
        return text;
    }
    return std::nullopt;
}

}  // namespace platform

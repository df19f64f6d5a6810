#include "platform/files/Resources.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/files/Files.h"

namespace platform {
namespace fs = std::filesystem;
namespace {

std::string g_assets;
bool g_searched = false;

bool IsFolder(const fs::path& p) {
    std::error_code ec;
    return fs::is_directory(p, ec);
}

const char* EnvAssets() {
    const char* env = std::getenv("PELLORA_ASSETS");
    return env && *env ? env : nullptr;
}

// The places looked at, in order. A folder named in the environment that is
// not there ends the search: the player asked for it, so it is not guessed past.
std::vector<std::string> Candidates() {
    std::vector<std::string> out;
    if (char* base = SDL_GetBasePath()) {
        const fs::path b(base);
        SDL_free(base);
        out.push_back((b / ".." / "share" / "pellora" / "assets").lexically_normal().string());
        out.push_back((b / "assets").lexically_normal().string());
    }
    if (const char* env = EnvAssets()) {
        out.emplace_back(env);
        if (!IsFolder(env)) return out;
    }
#ifdef PELLORA_SOURCE_ASSETS
    // Developer builds run from their build tree; a release never looks there.
    out.emplace_back(PELLORA_SOURCE_ASSETS);
#endif
    return out;
}

}  // namespace

bool Resources::Found() {
#ifdef __ANDROID__
    // The APK's assets are the root of relative names, read by SDL's streams.
    return true;
#else
    return !AssetsPath().empty();
#endif
}

std::string Resources::Locate(std::string_view relative) {
    const std::string& assets = AssetsPath();
    return assets.empty() ? std::string(relative) : Files::Combine(assets, relative);
}

const std::string& Resources::AssetsPath() {
#ifdef __ANDROID__
    return g_assets;
#endif
    if (!g_assets.empty() || g_searched) return g_assets;
    g_searched = true;
    for (const std::string& c : Candidates())
        if (IsFolder(c)) {
            g_assets = c;
            break;
        }
    return g_assets;
}

void Resources::SetAssetsPath(std::string path) {
    g_assets = std::move(path);
    g_searched = true;
}

std::optional<std::string> Resources::Problem() {
    if (!Found()) {
        if (const char* env = EnvAssets(); env && !IsFolder(env))
            return std::string("PELLORA_ASSETS names ") + env + ", which is not a folder";
        std::string where;
        for (const std::string& c : Candidates()) where += (where.empty() ? "" : ", ") + c;
        return "the game's assets folder is missing (looked in " + where +
               "); install the game or set PELLORA_ASSETS to its assets folder";
    }
    if (SDL_RWops* rw = Open(Locate("LocalizationText.xml"))) {
        SDL_RWclose(rw);
        return std::nullopt;
    }
    return "the game's assets folder " + AssetsPath() + " has no LocalizationText.xml";
}

SDL_RWops* Resources::Open(const std::string& path) {
    // A folder opens as a stream on some systems; only files are resources.
    if (IsFolder(path)) return nullptr;
    return SDL_RWFromFile(path.c_str(), "rb");
}

std::optional<std::vector<uint8_t>> Resources::ReadFile(const std::string& path) {
    SDL_RWops* rw = Open(path);
    if (!rw) return std::nullopt;
    std::vector<uint8_t> bytes;
    const Sint64 size = SDL_RWsize(rw);
    if (size > 0) bytes.reserve(size_t(size));
    uint8_t chunk[16384];
    bool failed = false;
    for (;;) {
        const size_t n = SDL_RWread(rw, chunk, 1, sizeof chunk);
        if (n == 0) {
            // SDL 2 tells a read error from the end only through its error text.
            failed = size >= 0 && Sint64(bytes.size()) < size;
            break;
        }
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
    SDL_RWclose(rw);
    if (failed) return std::nullopt;
    return bytes;
}

std::optional<std::vector<uint8_t>> Resources::LoadBytes(std::string_view relative) {
    if (!Found()) return std::nullopt;
    return ReadFile(Locate(relative));
}

std::optional<std::string> Resources::LoadText(std::string_view name) {
    if (!Found()) return std::nullopt;
    const std::string base = Locate(name);
    for (const char* ext : {".xml", ".txt", ".json", ""})
        if (auto bytes = ReadFile(base + ext)) return std::string(bytes->begin(), bytes->end());
    return std::nullopt;
}

}  // namespace platform

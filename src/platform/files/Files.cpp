/*
 * Turns whole-file operations into calls on the current back end, and its errno results into bool
 * or optional, logging most failures. Text writes, byte writes and copies all end in
 * ReplaceAtomically, which writes a temporary, flushes it, closes it, renames it over the target
 * and flushes the folder, in that order. The back end pointer and the data folder path are shared
 * by the whole process. The path is chosen on first use and kept until it is set or reset.
 */
#include "platform/files/Files.h"

#include <SDL.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>

#include "platform/core/Log.h"
#include "platform/core/Statics.h"
#include "platform/files/FileBackend.h"

namespace platform {
namespace fs = std::filesystem;
namespace {

std::string g_dataPath;
// Not a game static: a test's back end stays in place across the resets of a
// simulated restart.
FileBackend* g_backend = &PosixFileBackend();

PELLORA_STATIC_RESET({ g_dataPath.clear(); });

constexpr std::string_view kTempSuffix = ".tmp";

// "saves/a.txt" gives "saves"; a bare "a.txt" has no parent and gives ".", so that there is still
// a folder to open and flush.
std::string ParentOf(const std::string& path) {
    auto p = fs::path(path).parent_path();
    return p.empty() ? std::string(".") : p.string();
}

void LogIoError(const char* what, const std::string& path, int err) {
    Debug::LogError(std::string(what) + " " + path + ": " + std::strerror(err));
}

}  // namespace

FileBackend& Files::Backend() {
    return *g_backend;
}

FileBackend* Files::SetBackend(FileBackend* backend) {
    FileBackend* previous = g_backend;
    g_backend = backend ? backend : &PosixFileBackend();
    return previous;
}

// Each scope restores the back end it found, so nested scopes must end in the reverse order of
// their creation.
ScopedFileBackend::ScopedFileBackend(FileBackend& backend)
    : mPrevious(Files::SetBackend(&backend)) {}

ScopedFileBackend::~ScopedFileBackend() {
    Files::SetBackend(mPrevious);
}

const std::string& Files::PersistentDataPath() {
    // Empty means not chosen yet; after a static reset the next call chooses again.
    if (g_dataPath.empty()) {
        // A variable that is set but empty counts as not set.
        if (const char* env = std::getenv("PELLORA_DATA_DIR"); env && *env) {
            g_dataPath = env;
        } else if (char* pref = SDL_GetPrefPath("Moravel", "Pellora")) {
            g_dataPath = pref;
            // SDL allocated this string, so SDL frees it, once it has been copied.
            SDL_free(pref);
        } else {
            g_dataPath = (fs::temp_directory_path() / "pellora").string();
        }
        while (g_dataPath.size() > 1 && g_dataPath.back() == '/') g_dataPath.pop_back();
        CreateDirectory(g_dataPath);
    }
    return g_dataPath;
}

void Files::SetPersistentDataPath(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    // An empty path is stored too, and sends the next PersistentDataPath call back to the
    // environment and SDL.
    g_dataPath = std::move(path);
    if (!g_dataPath.empty()) CreateDirectory(g_dataPath);
}

bool Files::Exists(const std::string& path) {
    return g_backend->IsFile(path);
}

std::optional<std::string> Files::ReadAllText(const std::string& path) {
    // One below the largest value, because ReadAtMost adds one: the largest itself would wrap to a
    // limit of 0 and read nothing.
    return ReadAtMost(path, std::numeric_limits<std::size_t>::max() - 1);
}

std::optional<std::string> Files::ReadAtMost(const std::string& path, std::size_t maxBytes) {
    std::string text;
    // With maxBytes 100, a file of 5000 bytes comes back as 101, and a size over 100 tells the
    // caller there was more. An empty file gives an empty string, not nullopt.
    if (g_backend->ReadFile(path, maxBytes + 1, text) != 0) return std::nullopt;
    return text;
}

bool Files::ReplaceAtomically(const std::string& path, std::span<const uint8_t> bytes) {
    FileBackend& io = *g_backend;
    // Beside the target, so that the rename stays within one folder and can swap the names in a
    // single step.
    const std::string tmp = path + std::string(kTempSuffix);
    int fd = -1;
    if (int err = io.OpenForWrite(tmp, fd)) {
        LogIoError("cannot create", tmp, err);
        return false;
    }
    // On any failure the temporary goes and the old file stays as it was.
    auto fail = [&](const char* what, const std::string& name, int err, bool open) {
        // open is false once Close has been tried, since a handle must not be closed twice, even
        // when the first close reported an error.
        if (open) io.Close(fd);
        io.Remove(tmp);
        LogIoError(what, name, err);
        return false;
    };
    if (int err = io.Write(fd, bytes.data(), bytes.size()))
        return fail("cannot write", tmp, err, true);
    // The data must reach the disk before the rename: otherwise a power cut could leave the new
    // name on incomplete content.
    if (int err = io.Sync(fd)) return fail("cannot flush", tmp, err, true);
    if (int err = io.Close(fd)) return fail("cannot close", tmp, err, false);
    if (int err = io.Rename(tmp, path)) return fail("cannot replace", path, err, false);
    // Only now is the new name itself on the disk: until then a power cut
    // brings back the old file.
    io.SyncFolder(ParentOf(path));
    return true;
}

bool Files::RemoveStaleTemporary(const std::string& path) {
    const std::string tmp = path + std::string(kTempSuffix);
    // False here means there was nothing to remove and logs nothing, unlike the failed removal
    // below.
    if (!g_backend->IsFile(tmp)) return false;
    if (int err = g_backend->Remove(tmp)) {
        LogIoError("cannot remove", tmp, err);
        return false;
    }
    Debug::LogWarning("removed " + tmp + ", left by a save that was cut short");
    return true;
}

bool Files::WriteAllText(const std::string& path, std::string_view text) {
    return ReplaceAtomically(path,
                             std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

bool Files::WriteAllBytes(const std::string& path, std::span<const uint8_t> bytes) {
    return ReplaceAtomically(path, bytes);
}

bool Files::Copy(const std::string& from, const std::string& to) {
    // The whole file is held in memory, and is read to the end before the destination is touched.
    auto text = ReadAllText(from);
    if (!text) {
        Debug::LogError("cannot read " + from);
        return false;
    }
    return WriteAllText(to, *text);
}

bool Files::Move(const std::string& from, const std::string& to) {
    if (int err = g_backend->Rename(from, to)) {
        LogIoError("cannot move", from, err);
        return false;
    }
    g_backend->SyncFolder(ParentOf(to));
    return true;
}

bool Files::Delete(const std::string& path) {
    int err = g_backend->Remove(path);
    // A file that is already gone gives false without an error in the log.
    if (err == ENOENT) return false;
    if (err) LogIoError("cannot delete", path, err);
    return err == 0;
}

bool Files::CreateDirectory(const std::string& path) {
    if (int err = g_backend->CreateFolders(path)) {
        LogIoError("cannot create folder", path, err);
        return false;
    }
    return true;
}

std::string Files::Combine(std::string_view folder, std::string_view name) {
    std::string out(folder);
    // "a" and "a/" with "b" both give "a/b"; an empty folder gives "b" alone, so the result stays
    // relative.
    if (!out.empty() && out.back() != '/') out += '/';
    out += name;
    return out;
}

}  // namespace platform

#pragma once
// Files in the persistent data folder and beside the program.
// Every write that replaces a file goes through a temporary file that is
// flushed to disk and renamed over the old one, so a crash leaves either the
// old or the new content, never half of one.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace platform {

class FileBackend;

class Files {
  public:
    // The folder for the player's data; created on first use.
    // Order: SetPersistentDataPath (--data-dir), $PELLORA_DATA_DIR, SDL_GetPrefPath.
    static const std::string& PersistentDataPath();
    static void SetPersistentDataPath(std::string path);

    static bool Exists(const std::string& path);
    static std::optional<std::string> ReadAllText(const std::string& path);
    // At most maxBytes + 1 bytes, so a caller can tell a file that is larger
    // than it will ever need without reading all of it.
    static std::optional<std::string> ReadAtMost(const std::string& path, std::size_t maxBytes);
    // Replace the file safely; false (with an error logged) when it could not be
    // written, in which case the old file is still there.
    static bool WriteAllText(const std::string& path, std::string_view text);
    static bool WriteAllBytes(const std::string& path, std::span<const uint8_t> bytes);
    // Copy replaces the destination safely too.
    static bool Copy(const std::string& from, const std::string& to);
    // Rename; replaces the destination. The folder is flushed afterwards.
    static bool Move(const std::string& from, const std::string& to);
    static bool Delete(const std::string& path);
    static bool CreateDirectory(const std::string& path);
    static std::string Combine(std::string_view folder, std::string_view name);

    // Writes the bytes to path+".tmp", flushes it and renames it over path, then
    // flushes the folder. The building block of every safe write above.
    static bool ReplaceAtomically(const std::string& path, std::span<const uint8_t> bytes);
    // Removes the temporary a crash left behind in a write of path; path itself
    // is not touched. True (with a warning logged) when there was one.
    static bool RemoveStaleTemporary(const std::string& path);

    // The file system under all of the above (see FileBackend.h).
    static FileBackend& Backend();
    // Returns the one before; nullptr puts the real file system back.
    static FileBackend* SetBackend(FileBackend* backend);
};

}  // namespace platform

#include "platform/files/Files.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/core/Statics.h"

namespace platform {
namespace fs = std::filesystem;
namespace {

std::string g_dataPath;

PELLORA_STATIC_RESET({ g_dataPath.clear(); });

std::string ParentOf(const std::string& path) {
    auto p = fs::path(path).parent_path();
    return p.empty() ? std::string(".") : p.string();
}

bool FsyncFolder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

void LogIoError(const char* what, const std::string& path, int err) {
    Debug::LogError(std::string(what) + " " + path + ": " + std::strerror(err));
}

}  // namespace

const std::string& Files::PersistentDataPath() {
    if (g_dataPath.empty()) {
        if (const char* env = std::getenv("PELLORA_DATA_DIR"); env && *env) {
            g_dataPath = env;
        } else if (char* pref = SDL_GetPrefPath("Moravel", "Pellora")) {
            g_dataPath = pref;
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
    g_dataPath = std::move(path);
    if (!g_dataPath.empty()) CreateDirectory(g_dataPath);
}

bool Files::Exists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

std::optional<std::string> Files::ReadAllText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return std::move(ss).str();
}

bool Files::ReplaceAtomically(const std::string& path, std::span<const uint8_t> bytes) {
    const std::string tmp = path + ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        LogIoError("cannot create", tmp, errno);
        return false;
    }
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            int err = errno;
            ::close(fd);
            ::unlink(tmp.c_str());
            LogIoError("cannot write", tmp, err);
            return false;
        }
        done += size_t(n);
    }
    if (::fsync(fd) != 0) {
        int err = errno;
        ::close(fd);
        ::unlink(tmp.c_str());
        LogIoError("cannot flush", tmp, err);
        return false;
    }
    if (::close(fd) != 0) {
        int err = errno;
        ::unlink(tmp.c_str());
        LogIoError("cannot close", tmp, err);
        return false;
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        int err = errno;
        ::unlink(tmp.c_str());
        LogIoError("cannot replace", path, err);
        return false;
    }
    FsyncFolder(ParentOf(path));
    return true;
}

bool Files::WriteAllText(const std::string& path, std::string_view text) {
    return ReplaceAtomically(
        path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

bool Files::WriteAllBytes(const std::string& path, std::span<const uint8_t> bytes) {
    return ReplaceAtomically(path, bytes);
}

bool Files::Copy(const std::string& from, const std::string& to) {
    auto text = ReadAllText(from);
    if (!text) {
        Debug::LogError("cannot read " + from);
        return false;
    }
    return WriteAllText(to, *text);
}

bool Files::Move(const std::string& from, const std::string& to) {
    if (::rename(from.c_str(), to.c_str()) != 0) {
        LogIoError("cannot move", from, errno);
        return false;
    }
    FsyncFolder(ParentOf(to));
    return true;
}

bool Files::Delete(const std::string& path) {
    std::error_code ec;
    bool removed = fs::remove(path, ec);
    if (ec) LogIoError("cannot delete", path, ec.value());
    return removed && !ec;
}

bool Files::CreateDirectory(const std::string& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    if (ec) {
        LogIoError("cannot create folder", path, ec.value());
        return false;
    }
    return true;
}

std::string Files::Combine(std::string_view folder, std::string_view name) {
    std::string out(folder);
    if (!out.empty() && out.back() != '/') out += '/';
    out += name;
    return out;
}

}  // namespace platform

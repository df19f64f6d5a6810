/*
 * Implements the back end with direct POSIX calls, plus the standard library for creating folders.
 * It holds no state of its own: open files are plain descriptors that the caller passes back to
 * Write, Sync and Close. Reads and writes loop until the work is done, because one system call may
 * move fewer bytes than asked.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "platform/files/FileBackend.h"

namespace platform {
namespace {

class Posix final : public FileBackend {
  public:
    bool IsFile(const std::string& path) override {
        struct stat st {};
        // stat follows symbolic links, so a link to a regular file counts and a folder does not.
        return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
    }

    int ReadFile(const std::string& path, std::size_t limit, std::string& out) override {
        out.clear();
        int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return errno;
        // Straight into the text, sized by the file as it is now (a file that
        // grows meanwhile is read on in steps), so a big file is not copied
        // over and over as the text grows.
        struct stat st {};
        std::size_t size = 0;
        // One byte of room beyond the file lets the read that finds the end happen without growing
        // the text. For 100000 bytes the buffer is 100001: the first read can fill 100000 and the
        // next returns 0.
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0)
            size = std::min(std::size_t(st.st_size) + 1, limit);
        constexpr std::size_t kStep = 16384;
        int err = 0;
        std::size_t used = 0;
        while (used < limit) {
            // Grows only when full, by at least kStep unless limit is nearer.
            if (used == out.size()) out.resize(std::min(limit, std::max(size, used + kStep)));
            ssize_t n = ::read(fd, out.data() + used, out.size() - used);
            if (n < 0) {
                // A signal interrupted the call before any data moved, so it is simply tried
                // again.
                if (errno == EINTR) continue;
                err = errno;
                break;
            }
            if (n == 0) break;
            used += std::size_t(n);
        }
        // Cuts off the unused room; after an error, the bytes read before it remain.
        out.resize(used);
        ::close(fd);
        return err;
    }

    int OpenForWrite(const std::string& path, int& handle) override {
        handle = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        return handle < 0 ? errno : 0;
    }

    int Write(int handle, const std::uint8_t* data, std::size_t size) override {
        std::size_t done = 0;
        while (done < size) {
            ssize_t n = ::write(handle, data + done, size - done);
            if (n < 0) {
                if (errno == EINTR) continue;
                return errno;
            }
            // A short write moves on by what was taken, and the loop sends the rest.
            done += std::size_t(n);
        }
        return 0;
    }

    int Sync(int handle) override { return ::fsync(handle) == 0 ? 0 : errno; }
    int Close(int handle) override { return ::close(handle) == 0 ? 0 : errno; }

    int Rename(const std::string& from, const std::string& to) override {
        return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
    }

    int Remove(const std::string& path) override { return ::remove(path.c_str()) == 0 ? 0 : errno; }

    int SyncFolder(const std::string& folder) override {
        int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) return errno;
        // errno is saved before close, which could overwrite it.
        int err = ::fsync(fd) == 0 ? 0 : errno;
        ::close(fd);
        return err;
    }

    int CreateFolders(const std::string& path) override {
        std::error_code ec;
        std::filesystem::create_directories(path, ec);
        // Folders that already exist are no error and give 0.
        return ec.value();
    }
};

}  // namespace

// Built on the first call, so a global in another source file can take its address during
// start-up, whatever the initialisation order.
FileBackend& PosixFileBackend() {
    static Posix posix;
    return posix;
}

}  // namespace platform

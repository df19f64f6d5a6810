#pragma once
// The few file-system calls that Files is built from, one virtual call each, so
// that tests can run the whole file layer on a model of a disk (one that loses
// what was not yet flushed when the power goes). The real back end is POSIX.
// Every call returns 0 or an errno value.
#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

class FileBackend {
  public:
    virtual ~FileBackend() = default;

    virtual bool IsFile(const std::string& path) = 0;
    // Up to limit bytes of the file into out (replaced).
    virtual int ReadFile(const std::string& path, std::size_t limit, std::string& out) = 0;

    // Creates the file or empties it, for writing through handle.
    virtual int OpenForWrite(const std::string& path, int& handle) = 0;
    // All of the bytes, or an error.
    virtual int Write(int handle, const std::uint8_t* data, std::size_t size) = 0;
    // The file's data on the disk (fsync).
    virtual int Sync(int handle) = 0;
    virtual int Close(int handle) = 0;
    // Replaces to if it exists.
    virtual int Rename(const std::string& from, const std::string& to) = 0;
    // A file or an empty folder; ENOENT when there is none.
    virtual int Remove(const std::string& path) = 0;
    // The folder's entries (new, renamed and removed names) on the disk.
    virtual int SyncFolder(const std::string& folder) = 0;
    // The folder and any missing parents.
    virtual int CreateFolders(const std::string& path) = 0;
};

// The real file system; what Files uses unless a test installs another.
FileBackend& PosixFileBackend();

// Files runs on backend while this lives, and on the one before it afterwards.
class ScopedFileBackend {
  public:
    explicit ScopedFileBackend(FileBackend& backend);
    ~ScopedFileBackend();
    ScopedFileBackend(const ScopedFileBackend&) = delete;
    ScopedFileBackend& operator=(const ScopedFileBackend&) = delete;

  private:
    FileBackend* mPrevious;
};

}  // namespace platform

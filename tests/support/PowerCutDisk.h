#pragma once
// A disk in memory for the file layer (install it with platform::ScopedFileBackend)
// that keeps apart what the process sees from what a power cut would leave:
// file data counts from its fsync on, and a new name, a rename or a removal
// from the fsync of its folder on. A kill loses nothing the process had handed
// to the kernel; a cut loses everything not yet made durable.
// Folders themselves are durable as soon as they are made.
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/files/FileBackend.h"

namespace testing_support {

class PowerCutDisk final : public platform::FileBackend {
  public:
    // What a cut leaves of file data written since its last fsync.
    enum class Loss {
        Unflushed,  // none of it: the file has its last flushed content
        Torn,       // the first half of what the process saw (size landed, data did not)
    };

    // The whole disk, to start several trials from the same state.
    struct Image {
        struct Node {
            std::string data;     // as the process sees it
            std::string durable;  // as of its last fsync
        };
        std::map<int, Node> nodes;
        std::map<std::string, int> names;         // what the process sees
        std::map<std::string, int> durableNames;  // what the folders' last fsync recorded
        std::set<std::string> folders;
        int nextNode = 1;
    };

    Image Snapshot() const { return mImage; }
    void Restore(const Image& image);

    // A file as if written and flushed long ago; its folders are made.
    void PutDurable(const std::string& path, const std::string& text);
    // The process's view.
    std::optional<std::string> Contents(const std::string& path) const;
    std::vector<std::string> FileNames() const;

    // Write operations (create, write, fsync, close, rename, remove, folder fsync,
    // folder creation) done so far.
    int Writes() const { return mWrites; }
    // The power goes right after the n-th write operation from now; 0: never.
    void CutAfter(int writes);
    // The power goes now. Until PowerOn every call fails with EIO, as the
    // process that made them is gone.
    void CutNow();
    bool IsDown() const { return mDown; }
    void PowerOn() { mDown = false; }

    Loss loss = Loss::Unflushed;
    // A careless writer, to show that the trials catch one: these calls
    // succeed and do nothing.
    bool ignoreFileSyncs = false;
    bool ignoreFolderSyncs = false;

    bool IsFile(const std::string& path) override;
    int ReadFile(const std::string& path, std::size_t limit, std::string& out) override;
    int OpenForWrite(const std::string& path, int& handle) override;
    int Write(int handle, const std::uint8_t* data, std::size_t size) override;
    int Sync(int handle) override;
    int Close(int handle) override;
    int Rename(const std::string& from, const std::string& to) override;
    int Remove(const std::string& path) override;
    int SyncFolder(const std::string& folder) override;
    int CreateFolders(const std::string& path) override;

  private:
    // Counts one write operation and cuts the power when it is the armed one.
    void Wrote();
    bool HasFolder(const std::string& path) const;
    Image::Node* Open(int handle);

    Image mImage;
    std::map<int, int> mHandles;  // handle -> node
    int mNextHandle = 3;
    int mWrites = 0;
    int mCutAt = 0;
    bool mDown = false;
};

// Where a trial's power cut fell.
struct PowerCut {
    int afterWrite;     // 1 .. writes of the save
    bool saveReturned;  // the save had finished: its new state must be there
};

// Cuts the power after every write operation of save in turn, and once after
// save has returned. Before each trial the disk is put back as it is now and
// restart() runs (fresh process state); after the cut the power comes back and
// check() says what is wrong with what the disk kept ("" when nothing).
// Returns one line per trial that went wrong. Fails the test if save wrote nothing.
std::vector<std::string> CutPowerAtEveryWrite(PowerCutDisk& disk,
                                              const std::function<void()>& restart,
                                              const std::function<void()>& save,
                                              const std::function<std::string(PowerCut)>& check);

}  // namespace testing_support

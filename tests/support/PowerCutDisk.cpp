/*
 * Keeps files as numbered nodes with two texts each, the visible one and the flushed one, and two
 * name tables that point to those nodes. Ordinary calls change the visible side, Sync and
 * SyncFolder copy it to the durable side, and CutNow puts the durable side back over the visible
 * one. A call that changes the disk ends in Wrote, which counts it and may cut the power there.
 * CutPowerAtEveryWrite uses that count to learn how long a save is, then replays it with the cut
 * one write later each time.
 */
#include "support/PowerCutDisk.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

namespace testing_support {
namespace {

// A bare file name has no parent, so "a.txt" gives ".", a folder that HasFolder always accepts.
std::string ParentOf(const std::string& path) {
    auto p = std::filesystem::path(path).parent_path();
    return p.empty() ? std::string(".") : p.string();
}

}  // namespace

// Open handles go, as they point to nodes of the replaced image. The write count and the loss and
// ignore settings stay, so callers must compare two readings of Writes().
void PowerCutDisk::Restore(const Image& image) {
    mImage = image;
    mHandles.clear();
    mCutAt = 0;
    mDown = false;
}

void PowerCutDisk::PutDurable(const std::string& path, const std::string& text) {
    for (auto p = std::filesystem::path(path).parent_path(); !p.empty() && p != p.root_path();
         p = p.parent_path())
        mImage.folders.insert(p.string());
    auto it = mImage.names.find(path);
    const int id = it != mImage.names.end() ? it->second : mImage.nextNode++;
    mImage.nodes[id] = {text, text};
    mImage.names[path] = id;
    mImage.durableNames[path] = id;
}

std::optional<std::string> PowerCutDisk::Contents(const std::string& path) const {
    auto it = mImage.names.find(path);
    if (it == mImage.names.end()) return std::nullopt;
    return mImage.nodes.at(it->second).data;
}

std::vector<std::string> PowerCutDisk::FileNames() const {
    std::vector<std::string> out;
    for (const auto& [name, id] : mImage.names) out.push_back(name);
    return out;
}

void PowerCutDisk::CutAfter(int writes) {
    // Stored as an absolute count: with 10 writes done, CutAfter(3) arms write 13.
    mCutAt = writes > 0 ? mWrites + writes : 0;
}

void PowerCutDisk::CutNow() {
    mImage.names = mImage.durableNames;
    std::map<int, Image::Node> kept;
    for (const auto& [name, id] : mImage.names) {
        Image::Node node = mImage.nodes.at(id);
        // Torn keeps half of the visible text whatever was flushed before: unflushed "abcdef"
        // leaves "abc".
        if (node.data != node.durable && loss == Loss::Torn) {
            node.durable = node.data.substr(0, node.data.size() / 2);
        }
        node.data = node.durable;
        kept[id] = node;
    }
    // Nodes that no durable name reaches are dropped here, so a flushed file whose name was never
    // flushed is lost.
    mImage.nodes = std::move(kept);
    mHandles.clear();
    mCutAt = 0;
    mDown = true;
}

// Runs after the change is made, so the call that triggers the cut still returns 0 and the next
// one gets EIO.
void PowerCutDisk::Wrote() {
    ++mWrites;
    if (mCutAt != 0 && mWrites == mCutAt) CutNow();
}

bool PowerCutDisk::HasFolder(const std::string& path) const {
    return path == "." || path == "/" || mImage.folders.count(path) > 0;
}

// Handles lead to nodes, not names, so a file that is renamed or removed while open can still be
// written.
PowerCutDisk::Image::Node* PowerCutDisk::Open(int handle) {
    auto it = mHandles.find(handle);
    return it == mHandles.end() ? nullptr : &mImage.nodes.at(it->second);
}

bool PowerCutDisk::IsFile(const std::string& path) {
    return !mDown && mImage.names.count(path) > 0;
}

int PowerCutDisk::ReadFile(const std::string& path, std::size_t limit, std::string& out) {
    if (mDown) return EIO;
    if (HasFolder(path)) return EISDIR;
    std::optional<std::string> text = Contents(path);
    if (!text) return ENOENT;
    // A longer file is shortened to limit without an error; on failure out is left alone.
    out = text->substr(0, limit);
    return 0;
}

int PowerCutDisk::OpenForWrite(const std::string& path, int& handle) {
    if (mDown) return EIO;
    if (HasFolder(path)) return EISDIR;
    if (!HasFolder(ParentOf(path))) return ENOENT;
    auto it = mImage.names.find(path);
    int id = 0;
    if (it != mImage.names.end()) {
        id = it->second;
        mImage.nodes.at(id).data.clear();  // O_TRUNC; the flushed content stays until an fsync
    } else {
        id = mImage.nextNode++;
        mImage.nodes[id] = {};
        mImage.names[path] = id;
    }
    // Numbers are not reused, even after a cut or Restore, so a stale handle gets EBADF instead of
    // reaching another file.
    handle = mNextHandle++;
    mHandles[handle] = id;
    Wrote();
    return 0;
}

int PowerCutDisk::Write(int handle, const std::uint8_t* data, std::size_t size) {
    if (mDown) return EIO;
    Image::Node* node = Open(handle);
    if (!node) return EBADF;
    node->data.append(reinterpret_cast<const char*>(data), size);
    Wrote();
    return 0;
}

int PowerCutDisk::Sync(int handle) {
    if (mDown) return EIO;
    Image::Node* node = Open(handle);
    if (!node) return EBADF;
    // An ignored sync still counts as a write below, so the trials have the same number of cut
    // points.
    if (!ignoreFileSyncs) node->durable = node->data;
    Wrote();
    return 0;
}

int PowerCutDisk::Close(int handle) {
    if (mDown) return EIO;
    if (mHandles.erase(handle) == 0) return EBADF;
    Wrote();
    return 0;
}

// Moves only the visible name. Until the folder is synced, a cut brings back the old name, and the
// target's former file if that was durable.
int PowerCutDisk::Rename(const std::string& from, const std::string& to) {
    if (mDown) return EIO;
    auto it = mImage.names.find(from);
    if (it == mImage.names.end()) return ENOENT;
    if (HasFolder(to)) return EISDIR;
    if (!HasFolder(ParentOf(to))) return ENOENT;
    const int id = it->second;
    mImage.names.erase(it);
    mImage.names[to] = id;
    Wrote();
    return 0;
}

int PowerCutDisk::Remove(const std::string& path) {
    if (mDown) return EIO;
    if (mImage.names.erase(path) == 0) {
        if (!mImage.folders.count(path)) return ENOENT;
        // The slash keeps "/ab" from counting as content of "/a".
        const std::string prefix = path + "/";
        for (const auto& [name, id] : mImage.names)
            if (name.starts_with(prefix)) return ENOTEMPTY;
        for (const std::string& f : mImage.folders)
            if (f.starts_with(prefix)) return ENOTEMPTY;
        mImage.folders.erase(path);
    }
    Wrote();
    return 0;
}

int PowerCutDisk::SyncFolder(const std::string& folder) {
    if (mDown) return EIO;
    if (!HasFolder(folder)) return ENOENT;
    if (!ignoreFolderSyncs) {
        // The folder's durable entries are rebuilt from the visible ones, which covers creations,
        // renames and removals at once. A move from /a to /b needs both folders synced: after /b
        // alone, a cut leaves the file under both names.
        std::erase_if(mImage.durableNames,
                      [&](const auto& entry) { return ParentOf(entry.first) == folder; });
        for (const auto& [name, id] : mImage.names)
            if (ParentOf(name) == folder) mImage.durableNames[name] = id;
    }
    Wrote();
    return 0;
}

int PowerCutDisk::CreateFolders(const std::string& path) {
    if (mDown) return EIO;
    for (auto p = std::filesystem::path(path); !p.empty() && p != p.root_path();
         p = p.parent_path()) {
        if (mImage.names.count(p.string())) return EEXIST;
        mImage.folders.insert(p.string());
    }
    // One write, however many levels were made.
    Wrote();
    return 0;
}

std::vector<std::string> CutPowerAtEveryWrite(PowerCutDisk& disk,
                                              const std::function<void()>& restart,
                                              const std::function<void()>& save,
                                              const std::function<std::string(PowerCut)>& check) {
    const PowerCutDisk::Image start = disk.Snapshot();
    disk.Restore(start);
    restart();
    // Read after restart(), so that writes made while starting up are not taken for the save's.
    const int before = disk.Writes();
    save();
    const int writes = disk.Writes() - before;
    EXPECT_GT(writes, 0) << "the save wrote nothing, so no cut could fall inside it";

    std::vector<std::string> wrong;
    // With 3 writes, k = 1 to 3 cuts inside the save and k = 4 cuts after it has returned.
    for (int k = 1; k <= writes + 1; ++k) {
        disk.Restore(start);
        restart();
        const PowerCut cut{k, k > writes};
        if (cut.saveReturned) {
            save();
            disk.CutNow();
        } else {
            disk.CutAfter(k);
            save();
            // Still powered means this run made fewer writes than the counting run, so there is no
            // cut to check.
            if (!disk.IsDown()) {
                wrong.push_back("cut after write " + std::to_string(k) +
                                ": the save took another path and never got there");
                continue;
            }
        }
        disk.PowerOn();
        restart();
        std::string what = check(cut);
        if (!what.empty()) {
            wrong.push_back((cut.saveReturned ? std::string("cut after the save returned")
                                              : "cut after write " + std::to_string(k) + " of " +
                                                    std::to_string(writes)) +
                            ": " + what);
        }
    }
    disk.Restore(start);
    return wrong;
}

}  // namespace testing_support

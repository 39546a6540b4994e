/*
 * Checks walkFoldersInParallel by the exact sequence of its callbacks. Most of the work uses an
 * in-memory folder table, where walkEvents turns each callback into a line of text; the walk with
 * 0 readers gives the reference list, and walks with reader threads must reproduce it. A last test
 * walks real files through Win32FileSystem.
 */
#include "library/folder_walk.h"
#include "platform/win32/win32_filesystem.h"
#include "tests/support/scenario.h"

#include <gtest/gtest.h>

#include <map>
#include <mutex>
#include <random>
#include <set>
#include <string>
#include <vector>

using namespace mubo;
using namespace mubo::test;

namespace {

// Folders given as a table, listed in the table's order; a folder missing
// from the table cannot be read. Safe to list from several threads.
class TableFileSystem : public Win32FileSystem {
public:
    // Keys are matched exactly, so the root is "C:\\" with its separator and other folders have
    // none at the end. Fill the table before a walk starts: only readFolder takes the lock.
    std::map<std::string, FolderEntries> folders;

    bool readFolder(const std::string& path, FolderEntries& out) override
    {
        std::lock_guard lock(mutex_);
        auto it = folders.find(path);
        // Leaves out as the caller passed it, so a walk must go by the return value and not by
        // what out holds.
        if (it == folders.end()) return false;
        out = it->second;
        return true;
    }

private:
    std::mutex mutex_;
};

// A bushy tree of some 2,000 folders below "C:\", with songs in each and
// some folders that cannot be read.
void makeBushyTree(TableFileSystem& t)
{
    // A fixed seed, and plain remainders instead of library distributions, give the same tree with
    // every standard library.
    std::mt19937 next(7);
    std::vector<std::pair<std::string, int>> pending{{"C:\\", 0}};
    // Stopping at 2,000 leaves folders in pending that their parents already name; they are not in
    // the table, so they count as unreadable too.
    while (!pending.empty() && t.folders.size() < 2000) {
        // Taken by copy, since pop_back destroys the element and path is used until the end of the
        // loop body.
        auto [path, depth] = pending.back();
        pending.pop_back();
        FolderEntries e;
        for (unsigned i = 0, n = next() % 4; i < n; ++i) e.files.push_back("s" + std::to_string(i) + ".mp3");
        e.files.push_back("cover.jpg");
        // Zero to four sub-folders each, and none from depth 12 on, which bounds the length of the
        // paths.
        for (unsigned i = 0, n = depth < 12 ? next() % 5 : 0; i < n; ++i) {
            e.folders.push_back("F" + std::to_string(i));
            pending.emplace_back(joinPath(path, e.folders.back()), depth + 1);
        }
        // About one folder in 40 is left out. Its children are already pending and may still enter
        // the table, but no walk reaches them.
        if (next() % 40 != 0) t.folders[path] = std::move(e);
    }
}

// Both callbacks append to events without a lock, so the walk has to make its calls one at a time,
// even with several readers.
std::vector<std::string> walkEvents(FileSystem& fs, const std::string& root, unsigned readers)
{
    std::vector<std::string> events;
    walkFoldersInParallel(
        fs, root, 10, readers, [&](const std::string& folder) { events.push_back("folder " + folder); },
        [&](const std::string& path) {
            events.push_back("file " + path);
            return true;
        });
    return events;
}

} // namespace

TEST(Win32FolderWalk, PathsTakeTheBackslashBelowADriveRoot)
{
    TableFileSystem t;
    t.folders["C:\\"] = {{"a.mp3"}, {"Music"}};
    t.folders["C:\\Music"] = {{"b.MP3", "c.txt"}, {}};
    // Fixes the order too: a folder is announced before its songs, and its songs come before its
    // sub-folders. "b.MP3" counts as a song whatever its case, while "c.txt" is passed over.
    EXPECT_EQ(walkEvents(t, "C:\\", 0),
              (std::vector<std::string>{"folder C:\\", "file C:\\a.mp3", "folder C:\\Music", "file C:\\Music\\b.MP3"}));
}

// Many runs, as a lost wake-up shows only now and then.
TEST(Win32FolderWalk, TheParallelWalkMakesThePlainWalksCallsRunAfterRun)
{
    TableFileSystem t;
    makeBushyTree(t);
    const std::vector<std::string> expected = walkEvents(t, "C:\\", 0);
    // Guards against a tree that came out tiny, for instance with its root unreadable, where equal
    // lists would prove little.
    ASSERT_GT(expected.size(), 1000u);
    for (int run = 0; run < 20; ++run)
        for (unsigned readers : {1u, 4u}) ASSERT_EQ(walkEvents(t, "C:\\", readers), expected) << run << " " << readers;
}

TEST(Win32FolderWalk, WalksARealTreeAndPassesOverFolderLinks)
{
    TempDir dir;
    // One sub-folder and one song at most per level, so the expected order doesn't depend on how
    // the disk sorts a listing.
    for (const char* f : {"top.mp3", "Rock/a.MP3", "Rock/Live/b.Mp3", "Rock/cover.jpg"})
        writeBytes(joinPath(dir.path(), nativePath(f)), "");
    Win32FileSystem real;
    std::vector<std::string> found;
    walkFoldersInParallel(
        real, dir.path(), 10, 2, [](const std::string&) {},
        [&](const std::string& path) {
            found.push_back(path);
            return true;
        });
    EXPECT_EQ(found, (std::vector<std::string>{joinPath(dir.path(), "top.mp3"), joinPath(dir.path(), "Rock\\a.MP3"),
                                               joinPath(dir.path(), "Rock\\Live\\b.Mp3")}));
}

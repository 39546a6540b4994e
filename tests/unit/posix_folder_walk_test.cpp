/*
 * Checks which names count as songs and in which order a folder tree is walked. Most trees are
 * tables in memory, served by a file system that also records which folders are opened; two tests
 * walk real directories instead. The walk helper turns the callbacks into a single list of events,
 * so whole runs can be compared. A run with zero readers gives the reference, and runs with reader
 * threads must reproduce its events exactly.
 */
#include "library/folder_walk.h"
#include "platform/posix/posix_filesystem.h"
#include "tests/support/patience.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

using namespace mubo;

namespace {

namespace fs = std::filesystem;

// Folders given as a table, listed in the table's order; a folder missing
// from the table cannot be read. Every folder opened is recorded. Safe to
// list from several threads.
using FolderTable = std::map<std::string, FolderEntries>;

// Replaces readFolder alone and inherits the rest. The tests fill folders before a walk and look
// at opened directly after it; while a walk is running, other code has to go through
// waitUntilOpened and openedSoFar, which take the lock.
class TableFileSystem : public PosixFileSystem {
public:
    explicit TableFileSystem(FolderTable table = {}) : folders(std::move(table)) {}

    FolderTable folders;
    std::vector<std::string> opened;

    bool readFolder(const std::string& path, FolderEntries& out) override
    {
        std::lock_guard lock(mutex_);
        // Noted before the lookup, so a folder that cannot be read counts as opened too, and tests
        // can see that it was tried.
        opened.push_back(path);
        openedMore_.notify_all();
        auto it = folders.find(path);
        if (it == folders.end()) return false;
        // Copied rather than moved, so the table stays whole and the same folder can be listed
        // again.
        out = it->second;
        return true;
    }

    // False when fewer folders than that were opened within the test's patience.
    bool waitUntilOpened(std::size_t count)
    {
        std::unique_lock lock(mutex_);
        // The condition is tested before the first sleep and after each wake-up, so folders opened
        // before the call count and a stray wake-up does no harm.
        return openedMore_.wait_for(lock, std::chrono::milliseconds(mubo::test::kPatienceMs),
                                    [&] { return opened.size() >= count; });
    }

    std::size_t openedSoFar()
    {
        // The lock is needed because reader threads may be adding to opened at this moment.
        std::lock_guard lock(mutex_);
        return opened.size();
    }

private:
    std::mutex mutex_;
    std::condition_variable openedMore_;
};

// What one walk told its callbacks. found holds the song paths alone, while events mixes folders
// and songs, so that comparing it also proves where each folder came between the songs.
struct Walk {
    std::vector<std::string> found;
    std::vector<std::string> events; // "folder X" and "file Y" in the order told
    WalkResult result;
};

// onFolder is told each folder too, after the walk has noted it.
Walk walk(FileSystem& fs, const std::string& root, int maxDepth, std::size_t stopAfter = SIZE_MAX,
          unsigned readers = 0, const std::function<void(const std::string&)>& onFolder = {})
{
    Walk w;
    w.result = walkFoldersInParallel(
        fs, root, maxDepth, readers,
        [&](const std::string& folder) {
            w.events.push_back("folder " + folder);
            if (onFolder) onFolder(folder);
        },
        [&](const std::string& path) {
            w.found.push_back(path);
            w.events.push_back("file " + path);
            // The path is stored before the answer is given, so the song that fills the list is
            // kept: with stopAfter 2 the first gives 1 < 2 and goes on, the second gives 2 < 2 and
            // stops. The default of SIZE_MAX is out of reach.
            return w.found.size() < stopAfter;
        });
    return w;
}

// A bushy tree of about 3,000 folders up to 14 levels deep, songs and other
// files in each, and some folders that cannot be read.
FolderTable bushyTree()
{
    FolderTable t;
    // Serves as a queue: the loop below appends sub-folders while it runs over the list, so the
    // tree grows level by level from the root.
    std::vector<std::pair<std::string, int>> folders{{"/", 0}};
    unsigned seed = 7;
    // A fixed seed and unsigned arithmetic, which wraps around by definition, give the same tree
    // on each call. The tests rely on this, since they build the tree anew for each walk they
    // compare.
    auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7fff; };
    for (std::size_t i = 0; i < folders.size(); ++i) {
        // A copy, not a reference: emplace_back below may move the elements of folders to new
        // storage while path is still in use.
        const auto [path, depth] = folders[i];
        FolderEntries e;
        for (unsigned f = 0, n = next() % 6; f < n; ++f)
            e.files.push_back("f" + std::to_string(i) + "_" + std::to_string(f) + (f % 2 ? ".mp3" : ".txt"));
        // The size is checked before the one to four sub-folders are added, so the list can pass
        // 3000 slightly: from 2999 it may grow to 3003. Folders at level 14 get none.
        const unsigned subFolders = depth < 14 && folders.size() < 3000 ? 1 + next() % 4 : 0;
        for (unsigned d = 0; d < subFolders; ++d) {
            // The current size makes each name unique in the whole tree; the first folder below
            // the root is d1.
            std::string name = "d" + std::to_string(folders.size());
            e.folders.push_back(name);
            folders.emplace_back(joinPath(path, name), depth + 1);
        }
        // About one folder in forty is named by its parent but gets no entry, so readFolder fails
        // on it. Entries for folders below it may still be in the table, but no walk reaches them.
        if (next() % 40 != 0) t[path] = std::move(e); // the rest cannot be read
    }
    return t;
}

// Thousands of folders side by side below the root, more than the readers
// list ahead of the walk, one song in each and a sub-folder in some.
FolderTable wideTree()
{
    FolderTable t;
    // This reference stays valid while the loop adds entries, because a std::map does not move its
    // elements; a vector or a hash map with open addressing would break it.
    FolderEntries& root = t["/"];
    for (int i = 0; i < 6000; ++i) {
        const std::string name = "w" + std::to_string(i);
        root.folders.push_back(name);
        FolderEntries& e = t["/" + name];
        e.files = {"s" + std::to_string(i) + ".mp3", "cover.jpg"};
        // True for 0, 7, 14 and so on up to 5999, which makes 858 sub-folders. Each group of seven
        // folders thus holds eight songs.
        if (i % 7 == 0) {
            e.folders = {"deep"};
            t["/" + name + "/deep"] = {{"d.MP3"}, {}};
        }
    }
    return t;
}

// A chain of folders d1/d2/... below the root, each holding one song.
FolderTable chain(int levels)
{
    FolderTable t;
    std::string folder = "/";
    // The upper bound is included, so chain(2) makes three folders: /, /d1 and /d1/d2. The last
    // one names d3, which has no entry and could not be read if the walk tried.
    for (int level = 0; level <= levels; ++level) {
        std::string sub = "d";
        sub += std::to_string(level + 1);
        std::string song = "song";
        song += std::to_string(level);
        song += ".mp3";
        t[folder] = {{song}, {sub}};
        folder = joinPath(folder, sub);
    }
    return t;
}

} // namespace

TEST(Mp3Name, OnlyTheLastThreeCharactersCount)
{
    // Of the four ways to write the two letters, mp3, MP3 and Mp3 count and mP3 does not. No dot
    // is needed, so mp3 alone is a song, while a trailing space or a name shorter than three
    // characters is refused.
    struct Case {
        const char* name;
        bool song;
    } cases[] = {
        {"Song.MP3", true},  {"Song.mp3", true},   {"Song.Mp3", true},     {"Songmp3", true},
        {"mp3", true},       {"Song.mP3", false},  {"Song.MPEG3", false},  {"Song.mp3.bak", false},
        {"Song.mp4", false}, {"Song.MpE", false},  {"mp", false},          {"", false},
        {"Song.MP3 ", false}, {"Band - Live - Intro.mp3", true},
    };
    for (const Case& c : cases) EXPECT_EQ(isMp3Name(c.name), c.song) << c.name;
}

TEST(FolderWalk, AFoldersOwnSongsComeBeforeThoseOfItsSubFoldersDepthFirst)
{
    TableFileSystem t;
    // Y stands before X to show that the listing's own order is kept and nothing is sorted.
    t.folders["/m"] = {{"b.mp3", "notes.txt", "a.MP3"}, {"Y", "X"}};
    t.folders["/m/Y"] = {{"y.mp3"}, {"Deep"}};
    t.folders["/m/Y/Deep"] = {{"deep.Mp3"}, {}};
    t.folders["/m/X"] = {{"x.mp3", "x.mP3"}, {}};
    Walk w = walk(t, "/m", 10);
    EXPECT_EQ(w.events, (std::vector<std::string>{
                            "folder /m", "file /m/b.mp3", "file /m/a.MP3",
                            "folder /m/Y", "file /m/Y/y.mp3",
                            "folder /m/Y/Deep", "file /m/Y/Deep/deep.Mp3",
                            "folder /m/X", "file /m/X/x.mp3"}));
    EXPECT_EQ(w.result.foldersRead, 4u);
    EXPECT_FALSE(w.result.stopped);
}

TEST(FolderWalk, FindsSongsTenLevelsDownButNeverOpensTheEleventh)
{
    TableFileSystem t(chain(12));
    Walk w = walk(t, "/", 10);
    // The root is level 0, so a depth of 10 covers eleven folders with one song each. The chain
    // goes on to level 12, so the limit ends the walk and not the tree.
    ASSERT_EQ(w.found.size(), 11u);
    EXPECT_EQ(w.found.front(), "/song0.mp3");
    EXPECT_EQ(w.found.back(), "/d1/d2/d3/d4/d5/d6/d7/d8/d9/d10/song10.mp3");
    // Counts attempts as well as successes, so this also proves that level 11 was not even tried.
    EXPECT_EQ(t.opened.size(), 11u);
    EXPECT_EQ(t.opened.back(), "/d1/d2/d3/d4/d5/d6/d7/d8/d9/d10");
}

TEST(FolderWalk, DepthZeroExaminesTheRootAlone)
{
    TableFileSystem t(chain(2));
    Walk w = walk(t, "/", 0);
    EXPECT_EQ(w.found, std::vector<std::string>{"/song0.mp3"});
    EXPECT_EQ(t.opened, std::vector<std::string>{"/"});
}

TEST(FolderWalk, AnUnreadableFolderIsSkippedAndTheWalkGoesOn)
{
    TableFileSystem t;
    // locked is named here but has no entry of its own, which makes readFolder return false for
    // it.
    t.folders["/home"] = {{"1.mp3"}, {"locked", "open"}};
    t.folders["/home/open"] = {{"2.mp3"}, {}};
    Walk w = walk(t, "/home", 10);
    EXPECT_EQ(w.found, (std::vector<std::string>{"/home/1.mp3", "/home/open/2.mp3"}));
    EXPECT_EQ(w.result.unreadableFolders, 1u);
    // A folder that cannot be read shows up in the count alone; the folder callback is not called
    // for it.
    EXPECT_EQ(std::count(w.events.begin(), w.events.end(), "folder /home/locked"), 0);
}

TEST(FolderWalk, NamesLeftOutOfAListingAreToldAsPathsInWalkOrder)
{
    for (unsigned readers : {0u, 3u}) {
        TableFileSystem t;
        // The third list holds the names left out of a listing. They are bare names here, and the
        // walk has to put the folder's path in front: x?.mp3 in /a becomes /a/x?.mp3.
        t.folders["/"] = {{"1.mp3"}, {"a", "b"}, {"lost?"}};
        t.folders["/a"] = {{"2.mp3"}, {}, {"x?.mp3", "y?"}};
        t.folders["/b"] = {{}, {}, {"z?"}};
        const Walk w = walk(t, "/", 10, SIZE_MAX, readers);
        EXPECT_EQ(w.found, (std::vector<std::string>{"/1.mp3", "/a/2.mp3"}));
        EXPECT_EQ(w.result.leftOut, (std::vector<std::string>{"/lost?", "/a/x?.mp3", "/a/y?", "/b/z?"})) << readers;
    }
}

TEST(FolderWalk, StopsAtOnceWhenTheListIsFull)
{
    TableFileSystem t;
    t.folders["/"] = {{"1.mp3", "2.mp3", "3.mp3"}, {"more"}};
    t.folders["/more"] = {{"4.mp3"}, {}};
    // The second song fills the list, so neither 3.mp3 in the same folder nor the folder more may
    // be touched afterwards.
    Walk w = walk(t, "/", 10, 2);
    EXPECT_EQ(w.found, (std::vector<std::string>{"/1.mp3", "/2.mp3"}));
    EXPECT_TRUE(w.result.stopped);
    EXPECT_EQ(t.opened, std::vector<std::string>{"/"});
}

TEST(FolderWalk, WalksARealTreeWithoutFollowingFolderLinks)
{
    std::string pattern = (fs::temp_directory_path() / "mubo-walk-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const std::string root = pattern;
    fs::create_directories(root + "/Rock/Live");
    for (const char* f : {"/top.mp3", "/Rock/a.MP3", "/Rock/Live/b.Mp3", "/Rock/Live/skip.mP3", "/Rock/cover.jpg"})
        std::ofstream(root + f) << "x";
    fs::create_directory_symlink("..", root + "/Rock/Live/up");   // a loop if followed
    fs::create_symlink("../../top.mp3", root + "/Rock/Live/link.mp3");

    PosixFileSystem real;
    Walk w = walk(real, root, 10);
    // The tree is removed before the checks, so a failed one leaves no files behind.
    fs::remove_all(root);

    // Compared as a set because the file system decides the order of the two songs in Live. The
    // first two positions are certain, as the root and Rock hold one song each and a folder's own
    // songs come first.
    EXPECT_EQ(std::set<std::string>(w.found.begin(), w.found.end()),
              (std::set<std::string>{root + "/top.mp3", root + "/Rock/a.MP3", root + "/Rock/Live/b.Mp3",
                                     root + "/Rock/Live/link.mp3"}));
    ASSERT_EQ(w.found.size(), 4u);
    EXPECT_EQ(w.found[0], root + "/top.mp3");
    EXPECT_EQ(w.found[1], root + "/Rock/a.MP3");
    EXPECT_EQ(w.result.foldersRead, 3u);
}

TEST(ParallelFolderWalk, MakesTheSameCallsInTheSameOrderAsThePlainWalk)
{
    for (int depth : {4, 10}) {
        TableFileSystem plain(bushyTree());
        const Walk expected = walk(plain, "/", depth);
        // This check and the next make sure that the tree has enough songs and some unreadable
        // folders; without them two nearly empty walks would agree and prove little.
        ASSERT_GT(expected.found.size(), 50u);
        ASSERT_GT(expected.result.unreadableFolders, 0u);
        for (unsigned readers : {1u, 2u, 7u}) {
            TableFileSystem t(bushyTree());
            const Walk w = walk(t, "/", depth, SIZE_MAX, readers);
            EXPECT_EQ(w.events, expected.events) << readers << " readers, depth " << depth;
            EXPECT_EQ(w.result.foldersRead, expected.result.foldersRead);
            EXPECT_EQ(w.result.unreadableFolders, expected.result.unreadableFolders);
            // Readers may open folders in any order, so only the set is compared. It must match
            // exactly: a folder too many would lie below the depth limit, one too few would have
            // been missed.
            EXPECT_EQ(std::set<std::string>(t.opened.begin(), t.opened.end()),
                      std::set<std::string>(plain.opened.begin(), plain.opened.end()))
                << "folders below the depth limit were opened";
        }
    }
}

TEST(ParallelFolderWalk, StopsWhereThePlainWalkStops)
{
    TableFileSystem plain(bushyTree());
    const Walk expected = walk(plain, "/", 10, 500);
    TableFileSystem t(bushyTree());
    // Only the events have to match here. Readers work ahead of the walk and may have opened
    // folders that the plain walk did not reach before its stop.
    const Walk w = walk(t, "/", 10, 500, 4);
    EXPECT_EQ(w.events, expected.events);
    EXPECT_TRUE(w.result.stopped);
    EXPECT_EQ(w.found.size(), 500u);
}

TEST(ParallelFolderWalk, KeepsTheOrderWhenTheReadersMustWaitForTheWalk)
{
    // The walk lingers in its first sub-folder until the readers have listed
    // as far ahead as they may, so that they must wait and be woken as the
    // walk moves on; a stop comes after that. Beyond the two folders walked,
    // no more than the limit may be open.
    for (std::size_t stopAfter : {std::size_t{SIZE_MAX}, std::size_t{5000}}) {
        SCOPED_TRACE(stopAfter);
        TableFileSystem plain(wideTree());
        // With 5000 the walk stops at s4374.mp3: 625 groups of seven folders with eight songs
        // each, or 4375 of the 6000 folders below the root.
        const Walk expected = walk(plain, "/", 10, stopAfter);
        TableFileSystem t(wideTree());
        bool held = false;
        const Walk w = walk(t, "/", 10, stopAfter, 4, [&](const std::string& folder) {
            // The root is let through because its sub-folders become known only once it is listed.
            // held makes the wait happen once, in the first sub-folder.
            if (held || folder == "/") return;
            held = true;
            // The callback blocks the walk, so the readers get no further than their limit allows.
            // Reaching exactly that many opened folders is what lets the walk go on.
            EXPECT_TRUE(t.waitUntilOpened(kMostFoldersReadAhead)) << "the readers stopped early";
            // The two extra folders are the root and the sub-folder the walk is in, which no
            // longer count as read ahead.
            EXPECT_LE(t.openedSoFar(), kMostFoldersReadAhead + 2) << "the readers ran too far ahead";
        });
        EXPECT_EQ(w.events, expected.events);
        EXPECT_EQ(w.result.stopped, expected.result.stopped);
        EXPECT_EQ(w.result.foldersRead, expected.result.foldersRead);
    }
}

TEST(ParallelFolderWalk, WalksARealTreeInThePlainWalksOrder)
{
    std::string pattern = (fs::temp_directory_path() / "mubo-walk-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const std::string root = pattern;
    for (int a = 0; a < 12; ++a)
        for (int b = 0; b < 12; ++b) {
            const std::string folder = root + "/A" + std::to_string(a) + "/B" + std::to_string(b);
            fs::create_directories(folder + "/C");
            for (const char* f : {"/x.mp3", "/y.MP3", "/z.txt", "/C/deep.Mp3"}) std::ofstream(folder + f) << "x";
        }
    PosixFileSystem real;
    // Both walks read the same unchanged tree, so the directory order is the same for each and the
    // events can be compared directly.
    const Walk expected = walk(real, root, 10);
    const Walk w = walk(real, root, 10, SIZE_MAX, 4);
    fs::remove_all(root);

    // 432 songs: x.mp3 and y.MP3 in each of the 144 B folders and deep.Mp3 in the C below each;
    // z.txt does not count.
    ASSERT_EQ(expected.found.size(), 12u * 12u * 3u);
    EXPECT_EQ(w.events, expected.events);
    EXPECT_EQ(w.result.foldersRead, expected.result.foldersRead);
}

TEST(ParallelFolderWalk, NeverOpensAFolderBelowTheLimit)
{
    TableFileSystem t(chain(14));
    Walk w = walk(t, "/", 10, SIZE_MAX, 3);
    EXPECT_EQ(w.found.size(), 11u);
    // In a chain each folder is learnt from its parent's listing, so a reader that ignored the
    // depth would go straight on to level 11 and raise this count.
    EXPECT_EQ(t.opened.size(), 11u);
}


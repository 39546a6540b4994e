#include "library/folder_walk.h"
#include "platform/posix/posix_filesystem.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

using namespace mubo;

namespace {

namespace fs = std::filesystem;

// Folders given as a table, listed in the table's order; a folder missing
// from the table cannot be read. Every folder opened is recorded.
class TableFileSystem : public PosixFileSystem {
public:
    std::map<std::string, FolderEntries> folders;
    std::vector<std::string> opened;

    bool readFolder(const std::string& path, FolderEntries& out) override
    {
        opened.push_back(path);
        auto it = folders.find(path);
        if (it == folders.end()) return false;
        out = it->second;
        return true;
    }
};

struct Walk {
    std::vector<std::string> found;
    std::vector<std::string> events; // "folder X" and "file Y" in the order told
    WalkResult result;
};

Walk walk(FileSystem& fs, const std::string& root, int maxDepth, std::size_t stopAfter = SIZE_MAX)
{
    Walk w;
    w.result = walkFolders(
        fs, root, maxDepth, [&](const std::string& folder) { w.events.push_back("folder " + folder); },
        [&](const std::string& path) {
            w.found.push_back(path);
            w.events.push_back("file " + path);
            return w.found.size() < stopAfter;
        });
    return w;
}

// A chain of folders d1/d2/... below the root, each holding one song.
TableFileSystem chain(int levels)
{
    TableFileSystem t;
    std::string folder = "/";
    for (int level = 0; level <= levels; ++level) {
        std::string sub = "d";
        sub += std::to_string(level + 1);
        std::string song = "song";
        song += std::to_string(level);
        song += ".mp3";
        t.folders[folder] = {{song}, {sub}};
        folder = joinPath(folder, sub);
    }
    return t;
}

} // namespace

TEST(Mp3Name, OnlyTheLastThreeCharactersCount)
{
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
    TableFileSystem t = chain(12);
    Walk w = walk(t, "/", 10);
    ASSERT_EQ(w.found.size(), 11u);
    EXPECT_EQ(w.found.front(), "/song0.mp3");
    EXPECT_EQ(w.found.back(), "/d1/d2/d3/d4/d5/d6/d7/d8/d9/d10/song10.mp3");
    EXPECT_EQ(t.opened.size(), 11u);
    EXPECT_EQ(t.opened.back(), "/d1/d2/d3/d4/d5/d6/d7/d8/d9/d10");
}

TEST(FolderWalk, DepthZeroExaminesTheRootAlone)
{
    TableFileSystem t = chain(2);
    Walk w = walk(t, "/", 0);
    EXPECT_EQ(w.found, std::vector<std::string>{"/song0.mp3"});
    EXPECT_EQ(t.opened, std::vector<std::string>{"/"});
}

TEST(FolderWalk, AnUnreadableFolderIsSkippedAndTheWalkGoesOn)
{
    TableFileSystem t;
    t.folders["/home"] = {{"1.mp3"}, {"locked", "open"}};
    t.folders["/home/open"] = {{"2.mp3"}, {}};
    Walk w = walk(t, "/home", 10);
    EXPECT_EQ(w.found, (std::vector<std::string>{"/home/1.mp3", "/home/open/2.mp3"}));
    EXPECT_EQ(w.result.unreadableFolders, 1u);
    EXPECT_EQ(std::count(w.events.begin(), w.events.end(), "folder /home/locked"), 0);
}

TEST(FolderWalk, StopsAtOnceWhenTheListIsFull)
{
    TableFileSystem t;
    t.folders["/"] = {{"1.mp3", "2.mp3", "3.mp3"}, {"more"}};
    t.folders["/more"] = {{"4.mp3"}, {}};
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
    fs::remove_all(root);

    EXPECT_EQ(std::set<std::string>(w.found.begin(), w.found.end()),
              (std::set<std::string>{root + "/top.mp3", root + "/Rock/a.MP3", root + "/Rock/Live/b.Mp3",
                                     root + "/Rock/Live/link.mp3"}));
    ASSERT_EQ(w.found.size(), 4u);
    EXPECT_EQ(w.found[0], root + "/top.mp3");
    EXPECT_EQ(w.found[1], root + "/Rock/a.MP3");
    EXPECT_EQ(w.result.foldersRead, 3u);
}

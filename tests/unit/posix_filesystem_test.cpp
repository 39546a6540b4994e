/*
 * Runs PosixFileSystem against the real file system of the machine. For each test the fixture
 * makes a fresh directory, plants and reads back files through the standard library rather than
 * through the class under test, and deletes everything afterwards. What the class returns is
 * compared with what those helpers or raw system calls see on disk. Cases that depend on enforced
 * permissions, on /proc being a mount or on the right to mount skip themselves where the machine
 * does not provide that.
 */
#include "platform/posix/posix_filesystem.h"
#include "tests/support/permissions.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

using namespace mubo;

namespace {

namespace fs = std::filesystem;

// A new fixture object is built for each test, so neither the directory nor the state inside files
// carries over from one test to the next.
class PosixFileSystemTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp overwrites the X characters in place, so it needs a writable string; root is set
        // only once the directory exists.
        std::string pattern = (fs::temp_directory_path() / "mubo-posix-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
    }
    void TearDown() override
    {
        // Give back every permission a test took away, so the tree can go.
        std::error_code ec;
        // The loop adds permissions to a folder before increment descends into it, otherwise a
        // folder with none could not be entered. Links are passed over because fs::permissions
        // follows them and would change the target instead.
        for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::end(it); it.increment(ec))
            if (!it->is_symlink()) fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(root, ec);
    }

    // Plain joining: an empty relative path gives the root with a trailing slash, which
    // namesIn("") relies on.
    std::string path(const std::string& relative) const { return root + "/" + relative; }
    void write(const std::string& relative, const std::string& content) const
    {
        // Missing parent folders are made on the way, so a test can name a nested file straight
        // off.
        fs::create_directories(fs::path(path(relative)).parent_path());
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the content can be read back at once.
        std::ofstream(path(relative), std::ios::binary) << content;
    }
    // A file that cannot be opened reads as an empty string, so only a comparison with non-empty
    // content also proves that the file exists.
    std::string read(const std::string& relative) const
    {
        std::ifstream in(path(relative), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Lists files and folders alike, so a temporary file left behind shows up as an extra name. A
    // set is used because directory order is not defined.
    std::set<std::string> namesIn(const std::string& relative) const
    {
        std::set<std::string> names;
        for (const auto& e : fs::directory_iterator(path(relative))) names.insert(e.path().filename());
        return names;
    }

    std::string root;
    PosixFileSystem files;
};

// Drops both order and repeats, so a test that cares about duplicates has to compare the sizes as
// well.
std::set<std::string> asSet(const std::vector<std::string>& v) { return {v.begin(), v.end()}; }

} // namespace

TEST_F(PosixFileSystemTest, ListsFilesAndFoldersButNoLinkToAFolder)
{
    write("Music/song.mp3", "x");
    write("Music/notes.txt", "y");
    write("Music/Sub/inner.mp3", "z");
    fs::create_directory(path("Music/Empty"));
    fs::create_directory_symlink(".", path("Music/loop"));          // a folder link back to itself
    fs::create_directory_symlink("../Music/Sub", path("Music/subLink"));
    fs::create_symlink("song.mp3", path("Music/linked.mp3"));       // a link to a file is a file
    // The target does not exist, so this link is neither a file nor a folder and must show up in
    // neither list.
    fs::create_symlink("missing.mp3", path("Music/dangling.mp3"));
    // A pipe with a song's name: the kind of the entry has to decide, not its ending.
    ASSERT_EQ(::mkfifo(path("Music/pipe.mp3").c_str(), 0600), 0);

    FolderEntries e;
    ASSERT_TRUE(files.readFolder(path("Music"), e));
    EXPECT_EQ(asSet(e.files), (std::set<std::string>{"song.mp3", "notes.txt", "linked.mp3"}));
    EXPECT_EQ(asSet(e.folders), (std::set<std::string>{"Sub", "Empty"}));
    // The sets above would swallow a repeated name; three files and two folders must give exactly
    // five entries.
    EXPECT_EQ(e.files.size() + e.folders.size(), 5u); // no name twice
}

TEST_F(PosixFileSystemTest, KeepsTheOrderTheKernelGivesAcrossManyReads)
{
    // Long names make the listing span several buffers.
    const std::string padding(200, 'n');
    // Each name comes to 205 to 208 bytes, which stays below the usual limit of 255, and 1500 of
    // them make more than 300,000 bytes of names.
    for (int i = 0; i < 1500; ++i) write("Big/" + std::to_string(i) + padding + ".mp3", "");
    for (int i = 0; i < 50; ++i) fs::create_directory(path("Big/dir" + std::to_string(i)));

    std::vector<std::string> expectedFiles, expectedFolders;
    // readdir supplies the reference order. Nothing changes the folder between this listing and
    // the one by readFolder, so the vectors are compared as they are, without sorting.
    DIR* d = ::opendir(path("Big").c_str());
    ASSERT_NE(d, nullptr);
    while (dirent* de = ::readdir(d)) {
        std::string name = de->d_name;
        if (name == "." || name == "..") continue;
        (fs::is_directory(path("Big/" + name)) ? expectedFolders : expectedFiles).push_back(name);
    }
    ::closedir(d);

    FolderEntries e;
    ASSERT_TRUE(files.readFolder(path("Big"), e));
    EXPECT_EQ(e.files, expectedFiles);
    EXPECT_EQ(e.folders, expectedFolders);
}

TEST_F(PosixFileSystemTest, ReusedListsHoldOnlyTheNewFolder)
{
    write("A/one-with-a-rather-long-name.mp3", "");
    write("A/two-with-a-rather-long-name.mp3", "");
    fs::create_directories(path("A/x"));
    write("B/three.mp3", "");

    // One object serves three calls. A leaves two files and a folder in it, B must reduce that to
    // three.mp3 alone, and the failed read must not leave B's file standing.
    FolderEntries e;
    ASSERT_TRUE(files.readFolder(path("A"), e));
    ASSERT_TRUE(files.readFolder(path("B"), e));
    EXPECT_EQ(e.files, std::vector<std::string>{"three.mp3"});
    EXPECT_TRUE(e.folders.empty());
    EXPECT_FALSE(files.readFolder(path("none"), e));
    EXPECT_TRUE(e.files.empty());
}

TEST_F(PosixFileSystemTest, AFolderThatCannotBeReadGivesFalse)
{
    write("plain.txt", "");
    FolderEntries e;
    EXPECT_FALSE(files.readFolder(path("missing"), e));
    EXPECT_FALSE(files.readFolder(path("plain.txt"), e));

    write("Locked/secret.mp3", "");
    // The file has to be written before the folder is closed. TearDown opens the folder again so
    // that it can be removed.
    fs::permissions(path("Locked"), fs::perms::none);
    test::FolderPermissionsHonoured permissions;
    // Some users, root among them, pass permission bits unhindered, so the last check means
    // something only where they are enforced. The two checks above have run by then.
    if (!permissions.honoured()) GTEST_SKIP() << test::kPermissionsCannotHold;
    EXPECT_FALSE(files.readFolder(path("Locked"), e));
}

TEST_F(PosixFileSystemTest, FoldersOfOtherMountsAreOtherDrives)
{
    struct stat rootStat {}, procStat {};
    // A device number different from that of the root directory shows that another file system is
    // mounted on /proc; with equal numbers there would be nothing to leave out.
    if (::stat("/", &rootStat) != 0 || ::stat("/proc", &procStat) != 0 ||
        rootStat.st_dev == procStat.st_dev)
        GTEST_SKIP() << "/proc is not a mount point here";
    // Each thread keeps a mount table of its own: one that lists after
    // another has must leave the mount out as well.
    const auto listRoot = [&] {
        FolderEntries e;
        // ASSERT_TRUE leaves only the lambda when it fails, not the test, and it requires the
        // lambda to return void.
        ASSERT_TRUE(files.readFolder("/", e));
        EXPECT_EQ(std::count(e.folders.begin(), e.folders.end(), "proc"), 0);
        EXPECT_EQ(std::count(e.files.begin(), e.files.end(), "proc"), 0);
    };
    listRoot();
    // Joined at once, so the second listing starts after the first has ended and the two do not
    // overlap.
    std::thread(listRoot).join();
}

TEST_F(PosixFileSystemTest, WriteFileAtomicReplacesTheContentAndLeavesNoTemporaryFile)
{
    write("mubo.ini", "old content that is longer");
    // The new content is shorter than the old, so writing over the old bytes without cutting the
    // file would leave a tail that the next line notices.
    ASSERT_TRUE(files.writeFileAtomic(path("mubo.ini"), "new\r\n"));
    EXPECT_EQ(read("mubo.ini"), "new\r\n");
    // The explicit length of 3 carries the zero byte along; built from the literal alone, the
    // string would end after the a.
    ASSERT_TRUE(files.writeFileAtomic(path("fresh.kel"), std::string("a\0b", 3)));
    EXPECT_EQ(read("fresh.kel"), std::string("a\0b", 3));
    EXPECT_EQ(namesIn(""), (std::set<std::string>{"mubo.ini", "fresh.kel"}));
}

TEST_F(PosixFileSystemTest, WriteFileAtomicIntoAMissingFolderFailsAndLeavesNothing)
{
    EXPECT_FALSE(files.writeFileAtomic(path("nowhere/mubo.ini"), "x"));
    EXPECT_TRUE(namesIn("").empty());
}

TEST_F(PosixFileSystemTest, ReplaceFileReplacesTheContentOrLeavesTheOldFileWhole)
{
    write("list.m3u", "/m/old.mp3\r\n");
    ASSERT_TRUE(files.replaceFile(path("list.m3u"), "/m/new.mp3\r\n"));
    EXPECT_EQ(read("list.m3u"), "/m/new.mp3\r\n");
    EXPECT_EQ(namesIn(""), (std::set<std::string>{"list.m3u"}));

    // A link planted where a fixed temporary name would be redirects nothing.
    write("target", "keep");
    // A writer that opened list.m3u.saving would follow this link and overwrite target, which is
    // why target is read back below.
    fs::create_symlink(path("target"), path("list.m3u.saving"));
    ASSERT_TRUE(files.replaceFile(path("list.m3u"), "/m/newer.mp3\r\n"));
    EXPECT_EQ(read("list.m3u"), "/m/newer.mp3\r\n");
    EXPECT_EQ(read("target"), "keep");
    EXPECT_FALSE(files.replaceFile(path("nowhere/list.m3u"), "x"));
    EXPECT_EQ(read("list.m3u"), "/m/newer.mp3\r\n");
}

TEST_F(PosixFileSystemTest, RemoveForcedTakesReadOnlyFilesAndAcceptsMissingOnes)
{
    write("Music/locked.mp3", "x");
    // On POSIX, deleting a file takes write permission on its folder, not on the file, and the
    // folder keeps that here.
    fs::permissions(path("Music/locked.mp3"), fs::perms::owner_read | fs::perms::group_read);
    EXPECT_TRUE(files.removeForced(path("Music/locked.mp3")));
    EXPECT_FALSE(fs::exists(path("Music/locked.mp3")));
    // A missing file counts as success, since the wanted state is already reached.
    EXPECT_TRUE(files.removeForced(path("Music/never-there.mp3")));
    EXPECT_FALSE(files.removeForced(path("Music"))); // a folder is no file
    EXPECT_TRUE(fs::is_directory(path("Music")));
}

TEST_F(PosixFileSystemTest, CopyFileOverwritesAndLeavesNoTemporaryFile)
{
    // Nine bytes: three letters, a zero byte and five letters. A copy that treats the content as a
    // C string would stop after ID3.
    write("from/song.mp3", std::string("ID3\0short", 9));
    write("to/song.mp3", "a much longer old file that must vanish entirely");
    ASSERT_TRUE(files.copyFile(path("from/song.mp3"), path("to/song.mp3")));
    EXPECT_EQ(read("to/song.mp3"), std::string("ID3\0short", 9));
    ASSERT_TRUE(files.copyFile(path("from/song.mp3"), path("to/new.mp3")));
    EXPECT_EQ(read("to/new.mp3"), std::string("ID3\0short", 9));
    EXPECT_EQ(namesIn("to"), (std::set<std::string>{"song.mp3", "new.mp3"}));
}

TEST_F(PosixFileSystemTest, CopyFileOfAMissingFileLeavesTheTargetAlone)
{
    write("to/song.mp3", "keep me");
    EXPECT_FALSE(files.copyFile(path("from/none.mp3"), path("to/song.mp3")));
    EXPECT_FALSE(files.copyFile(path("to"), path("to/song.mp3"))); // a folder is no file
    // Both failures must be noticed before the target is touched, so its old content is still
    // there.
    EXPECT_EQ(read("to/song.mp3"), "keep me");
    EXPECT_EQ(namesIn("to"), std::set<std::string>{"song.mp3"});
}

TEST_F(PosixFileSystemTest, CopyFileOntoItselfKeepsTheContent)
{
    write("song.mp3", "the only copy");
    // The result is left open; what counts is that the content survives. A copy that emptied the
    // target before reading the source would lose it, as both are the same file.
    files.copyFile(path("song.mp3"), path("song.mp3"));
    EXPECT_EQ(read("song.mp3"), "the only copy");
    EXPECT_EQ(namesIn(""), std::set<std::string>{"song.mp3"});
}

TEST_F(PosixFileSystemTest, CopyFileOfALargeFileIsExact)
{
    // 3,145,745 bytes: large enough for many reads, and an odd number, so the last block is a
    // partial one for any even buffer size.
    std::string big(3 * 1024 * 1024 + 17, '\0');
    // The pattern runs 0, 131, 11, 142 and repeats after 251 bytes. As 251 is a prime, a block
    // displaced by a power of two does not match its new place.
    for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 131 % 251);
    write("big.mp3", big);
    ASSERT_TRUE(files.copyFile(path("big.mp3"), path("copy.mp3")));
    EXPECT_EQ(read("copy.mp3"), big);
}

TEST_F(PosixFileSystemTest, ExistenceSizeAndReadingTellFilesFromFolders)
{
    write("Music/song.mp3", "12345");
    EXPECT_TRUE(files.exists(path("Music/song.mp3")));
    EXPECT_FALSE(files.exists(path("Music")));
    EXPECT_TRUE(files.folderExists(path("Music")));
    EXPECT_FALSE(files.folderExists(path("Music/song.mp3")));
    EXPECT_EQ(files.fileSize(path("Music/song.mp3")), 5u);
    // A missing file and a folder both give no value, which keeps them apart from an empty file of
    // size 0.
    EXPECT_EQ(files.fileSize(path("Music/none.mp3")), std::nullopt);
    EXPECT_EQ(files.fileSize(path("Music")), std::nullopt);
    EXPECT_EQ(files.readFile(path("Music/song.mp3")), "12345");
    EXPECT_EQ(files.readFile(path("Music")), std::nullopt);
}

TEST_F(PosixFileSystemTest, AFolderMountedDuringTheRunIsLeftOutAndBackWhenUnmounted)
{
    write("Drive/song.mp3", "");
    fs::create_directories(path("Drive/Stick"));
    FolderEntries e;
    ASSERT_TRUE(files.readFolder(path("Drive"), e)); // the mount table is read before the mount
    EXPECT_EQ(e.folders, std::vector<std::string>{"Stick"});

    if (::mount("mubo-test", path("Drive/Stick").c_str(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "this test needs the right to mount";
    ASSERT_TRUE(files.readFolder(path("Drive"), e));
    // The list is set aside because e is filled again below, and the unmount comes before the
    // check so that the folder can be removed at the end.
    const std::vector<std::string> foldersWhileMounted = e.folders;
    ::umount(path("Drive/Stick").c_str());
    EXPECT_TRUE(foldersWhileMounted.empty());

    // The same object must notice the unmount too, not just the mount, so mounts seen earlier may
    // not be held on to.
    ASSERT_TRUE(files.readFolder(path("Drive"), e));
    EXPECT_EQ(e.folders, std::vector<std::string>{"Stick"});
}


// Each read replaces what the buffer held and keeps its storage, so a large
// file read again lands in memory already in place.
TEST_F(PosixFileSystemTest, ReadFileIntoReplacesTheBytesAndKeepsTheStorage)
{
    const std::string large(1u << 20, 'l');
    write("large.kel", large);
    write("small.kel", std::string("s\0s", 3));
    write("empty.kel", "");
    std::string buffer;
    ASSERT_TRUE(files.readFileInto(path("large.kel"), buffer));
    EXPECT_EQ(buffer, large);
    // Taken after the first large read. Finding the same address after a small and another large
    // read shows that the buffer was neither shrunk nor allocated anew.
    const char* storage = buffer.data();
    ASSERT_TRUE(files.readFileInto(path("small.kel"), buffer));
    EXPECT_EQ(buffer, std::string("s\0s", 3));
    ASSERT_TRUE(files.readFileInto(path("large.kel"), buffer));
    EXPECT_EQ(buffer, large);
    EXPECT_EQ(buffer.data(), storage);
    ASSERT_TRUE(files.readFileInto(path("empty.kel"), buffer));
    EXPECT_EQ(buffer, "");
    EXPECT_FALSE(files.readFileInto(path("missing.kel"), buffer));
    // The limit is inclusive: the file has 1,048,576 bytes, so a limit of 1,048,575 refuses it and
    // one of 1,048,576 lets it through.
    EXPECT_FALSE(files.readFileInto(path("large.kel"), buffer, large.size() - 1)) << "over the limit";
    EXPECT_TRUE(files.readFileInto(path("large.kel"), buffer, large.size())) << "at the limit";
}

/*
 * Copies real files with copyFileNoReplace inside a test folder and checks the answer: Copied,
 * TargetExists or Failed. The copy tests also compare the names left at the destination, so a
 * leftover partial or temporary file fails a test just as wrong bytes do. Failures are provoked by
 * bad paths, by FileSizeLimit, by a tiny tmpfs and by a folder without write permission; the last
 * two skip when the rights of the process do not suit them. The final test covers sameFile on its
 * own.
 */
#include "platform/posix/posix_filesystem.h"
#include "tests/support/scenario.h"

#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <set>
#include <string>

using namespace mubo;
using namespace mubo::test;

namespace {

namespace fs = std::filesystem;

class CopyNoReplace : public ::testing::Test {
protected:
    std::string path(const std::string& relative) const { return dir.path() + "/" + relative; }
    std::set<std::string> namesIn(const std::string& relative) const
    {
        std::set<std::string> names;
        for (const auto& e : fs::directory_iterator(path(relative))) names.insert(e.path().filename());
        return names;
    }
    // The values repeat after 251 bytes (0, 131, 11, 142, ...), a length that does not fit evenly
    // into power-of-two buffers, so a block that is lost, doubled or swapped changes the
    // comparison.
    static std::string patterned(std::size_t size)
    {
        std::string bytes(size, '\0');
        for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 131 % 251);
        return bytes;
    }

    TempDir dir;
    PosixFileSystem files;
};

// Lets no process write a file beyond the given size, as a full disk refuses more.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        // Going over the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets
        // the write fail with EFBIG, which the code under test can report.
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        // The soft limit alone is lowered. The hard limit stays, so the destructor may raise the
        // soft one again without special rights.
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    // The limit is lifted before the handler comes back, so the default action is not in force
    // while files are still limited.
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit old_{};
    void (*oldHandler_)(int) = nullptr;
};

} // namespace

TEST_F(CopyNoReplace, CopiesTheBytesAndTheReadOnlyModeAndLeavesNothingElse)
{
    const std::string big = patterned(3 * 1024 * 1024 + 17);
    writeBytes(path("from/song.mp3"), big);
    fs::permissions(path("from/song.mp3"), fs::perms::owner_read | fs::perms::group_read);
    fs::create_directories(path("to"));
    EXPECT_EQ(files.copyFileNoReplace(path("from/song.mp3"), path("to/song.mp3")), CopyResult::Copied);
    EXPECT_EQ(readBytes(path("to/song.mp3")), big);
    // The source has mode 0440; a copy made with the usual mode for new files would be writable by
    // its owner and fail here.
    EXPECT_EQ(fs::status(path("to/song.mp3")).permissions() & fs::perms::owner_write, fs::perms::none);
    EXPECT_EQ(namesIn("to"), std::set<std::string>{"song.mp3"});
}

TEST_F(CopyNoReplace, NeverReplacesAFileThatStandsAtTheTarget)
{
    writeBytes(path("from/song.mp3"), "new bytes");
    writeBytes(path("to/song.mp3"), "the user's own file");
    fs::create_symlink("nowhere", path("to/link.mp3")); // a dangling link is taken as standing there too
    EXPECT_EQ(files.copyFileNoReplace(path("from/song.mp3"), path("to/song.mp3")), CopyResult::TargetExists);
    // A check that follows links, as stat does, would find nothing at this name, so the link
    // itself has to count as the target.
    EXPECT_EQ(files.copyFileNoReplace(path("from/song.mp3"), path("to/link.mp3")), CopyResult::TargetExists);
    EXPECT_EQ(readBytes(path("to/song.mp3")), "the user's own file");
    EXPECT_EQ(namesIn("to"), (std::set<std::string>{"song.mp3", "link.mp3"}));
}

TEST_F(CopyNoReplace, AFailedCopyLeavesNothingAtTheDestination)
{
    writeBytes(path("from/song.mp3"), "bytes");
    fs::create_directories(path("to"));
    // On POSIX a folder can be opened for reading although read then fails, so this source may get
    // past the open.
    fs::create_directories(path("from/folder.mp3"));
    EXPECT_EQ(files.copyFileNoReplace(path("from/none.mp3"), path("to/none.mp3")), CopyResult::Failed);
    EXPECT_EQ(files.copyFileNoReplace(path("from/folder.mp3"), path("to/folder.mp3")), CopyResult::Failed);
    EXPECT_EQ(files.copyFileNoReplace(path("from/song.mp3"), path("gone/song.mp3")), CopyResult::Failed);
    EXPECT_TRUE(namesIn("to").empty());
}

TEST_F(CopyNoReplace, ACopyThatRunsOutOfRoomLeavesNoPartOfItself)
{
    writeBytes(path("from/big.mp3"), patterned(512 * 1024));
    writeBytes(path("from/small.mp3"), "fits");
    fs::create_directories(path("to"));
    {
        // The limit holds for the whole process, so both sources are written before it starts. The
        // 512 KB copy breaks off at 64 KB, while the 4-byte one shows that copying as such still
        // works.
        FileSizeLimit full(64 * 1024);
        EXPECT_EQ(files.copyFileNoReplace(path("from/big.mp3"), path("to/big.mp3")), CopyResult::Failed);
        EXPECT_EQ(files.copyFileNoReplace(path("from/small.mp3"), path("to/small.mp3")), CopyResult::Copied);
    }
    EXPECT_EQ(namesIn("to"), std::set<std::string>{"small.mp3"});
}

TEST_F(CopyNoReplace, AFullSmallDiskKeepsNoPartialFile)
{
    fs::create_directories(path("stick"));
    if (::mount("mubo-test", path("stick").c_str(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "this test needs the right to mount";
    writeBytes(path("from/big.mp3"), patterned(256 * 1024));
    const CopyResult result = files.copyFileNoReplace(path("from/big.mp3"), path("stick/big.mp3"));
    // Listed before the unmount: afterwards the name stick shows the empty folder underneath, and
    // the check for leftovers would pass whatever the copy had left.
    const std::set<std::string> left = namesIn("stick");
    ::umount(path("stick").c_str());
    EXPECT_EQ(result, CopyResult::Failed);
    EXPECT_TRUE(left.empty());
}

TEST_F(CopyNoReplace, AReadOnlyDestinationGetsNoFile)
{
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into folders whatever their permissions";
    writeBytes(path("from/song.mp3"), "bytes");
    fs::create_directories(path("to"));
    // Read and execute still allow listing and lookup, but creating an entry needs write
    // permission on the folder.
    fs::permissions(path("to"), fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_EQ(files.copyFileNoReplace(path("from/song.mp3"), path("to/song.mp3")), CopyResult::Failed);
    fs::permissions(path("to"), fs::perms::owner_all);
    EXPECT_TRUE(namesIn("to").empty());
}

TEST_F(CopyNoReplace, SameFileComparesTheFileNotTheSpelling)
{
    writeBytes(path("a/song.mp3"), "x");
    writeBytes(path("a/other.mp3"), "x");
    fs::create_hard_link(path("a/song.mp3"), path("a/linked.mp3"));
    EXPECT_TRUE(files.sameFile(path("a/song.mp3"), path("a/song.mp3")));
    EXPECT_TRUE(files.sameFile(path("a/song.mp3"), path("a/../a/./song.mp3")));
    EXPECT_TRUE(files.sameFile(path("a/song.mp3"), path("a/linked.mp3")));
    EXPECT_FALSE(files.sameFile(path("a/song.mp3"), path("a/other.mp3")));
    EXPECT_FALSE(files.sameFile(path("a/song.mp3"), path("a/none.mp3")));
    // A missing file is not the same as itself: the answer comes from files that exist, not from
    // equal paths.
    EXPECT_FALSE(files.sameFile(path("a/none.mp3"), path("a/none.mp3")));
}

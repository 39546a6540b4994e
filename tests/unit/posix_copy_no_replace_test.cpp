/*
 * Checks that a copy gives a whole new file or none, and that a file already at the target stays
 * as it was. The tests look at the returned result and also at the names left in the target
 * folder, where a forgotten part file would show. Replaced system calls refuse what some drivers
 * refuse, to lead the copy down its other ways, while a file size limit, a small mount and a FAT
 * drive through FUSE make real writes fail. Saving over an old file and comparing two paths for
 * the same file are checked along the way.
 */
#include "platform/posix/posix_filesystem.h"
#include "tests/support/fuse_drive.h"
#include "tests/support/permissions.h"
#include "tests/support/scenario.h"

#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <functional>
#include <set>
#include <string>

using namespace mubo;
using namespace mubo::test;

namespace {

namespace fs = std::filesystem;

class CopyNoReplace : public ::testing::Test {
protected:
    std::string path(const std::string& relative) const { return dir.path() + "/" + relative; }
    // Hidden names are listed too, as directory_iterator leaves out only "." and "..". A missing
    // folder throws, so the folder must exist before the call.
    std::set<std::string> namesIn(const std::string& relative) const
    {
        std::set<std::string> names;
        for (const auto& e : fs::directory_iterator(path(relative))) names.insert(e.path().filename());
        return names;
    }
    // The values run 0, 131, 11 and so on and repeat only after 251 bytes. As 251 is prime, the
    // pattern does not line up with blocks of a power of two, so a lost or swapped block changes
    // the content.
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
    // The limit holds for the whole process, test code included, so source files have to be
    // written before an object of this class is made.
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        // By default SIGXFSZ ends the process when a write passes the limit. Ignored, it lets the
        // write fail with EFBIG, which the copy can report. This has to come before the limit is
        // lowered.
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        // Only the soft limit goes down. The hard limit stays, so the destructor may raise the
        // soft one again without special rights.
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    // The limit is lifted before the signal handler returns, so there is no moment with both a low
    // limit and the default, fatal handling.
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    // A copy would restore the limit and handler a second time, perhaps in the middle of another
    // object's life.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit old_{};
    void (*oldHandler_)(int) = nullptr;
};

// A file system that refuses what FUSE drivers of FAT and exFAT refuse, each
// as they answer: no unnamed files, no rename that never replaces, no hard
// links, no modes. What it offers goes to the real calls.
struct Refusals {
    // The driver table fills these by position, so a change of their order changes the meaning of
    // its rows.
    bool unnamed = false, renameNoReplace = false, links = false, modes = false;
};

// Four calls can be refused; a call that is not refused, or not overridden here, goes to the base
// class. The copy's choice of another way depends on errno, so each refusal sets the code its
// driver would give.
class RefusingCalls : public FileSystemCalls {
public:
    explicit RefusingCalls(Refusals r) : refuse_(r) {}
    // Runs when the copy has looked at the target and begins: another
    // program may put a file there then.
    std::function<void()> onCopyStart;

    // The hook runs before the refusal is decided, so it also fires for drivers without unnamed
    // files. That makes this call the moment when a rival file appears, whichever way the copy
    // then takes.
    int openUnnamed(const char* folder, mode_t mode) override
    {
        if (onCopyStart) onCopyStart();
        return refuse_.unnamed ? refused(EOPNOTSUPP) : FileSystemCalls::openUnnamed(folder, mode);
    }
    // EINVAL is also what Linux answers when a file system does not know the flag that forbids
    // replacing.
    int renameNoReplace(const char* from, const char* to) override
    {
        return refuse_.renameNoReplace ? refused(EINVAL) : FileSystemCalls::renameNoReplace(from, to);
    }
    int link(const char* from, const char* to) override
    {
        return refuse_.links ? refused(EPERM) : FileSystemCalls::link(from, to);
    }
    int setMode(int fd, mode_t mode) override { return refuse_.modes ? refused(ENOSYS) : FileSystemCalls::setMode(fd, mode); }

private:
    // Follows the convention of system calls: -1 as the result, the reason in errno.
    static int refused(int error)
    {
        errno = error;
        return -1;
    }
    Refusals refuse_;
};

struct DriverCase {
    const char* name;
    Refusals refusals;
};

// From the second row to the fifth, one more call is taken away each time, so a copy has to fall
// back further. The last row refuses modes alone, to test that refusal while the other calls still
// work.
const DriverCase kDrivers[] = {
    {"every call offered", {}},
    {"no unnamed files", {true, false, false, false}},
    {"no rename that never replaces", {true, true, false, false}},
    {"no hard links either", {true, true, true, false}},
    {"nor modes (FAT through FUSE)", {true, true, true, true}},
    {"only no modes", {false, false, false, true}},
};

} // namespace

TEST_F(CopyNoReplace, EachFileSystemGetsWholeCopiesAndNoneReplacesAFile)
{
    // The odd 17 bytes make the last block a short one, whatever power of two the copy reads at a
    // time.
    const std::string big = patterned(3 * 1024 * 1024 + 17);
    writeBytes(path("from/song.mp3"), big);
    writeBytes(path("from/other.mp3"), "other bytes");
    for (const DriverCase& c : kDrivers) {
        SCOPED_TRACE(c.name);
        // A folder for each driver keeps the list of names below free of files from earlier rows.
        const std::string to = std::string("to ") + c.name;
        fs::create_directories(path(to));
        RefusingCalls calls(c.refusals);
        // The hook is set on calls after drive has been made and must still take effect, so drive
        // has to use this very object, which therefore has to outlive it.
        PosixFileSystem drive(calls);

        EXPECT_EQ(drive.copyFileNoReplace(path("from/song.mp3"), path(to + "/song.mp3")), CopyResult::Copied);
        EXPECT_EQ(readBytes(path(to + "/song.mp3")), big);
        // A file that stands there is kept, and so is one put there while the copy runs.
        EXPECT_EQ(drive.copyFileNoReplace(path("from/other.mp3"), path(to + "/song.mp3")), CopyResult::TargetExists);
        // late.mp3 is not there when the copy starts and appears only at its first step. A check
        // of the target beforehand is not enough to pass; the step that gives the copy its final
        // name must itself refuse to replace.
        calls.onCopyStart = [&] { writeBytes(path(to + "/late.mp3"), "another program's file"); };
        EXPECT_EQ(drive.copyFileNoReplace(path("from/song.mp3"), path(to + "/late.mp3")), CopyResult::TargetExists);
        calls.onCopyStart = nullptr;

        EXPECT_EQ(readBytes(path(to + "/song.mp3")), big);
        EXPECT_EQ(readBytes(path(to + "/late.mp3")), "another program's file");
        EXPECT_EQ(namesIn(to), (std::set<std::string>{"song.mp3", "late.mp3"})) << "no part file is left";
    }
}

TEST_F(CopyNoReplace, OnEachFileSystemACopyThatRunsOutOfRoomLeavesNothing)
{
    // Written while no limit is in force, as 512 KiB is eight times what the limit below allows.
    writeBytes(path("from/big.mp3"), patterned(512 * 1024));
    for (const DriverCase& c : kDrivers) {
        SCOPED_TRACE(c.name);
        const std::string to = std::string("to ") + c.name;
        fs::create_directories(path(to));
        RefusingCalls calls(c.refusals);
        PosixFileSystem drive(calls);
        // Made anew in each pass and gone at its end, so the next pass can set up its folder
        // without the limit.
        FileSizeLimit full(64 * 1024);
        EXPECT_EQ(drive.copyFileNoReplace(path("from/big.mp3"), path(to + "/big.mp3")), CopyResult::Failed);
        EXPECT_TRUE(namesIn(to).empty());
    }
}

TEST_F(CopyNoReplace, AFileSystemWithoutModesStillSavesOverAnOldFile)
{
    writeBytes(path("data/mubo.ini"), "old");
    // Only the last flag is set: the saves may use the other calls but cannot give the new file a
    // mode. That must not make them fail.
    RefusingCalls calls({false, false, false, true});
    PosixFileSystem drive(calls);
    EXPECT_TRUE(drive.writeFileAtomic(path("data/mubo.ini"), "new"));
    EXPECT_TRUE(drive.replaceFile(path("data/mubo.ini"), "newer"));
    EXPECT_EQ(readBytes(path("data/mubo.ini")), "newer");
    EXPECT_EQ(namesIn("data"), std::set<std::string>{"mubo.ini"});
}

TEST_F(CopyNoReplace, OntoAFatStickThroughFuseEachCopyIsWholeAndNoneReplaces)
{
    FuseDrive stick(dir.path());
    if (!stick.mounted()) GTEST_SKIP() << "no FAT drive through FUSE: " << stick.whyNot();
    const std::string big = patterned(2 * 1024 * 1024 + 5);
    writeBytes(path("from/Band - One.mp3"), big);
    writeBytes(path("from/Band - Two.mp3"), "two");
    // FAT cannot store this mode as it is. The copy must still count as done, although its
    // permissions may differ from the source's.
    fs::permissions(path("from/Band - Two.mp3"), fs::perms::owner_read);
    writeBytes(stick.path() + "/Band - Old.mp3", "the user's own file");
    const std::string to = stick.path() + "/";

    EXPECT_EQ(files.copyFileNoReplace(path("from/Band - One.mp3"), to + "Band - One.mp3"), CopyResult::Copied);
    EXPECT_EQ(files.copyFileNoReplace(path("from/Band - Two.mp3"), to + "Band - Two.mp3"), CopyResult::Copied);
    EXPECT_EQ(files.copyFileNoReplace(path("from/Band - Two.mp3"), to + "Band - Old.mp3"), CopyResult::TargetExists);
    // FAT names differ in case alone from no other name.
    EXPECT_EQ(files.copyFileNoReplace(path("from/Band - Two.mp3"), to + "BAND - ONE.MP3"), CopyResult::TargetExists);
    EXPECT_TRUE(files.writeFileAtomic(to + "mubo.ini", "settings"));
    // The second save meets the file left by the first, so it tests replacing on FAT, not just
    // creating.
    EXPECT_TRUE(files.writeFileAtomic(to + "mubo.ini", "new settings"));

    EXPECT_EQ(readBytes(to + "Band - One.mp3"), big);
    EXPECT_EQ(readBytes(to + "Band - Two.mp3"), "two");
    EXPECT_EQ(readBytes(to + "Band - Old.mp3"), "the user's own file");
    EXPECT_EQ(readBytes(to + "mubo.ini"), "new settings");
    EXPECT_EQ(namesIn("stick"), (std::set<std::string>{"Band - One.mp3", "Band - Two.mp3", "Band - Old.mp3", "mubo.ini"}));
}

// One megabyte does not fit on this drive. The small copy that follows succeeds only if the failed
// one has given its room back.
TEST_F(CopyNoReplace, AFullFatStickThroughFuseKeepsNoPartOfACopy)
{
    FuseDrive stick(dir.path(), FuseFormat::Fat, 512);
    if (!stick.mounted()) GTEST_SKIP() << "no FAT drive through FUSE: " << stick.whyNot();
    writeBytes(path("from/big.mp3"), patterned(1024 * 1024));
    writeBytes(path("from/small.mp3"), "fits");
    EXPECT_EQ(files.copyFileNoReplace(path("from/big.mp3"), stick.path() + "/big.mp3"), CopyResult::Failed);
    EXPECT_EQ(files.copyFileNoReplace(path("from/small.mp3"), stick.path() + "/small.mp3"), CopyResult::Copied);
    EXPECT_EQ(namesIn("stick"), std::set<std::string>{"small.mp3"});
}

TEST_F(CopyNoReplace, CopiesTheBytesAndTheReadOnlyModeAndLeavesNothingElse)
{
    const std::string big = patterned(3 * 1024 * 1024 + 17);
    writeBytes(path("from/song.mp3"), big);
    // The source has no write permission for anyone, so the copy must write its bytes without
    // relying on the mode it will end up with.
    fs::permissions(path("from/song.mp3"), fs::perms::owner_read | fs::perms::group_read);
    fs::create_directories(path("to"));
    EXPECT_EQ(files.copyFileNoReplace(path("from/song.mp3"), path("to/song.mp3")), CopyResult::Copied);
    EXPECT_EQ(readBytes(path("to/song.mp3")), big);
    // Only the owner's write bit is compared; the other bits are left open by this test.
    EXPECT_EQ(fs::status(path("to/song.mp3")).permissions() & fs::perms::owner_write, fs::perms::none);
    EXPECT_EQ(namesIn("to"), std::set<std::string>{"song.mp3"});
}

TEST_F(CopyNoReplace, NeverReplacesAFileThatStandsAtTheTarget)
{
    writeBytes(path("from/song.mp3"), "new bytes");
    writeBytes(path("to/song.mp3"), "the user's own file");
    // A check that follows links would find nothing here, as "nowhere" does not exist, and would
    // wrongly see a free name.
    fs::create_symlink("nowhere", path("to/link.mp3")); // a dangling link is taken as standing there too
    EXPECT_EQ(files.copyFileNoReplace(path("from/song.mp3"), path("to/song.mp3")), CopyResult::TargetExists);
    EXPECT_EQ(files.copyFileNoReplace(path("from/song.mp3"), path("to/link.mp3")), CopyResult::TargetExists);
    EXPECT_EQ(readBytes(path("to/song.mp3")), "the user's own file");
    EXPECT_EQ(namesIn("to"), (std::set<std::string>{"song.mp3", "link.mp3"}));
}

// Three causes are tried: a source that is missing, a source that is a folder, and a target folder
// that does not exist and must not be counted as a success.
TEST_F(CopyNoReplace, AFailedCopyLeavesNothingAtTheDestination)
{
    writeBytes(path("from/song.mp3"), "bytes");
    fs::create_directories(path("to"));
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
        // The block ends the limit before the names are compared. Within it the 4-byte file still
        // fits, which shows that a failed copy does not spoil the next one.
        FileSizeLimit full(64 * 1024);
        EXPECT_EQ(files.copyFileNoReplace(path("from/big.mp3"), path("to/big.mp3")), CopyResult::Failed);
        EXPECT_EQ(files.copyFileNoReplace(path("from/small.mp3"), path("to/small.mp3")), CopyResult::Copied);
    }
    EXPECT_EQ(namesIn("to"), std::set<std::string>{"small.mp3"});
}

TEST_F(CopyNoReplace, AFullSmallDiskKeepsNoPartialFile)
{
    fs::create_directories(path("stick"));
    // A real file system of 64 KiB gives the true "no space" error, where the size limit above
    // gives another one. Mounting usually needs root.
    if (::mount("mubo-test", path("stick").c_str(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "this test needs the right to mount";
    writeBytes(path("from/big.mp3"), patterned(256 * 1024));
    const CopyResult result = files.copyFileNoReplace(path("from/big.mp3"), path("stick/big.mp3"));
    // Result and names are taken before unmounting and checked after it. Once unmounted, the path
    // shows the empty folder beneath, and a left-over part file could no longer be seen.
    const std::set<std::string> left = namesIn("stick");
    ::umount(path("stick").c_str());
    EXPECT_EQ(result, CopyResult::Failed);
    EXPECT_TRUE(left.empty());
}

TEST_F(CopyNoReplace, AReadOnlyDestinationGetsNoFile)
{
    writeBytes(path("from/song.mp3"), "bytes");
    fs::create_directories(path("to"));
    // Without the write permission no name can be added to the folder; reading and entering it
    // stay possible.
    fs::permissions(path("to"), fs::perms::owner_read | fs::perms::owner_exec);
    {
        FolderPermissionsHonoured permissions;
        // Root is not held back by folder permissions, so the copy would succeed there and the
        // test would say nothing.
        if (!permissions.honoured()) GTEST_SKIP() << kPermissionsCannotHold;
        EXPECT_EQ(files.copyFileNoReplace(path("from/song.mp3"), path("to/song.mp3")), CopyResult::Failed);
    }
    // The write permission is given back so that the temporary folder can be emptied afterwards.
    fs::permissions(path("to"), fs::perms::owner_all);
    EXPECT_TRUE(namesIn("to").empty());
}

// A hard link is a second name of one file and counts as the same; other.mp3 has equal bytes but
// is another file. A path where nothing stands is not the same file even as itself.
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
    EXPECT_FALSE(files.sameFile(path("a/none.mp3"), path("a/none.mp3")));
}

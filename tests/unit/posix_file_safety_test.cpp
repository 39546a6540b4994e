// Reading only what is a file, within a limit, and saves that cannot be
// redirected to another file.

#include "platform/posix/posix_filesystem.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using namespace mubo;

namespace {

namespace fs = std::filesystem;

// Gives each test a new folder of its own, and collects the messages for refused reads so that
// tests can compare their exact wording.
class FileSafetyTest : public ::testing::Test {
public:
    void SetUp() override
    {
        // mkdtemp writes the chosen name over the X's in this string, so it must be modifiable and
        // is copied to root only afterwards.
        std::string pattern = (fs::temp_directory_path() / "mubo-safety-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
        files.reportRefusalsTo([this](const std::string& why) { refusals.push_back(why); });
    }
    void TearDown() override
    {
        // With an error code, a failed clean-up does not throw out of the test.
        std::error_code ec;
        fs::remove_all(root, ec);
    }

    std::string path(const std::string& name) const { return root + "/" + name; }
    // The stream is a temporary, closed at the end of the statement, so the bytes are in the file
    // before the next call looks at it.
    void write(const std::string& name, const std::string& content) const
    {
        std::ofstream(path(name), std::ios::binary) << content;
    }
    // A missing file reads as an empty string, so a comparison with "" would not prove that the
    // file exists.
    std::string read(const std::string& name) const
    {
        std::ifstream in(path(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::vector<std::string> names() const
    {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(root)) out.push_back(e.path().filename());
        // A folder is listed in no fixed order. Expected lists must be sorted as well.
        std::sort(out.begin(), out.end());
        return out;
    }
    unsigned modeOf(const std::string& name) const
    {
        struct stat st {};
        EXPECT_EQ(::stat(path(name).c_str(), &st), 0);
        // Keeps the permission bits and drops those that tell the file type.
        return st.st_mode & 07777;
    }

    std::string root;
    PosixFileSystem files;
    std::vector<std::string> refusals;
};

} // namespace

TEST_F(FileSafetyTest, ReadsOnlyRegularFilesWithinTheLimitAndNamesEveryRefusal)
{
    struct Case {
        const char* name;
        std::function<void(FileSafetyTest&)> make;
        // The limit itself is still allowed: with 5, five bytes are read and six are refused.
        std::uint64_t limit;
        // No value means that nothing was read, which is different from the empty string of an
        // empty file.
        std::optional<std::string> bytes;
        std::string refusal; // empty: read, or missing without a word
    };
    // Opening a named pipe can wait for a writer and /dev/zero has no end, so a reader that did
    // not check the kind of file could hang here. Links are followed: one to a plain file is read,
    // one to a device is judged by the device. A missing file or dangling link gives no bytes and
    // no message.
    const std::vector<Case> cases = {
        {"plain", [](FileSafetyTest& t) { t.write("f", "abc"); }, 1024, "abc", ""},
        {"empty", [](FileSafetyTest& t) { t.write("f", ""); }, 1024, "", ""},
        {"exactly at the limit", [](FileSafetyTest& t) { t.write("f", "12345"); }, 5, "12345", ""},
        {"missing", [](FileSafetyTest&) {}, 1024, std::nullopt, ""},
        {"one byte over the limit", [](FileSafetyTest& t) { t.write("f", "123456"); }, 5, std::nullopt,
         "it is larger than 5 bytes, more than such a file ever holds."},
        {"over a limit in megabytes", [](FileSafetyTest& t) { t.write("f", std::string((1 << 20) + 1, 'x')); },
         1 << 20, std::nullopt, "it is larger than 1 MB, more than such a file ever holds."},
        {"named pipe", [](FileSafetyTest& t) { ASSERT_EQ(::mkfifo(t.path("f").c_str(), 0600), 0); }, 1024,
         std::nullopt, "it is not an ordinary file."},
        {"folder", [](FileSafetyTest& t) { fs::create_directory(t.path("f")); }, 1024, std::nullopt,
         "it is not an ordinary file."},
        {"link to /dev/zero", [](FileSafetyTest& t) { fs::create_symlink("/dev/zero", t.path("f")); }, 1024,
         std::nullopt, "it is not an ordinary file."},
        {"link to a file", [](FileSafetyTest& t) { t.write("g", "via link"); fs::create_symlink("g", t.path("f")); },
         1024, "via link", ""},
        {"dangling link", [](FileSafetyTest& t) { fs::create_symlink("nowhere", t.path("f")); }, 1024, std::nullopt,
         ""},
    };
    for (const Case& c : cases) {
        std::error_code ec;
        // The last case may have left a folder, pipe or link under these names. remove_all takes
        // them all and removes a link itself, not what it leads to.
        for (const char* n : {"f", "g"}) fs::remove_all(path(n), ec);
        refusals.clear();
        c.make(*this);
        EXPECT_EQ(files.readFile(path("f"), c.limit), c.bytes) << c.name;
        // A refusal must be reported exactly once, with the path and reason; a second message
        // would make the lists differ.
        if (c.refusal.empty()) EXPECT_TRUE(refusals.empty()) << c.name;
        else EXPECT_EQ(refusals, std::vector<std::string>{"Mubo did not read " + path("f") + ": " + c.refusal}) << c.name;
    }
}

TEST_F(FileSafetyTest, TheDefaultLimitHoldsTheLargestRealSongList)
{
    // 256 shifted by 20 is 268,435,456 bytes, or 256 MB.
    EXPECT_EQ(FileSystem::kReadLimit, std::uint64_t{256} << 20);
    write("f", std::string(3 << 20, 'x'));
    EXPECT_EQ(files.readFile(path("f"))->size(), std::size_t{3} << 20);
}

// A left-over save is a regular file whose name is a target's name, ".saving-" and sixteen
// lower-case hex digits. Names or kinds of file that miss one of these conditions must survive.
TEST_F(FileSafetyTest, LeftoverSavesAreRemovedAndNothingElse)
{
    write("mubo.kel", "songs");
    write("mubo.kel.saving-0123456789abcdef", "a save broken off");
    write("list.m3u.saving-fedcba9876543210", "another");
    write("victim", "keep me");
    const std::vector<std::string> kept = {
        "mubo.ini.saving-0123456789ABCDEF", // capitals: no save's name
        "mubo.ini.saving-0123456789abcde",  // 15 digits
        ".saving-0123456789abcdef",         // no target's name
        "notes.saving-0123456789abcdef.txt",
        "mubo.ini.copying-0123456789abcdef",
    };
    for (const std::string& name : kept) write(name, "the user's");
    // These three names fit the pattern, but a link, a folder and a pipe are not regular files.
    // The link must stay, and so must the file it leads to.
    fs::create_symlink(path("victim"), path("mubo.ini.saving-1111111111111111"));
    fs::create_directory(path("old.saving-2222222222222222"));
    ASSERT_EQ(::mkfifo(path("x.saving-3333333333333333").c_str(), 0600), 0);

    files.removeLeftoverSaves(root);

    std::vector<std::string> expected = kept;
    expected.insert(expected.end(), {"mubo.kel", "victim", "mubo.ini.saving-1111111111111111",
                                     "old.saving-2222222222222222", "x.saving-3333333333333333"});
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names(), expected);
    EXPECT_EQ(read("victim"), "keep me");
    EXPECT_EQ(read("mubo.kel"), "songs");
}

TEST_F(FileSafetyTest, ASaveWhileAnotherStartUpCleansUpIsNotBroken)
{
    // At 64 MB a save lasts long enough for the cleaner to come upon its temporary file while it
    // is being written.
    const std::string big(64 << 20, 'x');
    std::atomic<bool> saving{true};
    std::thread cleaner([&] {
        while (saving) files.removeLeftoverSaves(root);
    });
    bool saved = true;
    // The save stands before &&, so all four run even when an earlier one has failed, and one
    // failure is remembered.
    for (int i = 0; i < 4; ++i) saved = files.writeFileAtomic(path("mubo.kel"), big) && saved;
    saving = false;
    // The flag must be cleared first, or this join would wait for ever.
    cleaner.join();
    EXPECT_TRUE(saved);
    EXPECT_EQ(names(), std::vector<std::string>{"mubo.kel"});
}

TEST_F(FileSafetyTest, ASavePastALinkPlantedAtTheOldTemporaryNameLandsInTheRealFile)
{
    write("victim", "keep me");
    write("mubo.ini", "old");
    // Writing to the fixed name "mubo.ini.saving" would go through this link and overwrite victim.
    fs::create_symlink(path("victim"), path("mubo.ini.saving"));

    ASSERT_TRUE(files.writeFileAtomic(path("mubo.ini"), "new"));
    EXPECT_EQ(read("victim"), "keep me");
    EXPECT_EQ(read("mubo.ini"), "new");
    // The link must also survive as a link, neither replaced nor renamed into place.
    EXPECT_TRUE(fs::is_symlink(path("mubo.ini.saving")));
    EXPECT_EQ(names(), (std::vector<std::string>{"mubo.ini", "mubo.ini.saving", "victim"}));
}

TEST_F(FileSafetyTest, ACopyPastALinkPlantedAtTheOldTemporaryNameLandsInTheTarget)
{
    write("victim", "keep me");
    write("song.mp3", "music");
    fs::create_directory(path("out"));
    // The same trap for a copy, with the ending ".copying" in the target's folder.
    fs::create_symlink(path("victim"), path("out/song.mp3.copying"));

    ASSERT_TRUE(files.copyFile(path("song.mp3"), path("out/song.mp3")));
    EXPECT_EQ(read("victim"), "keep me");
    EXPECT_EQ(read("out/song.mp3"), "music");
}

TEST_F(FileSafetyTest, ASaveKeepsThePermissionsOfTheFileItReplaces)
{
    // With 0444 the old file cannot be opened for writing by an ordinary user. Replacing it by a
    // rename needs rights on the folder only, and the new file must end up read-only too.
    for (unsigned mode : {0600u, 0640u, 0664u, 0444u}) {
        write("f", "old");
        ASSERT_EQ(::chmod(path("f").c_str(), mode), 0);
        ASSERT_TRUE(files.writeFileAtomic(path("f"), "new")) << std::oct << mode;
        EXPECT_EQ(read("f"), "new");
        EXPECT_EQ(modeOf("f"), mode) << std::oct << mode;
        fs::remove(path("f"));
    }
}

TEST_F(FileSafetyTest, ANewFileGetsTheUsualPermissions)
{
    // The mask belongs to the process, so it is fixed for the save and put back at once. Under 022
    // the usual 0666 becomes 0644.
    const mode_t mask = ::umask(022);
    ASSERT_TRUE(files.writeFileAtomic(path("f"), "new"));
    ::umask(mask);
    EXPECT_EQ(modeOf("f"), 0644u);
}

TEST_F(FileSafetyTest, SavesAtTheSameTimeNeverMixTheirFiles)
{
    // Two programs saving the same file: every reading and the end result is
    // one whole file, and no temporary file stays behind.
    const std::string a(256 * 1024, 'a'), b(256 * 1024, 'b');
    // The file must exist before the reader starts, because the reader counts a missing file as a
    // failure.
    write("mubo.kel", a);
    std::atomic<bool> failed{false}, done{false};
    auto saver = [&](const std::string& content) {
        // A file system object for each thread models separate programs, which have only the
        // folder in common.
        PosixFileSystem own;
        for (int i = 0; i < 100; ++i)
            if (!own.writeFileAtomic(path("mubo.kel"), content)) failed = true;
    };
    std::thread reader([&] {
        PosixFileSystem own;
        while (!done) {
            auto bytes = own.readFile(path("mubo.kel"));
            if (!bytes || (*bytes != a && *bytes != b)) failed = true;
        }
    });
    std::thread first(saver, a), second(saver, b);
    first.join();
    second.join();
    // Set only after both savers have ended, so the reader keeps looking through all 200 saves.
    done = true;
    reader.join();
    EXPECT_FALSE(failed);
    const std::string end = read("mubo.kel");
    // Which saver comes last is a matter of timing, so either content is right, but not a mixture.
    EXPECT_TRUE(end == a || end == b);
    EXPECT_EQ(names(), std::vector<std::string>{"mubo.kel"});
}

// The failure comes at the last step, when the temporary file is already written, so this checks
// that it is removed on that path too.
TEST_F(FileSafetyTest, ASaveThatCannotBeFinishedLeavesTheOldFileAndNoTemporaryFile)
{
    write("f", "old");
    fs::create_directory(path("f.dir"));
    // A folder cannot be replaced by a file: the rename fails.
    EXPECT_FALSE(files.writeFileAtomic(path("f.dir"), "new"));
    EXPECT_EQ(names(), (std::vector<std::string>{"f", "f.dir"}));
    EXPECT_EQ(read("f"), "old");
}

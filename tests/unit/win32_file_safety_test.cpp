// Reading only files on a disk, within a limit; saves through unguessable
// files, and the clean-up after saves broken off; copies that never replace;
// one file under its other names.

#include "platform/win32/ansi_text.h"
#include "platform/win32/win32_filesystem.h"
#include "tests/support/scenario.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

using namespace mubo;
using namespace mubo::test;

namespace {

namespace fs = std::filesystem;

// GoogleTest builds a new fixture for each test, so the folder, the file system and the list of
// refusals start afresh. A test that reads several files in a row must still clear the refusals
// itself between readings.
class Win32FileSafety : public ::testing::Test {
public:
    Win32FileSafety()
    {
        // The callback keeps a pointer to this fixture. It is set in the constructor's body, when
        // all members exist, so a refusal can be stored although the list is declared last.
        files.reportRefusalsTo([this](const std::string& why) { refusals.push_back(why); });
    }
    std::string at(const std::string& relative) const { return joinPath(dir.path(), nativePath(relative)); }
    void write(const std::string& relative, const std::string& bytes) const { writeBytes(at(relative), bytes); }
    // Lists files and folders alike, one level deep; with no argument it lists the temporary
    // folder itself. A set is returned because a directory iterator promises no order. The names
    // come in the platform's narrow encoding, so the tests that use this keep to plain ASCII
    // names.
    std::set<std::string> names(const std::string& relative = "") const
    {
        std::set<std::string> out;
        for (const auto& e : fs::directory_iterator(relative.empty() ? dir.path() : at(relative)))
            out.insert(e.path().filename().string());
        return out;
    }
    // Builds the whole sentence, path included, since most tests compare a refusal word for word:
    // a change of wording in the program has to be made here too.
    std::string refusalOf(const std::string& path, const std::string& why) const
    {
        return "Mubo did not read " + path + ": " + why;
    }

    TempDir dir;
    Win32FileSystem files;
    std::vector<std::string> refusals;
};

// A file held open by another program that lets nobody else open it.
class HeldExclusively {
public:
    // The share mode 0 makes any other attempt to open the file fail while this handle is open.
    // The file must exist beforehand, because OPEN_EXISTING creates nothing.
    explicit HeldExclusively(const std::string& path)
        : h_(::CreateFileW(win32::wideOf(path).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr))
    {
    }
    ~HeldExclusively()
    {
        if (h_ != INVALID_HANDLE_VALUE) ::CloseHandle(h_);
    }
    // Two copies would close the same handle twice.
    HeldExclusively(const HeldExclusively&) = delete;
    HeldExclusively& operator=(const HeldExclusively&) = delete;
    // A constructor can't stop a test through ASSERT, so the test asks here before it relies on
    // the file being locked.
    bool held() const { return h_ != INVALID_HANDLE_VALUE; }

private:
    HANDLE h_;
};

const char* const kNoFile = "it is not an ordinary file.";

} // namespace

TEST_F(Win32FileSafety, ReadsOnlyFilesOnADiskWithinTheLimitAndNamesEveryRefusal)
{
    struct Case {
        const char* name;
        // The fixture comes as an argument, so the table's lambdas need no capture.
        std::function<void(Win32FileSafety&)> make;
        std::uint64_t limit;
        // An empty optional and an empty string differ here: the row "empty" expects a reading of
        // no bytes, the row "missing" expects no reading at all.
        std::optional<std::string> bytes;
        std::string refusal; // empty: read, or missing without a word
    };
    // The limit itself is still allowed: 5 bytes pass a limit of 5, and 6 do not. The second
    // oversized file has 1048577 bytes against 1048576, one too many again, and shows that the
    // message then counts in megabytes.
    const std::vector<Case> cases = {
        {"plain", [](Win32FileSafety& t) { t.write("f", "abc"); }, 1024, "abc", ""},
        {"empty", [](Win32FileSafety& t) { t.write("f", ""); }, 1024, "", ""},
        {"exactly at the limit", [](Win32FileSafety& t) { t.write("f", "12345"); }, 5, "12345", ""},
        {"missing", [](Win32FileSafety&) {}, 1024, std::nullopt, ""},
        {"one byte over the limit", [](Win32FileSafety& t) { t.write("f", "123456"); }, 5, std::nullopt,
         "it is larger than 5 bytes, more than such a file ever holds."},
        {"over a limit in megabytes", [](Win32FileSafety& t) { t.write("f", std::string((1 << 20) + 1, 'x')); },
         1 << 20, std::nullopt, "it is larger than 1 MB, more than such a file ever holds."},
        {"folder", [](Win32FileSafety& t) { fs::create_directory(t.at("f")); }, 1024, std::nullopt, kNoFile},
        {"read-only", [](Win32FileSafety& t) {
             t.write("f", "kept");
             fs::permissions(t.at("f"), fs::perms::owner_read);
         },
         1024, "kept", ""},
    };
    for (const Case& c : cases) {
        std::error_code ec;
        // The rows share one path, so the last row's file or folder goes first. Its permissions
        // are opened up before that, as a read-only file may refuse deletion. The error code
        // swallows the failure when nothing is there, as before the first row.
        fs::permissions(at("f"), fs::perms::owner_all, ec);
        fs::remove_all(at("f"), ec);
        refusals.clear();
        c.make(*this);
        EXPECT_EQ(files.readFile(at("f"), c.limit), c.bytes) << c.name;
        if (c.refusal.empty()) EXPECT_TRUE(refusals.empty()) << c.name;
        else EXPECT_EQ(refusals, std::vector<std::string>{refusalOf(at("f"), c.refusal)}) << c.name;
    }
    // The last row leaves a read-only file, which could hinder the removal of the temporary
    // folder. This overload throws on failure, so it counts on the last row leaving something at
    // that path.
    fs::permissions(at("f"), fs::perms::owner_all);
}

TEST_F(Win32FileSafety, ADeviceOrAPipeIsNeverRead)
{
    // Reading the console would wait for typing, a pipe for its writer.
    const std::string pipe = "\\\\.\\pipe\\mubo-test-" + fileNameOf(dir.path());
    // The pipe has a single instance and nobody ever writes to it, so a reading that did start
    // would not end. Its name is taken from the temporary folder, which keeps test runs side by
    // side apart.
    HANDLE server = ::CreateNamedPipeW(win32::wideOf(pipe).c_str(), PIPE_ACCESS_DUPLEX, PIPE_TYPE_BYTE, 1, 4096, 4096,
                                       0, nullptr);
    ASSERT_NE(server, INVALID_HANDLE_VALUE);
    // The null device is tried bare, with the device prefix and as a name inside an ordinary
    // folder. The refusal must quote the path just as it was passed in.
    for (const std::string& path : {std::string("NUL"), std::string("\\\\.\\NUL"), at("NUL"), pipe}) {
        refusals.clear();
        EXPECT_EQ(files.readFile(path), std::nullopt) << path;
        EXPECT_EQ(refusals, std::vector<std::string>{refusalOf(path, kNoFile)}) << path;
    }
    ::CloseHandle(server);
}

TEST_F(Win32FileSafety, AFileThatCannotBeOpenedIsNamedWithTheSystemsReason)
{
    write("held.m3u", "x");
    HeldExclusively other(at("held.m3u"));
    ASSERT_TRUE(other.held());
    EXPECT_EQ(files.readFile(at("held.m3u")), std::nullopt);
    ASSERT_EQ(refusals.size(), 1u);
    // The text between the brackets comes from the system and may change with its language. So
    // just the start and the last two characters are compared, and the length then proves that
    // something stands between them.
    const std::string start = refusalOf(at("held.m3u"), "it cannot be opened (");
    EXPECT_EQ(refusals[0].substr(0, start.size()), start);
    EXPECT_EQ(refusals[0].substr(refusals[0].size() - 2), ").");
    EXPECT_GT(refusals[0].size(), start.size() + 2) << "the reason is given";
}

TEST_F(Win32FileSafety, BothSavesReplaceTheFileAndPassAFilePlantedAtTheOldTemporaryName)
{
    using Save = bool (Win32FileSystem::*)(const std::string&, const std::string&);
    // Both member functions have the same signature, so one loop puts them through the same
    // checks, each in a folder of its own.
    for (Save save : {&Win32FileSystem::writeFileAtomic, &Win32FileSystem::replaceFile}) {
        TempDir own;
        const std::string target = joinPath(own.path(), "mubo.ini");
        // The old text is longer than the new, so a save that wrote over it without cutting it off
        // would leave a tail behind.
        writeBytes(target, "old contents, longer than the new");
        writeBytes(target + ".saving", "someone else's");
        ASSERT_TRUE((files.*save)(target, "new"));
        EXPECT_EQ(readBytes(target), "new");
        EXPECT_EQ(readBytes(target + ".saving"), "someone else's");
        std::set<std::string> left;
        for (const auto& e : fs::directory_iterator(own.path())) left.insert(e.path().filename().string());
        EXPECT_EQ(left, (std::set<std::string>{"mubo.ini", "mubo.ini.saving"})) << "no temporary file stays";
        // A save that cannot finish leaves nothing of its own.
        fs::create_directory(joinPath(own.path(), "folder.m3u"));
        // Two ways to fail: a folder already has the target's name, or the folder to save into
        // does not exist. Neither may leave a temporary file in the listing that follows.
        EXPECT_FALSE((files.*save)(joinPath(own.path(), "folder.m3u"), "new"));
        EXPECT_FALSE((files.*save)(joinPath(own.path(), "missing\\mubo.ini"), "new"));
        left.clear();
        for (const auto& e : fs::directory_iterator(own.path())) left.insert(e.path().filename().string());
        EXPECT_EQ(left, (std::set<std::string>{"folder.m3u", "mubo.ini", "mubo.ini.saving"}));
    }
}

TEST_F(Win32FileSafety, ASaveKeepsTheAttributesOfTheFileItReplaces)
{
    const DWORD cases[] = {FILE_ATTRIBUTE_NORMAL, FILE_ATTRIBUTE_READONLY, FILE_ATTRIBUTE_HIDDEN,
                           FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM};
    for (DWORD attributes : cases) {
        TempDir own;
        const std::string target = joinPath(own.path(), "mubo.ini");
        writeBytes(target, "old");
        ASSERT_TRUE(::SetFileAttributesW(win32::wideOf(target).c_str(), attributes));
        ASSERT_TRUE(files.writeFileAtomic(target, "new")) << attributes;
        EXPECT_EQ(readBytes(target), "new") << attributes;
        const DWORD now = ::GetFileAttributesW(win32::wideOf(target).c_str());
        // Just these three bits are compared, as the save may change others. For a file that was
        // FILE_ATTRIBUTE_NORMAL, 0x80, the mask leaves 0: the new file must be neither read-only,
        // hidden nor system.
        const DWORD kept = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
        EXPECT_EQ(now & kept, attributes & kept) << "was " << attributes << ", is " << now;
        EXPECT_TRUE(now & FILE_ATTRIBUTE_ARCHIVE) << "a changed file is marked for the next backup";
        ::SetFileAttributesW(win32::wideOf(target).c_str(), FILE_ATTRIBUTE_NORMAL);
    }
    const std::string fresh = at("fresh.m3u");
    ASSERT_TRUE(files.writeFileAtomic(fresh, "new"));
    // For a missing file the call returns a value with all bits set, so this check would fail then
    // as well.
    EXPECT_FALSE(::GetFileAttributesW(win32::wideOf(fresh).c_str()) & FILE_ATTRIBUTE_READONLY) << "a new file is writable";
}

TEST_F(Win32FileSafety, SavesAtTheSameTimeNeverMixTheirFiles)
{
    // Each content repeats a single letter over 256 KB, so a reading that is cut short or joined
    // from two saves equals neither string.
    const std::string a(256 * 1024, 'a'), b(256 * 1024, 'b');
    write("mubo.kel", a);
    std::atomic<bool> failed{false}, done{false};
    auto saver = [&](const std::string& content) {
        Win32FileSystem own;
        for (int i = 0; i < 30; ++i)
            // Another save may hold the file a moment: retried, as nothing is lost by a failed save.
            for (int attempt = 0; attempt < 50 && !own.writeFileAtomic(at("mubo.kel"), content); ++attempt)
                std::this_thread::yield();
    };
    std::thread reader([&] {
        Win32FileSystem own;
        while (!done) {
            auto bytes = own.readFile(at("mubo.kel"));
            // A reading that yields nothing is no failure, since the file may be locked at the
            // moment it is replaced. What counts is that bytes which do arrive are whole.
            if (bytes && *bytes != a && *bytes != b) failed = true;
        }
    });
    std::thread first(saver, a), second(saver, b);
    first.join();
    second.join();
    // Set after both savers are joined, so the reader runs during all the saves; set before the
    // reader's join, which would otherwise never return.
    done = true;
    reader.join();
    EXPECT_FALSE(failed) << "a reading was part of one file and part of the other";
    const std::string end = readBytes(at("mubo.kel"));
    // Which thread saves last is left to chance, so either content is right.
    EXPECT_TRUE(end == a || end == b);
    EXPECT_EQ(names(), std::set<std::string>{"mubo.kel"});
}

TEST_F(Win32FileSafety, LeftoverSavesAreRemovedAndNothingElse)
{
    write("mubo.kel", "songs");
    // A leftover has the target's name, then ".saving-" and sixteen lower-case hexadecimal digits.
    // The names kept further down each break one part of that pattern, except the last, which
    // matches it but is in use.
    for (const char* name : {"mubo.kel.saving-0123456789abcdef", "list.m3u.saving-fedcba9876543210",
                             "mubo.ini.saving-00000000000000ff"})
        write(name, "a save broken off");
    // Since a save takes over the attributes of its target, a leftover may be read-only and
    // hidden; it has to go all the same.
    ASSERT_TRUE(::SetFileAttributesW(win32::wideOf(at("mubo.ini.saving-00000000000000ff")).c_str(),
                                     FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN));
    const std::set<std::string> kept = {
        "mubo.ini.saving-0123456789ABCDEF", // capitals: no save's name
        "mubo.ini.saving-0123456789abcde",  // 15 digits
        ".saving-0123456789abcdef",         // no target's name
        "notes.saving-0123456789abcdef.txt",
        "mubo.ini.copying-0123456789abcdef",
        "mubo.kel.saving-1111111111111111", // held as a running save holds its file
    };
    for (const std::string& name : kept) write(name, "the user's");
    // A folder whose name fits the pattern stays too, with what is in it.
    fs::create_directory(at("old.saving-2222222222222222"));
    write("old.saving-2222222222222222/inside", "the user's");
    // Opened after the loop has written the file and before the clean-up, which must pass over a
    // file it cannot have to itself.
    HeldExclusively running(at("mubo.kel.saving-1111111111111111"));
    ASSERT_TRUE(running.held());

    files.removeLeftoverSaves(dir.path());

    std::set<std::string> expected = kept;
    expected.insert({"mubo.kel", "old.saving-2222222222222222"});
    EXPECT_EQ(names(), expected);
    EXPECT_EQ(readBytes(at("mubo.kel")), "songs");
    EXPECT_EQ(names("old.saving-2222222222222222"), std::set<std::string>{"inside"});
    // A folder that does not exist is passed over quietly; the call just has to return.
    files.removeLeftoverSaves(at("missing"));
}

TEST_F(Win32FileSafety, ALinkNamedAsASaveIsLeftAndSoIsWhatItNames)
{
    write("victim", "keep me");
    const std::string link = at("mubo.ini.saving-1111111111111111");
    ::CreateSymbolicLinkW(win32::wideOf(link).c_str(), win32::wideOf(at("victim")).c_str(),
                          SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE);
    const DWORD attributes = ::GetFileAttributesW(win32::wideOf(link).c_str());
    // The link is judged by what is on the disk, not by the answer of the call that makes it.
    // GetFileAttributesW describes the link itself and not its target, so the reparse flag tells
    // whether there is one.
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_REPARSE_POINT))
        GTEST_SKIP() << "this system makes no symbolic links (Wine answers that it made one, and did not)";
    files.removeLeftoverSaves(dir.path());
    EXPECT_EQ(names(), (std::set<std::string>{"mubo.ini.saving-1111111111111111", "victim"}));
    EXPECT_EQ(readBytes(at("victim")), "keep me");
}

// Each save's file is its own until it has the target's name, however often
// a start-up elsewhere looks for broken-off saves.
TEST_F(Win32FileSafety, ASaveWhileAnotherStartUpCleansUpIsNotBroken)
{
    const std::string songs(4096, 'x');
    std::atomic<bool> saving{true};
    std::thread cleaner([&] {
        Win32FileSystem own;
        while (saving) own.removeLeftoverSaves(dir.path());
    });
    bool saved = true;
    // The save stands before the && so that it still runs after an earlier one has failed. There
    // are no retries: one failure in 400 saves fails the test.
    for (int i = 0; i < 400; ++i) saved = files.writeFileAtomic(at("mubo.kel"), songs) && saved;
    saving = false;
    cleaner.join();
    EXPECT_TRUE(saved);
    EXPECT_EQ(names(), std::set<std::string>{"mubo.kel"});
}

TEST_F(Win32FileSafety, ACopyWithoutReplacingMakesTheFileOrSaysWhyNot)
{
    std::string bytes(300 * 1024, '\0');
    // The values repeat after 251 bytes, a prime, and so stay out of step with buffers sized in
    // powers of two: a block copied twice, dropped or moved would show. The first bytes are 0, 131
    // and 11, as 262 % 251 is 11.
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 131 % 251);
    write("Songs/Band - One.mp3", bytes);
    write("Dest/Taken.mp3", "the user's own");
    fs::create_directories(at("Dest/Folder.mp3"));

    EXPECT_EQ(files.copyFileNoReplace(at("Songs/Band - One.mp3"), at("Dest/Band - One.mp3")), CopyResult::Copied);
    EXPECT_EQ(readBytes(at("Dest/Band - One.mp3")), bytes);
    EXPECT_EQ(files.copyFileNoReplace(at("Songs/Band - One.mp3"), at("Dest/Band - One.mp3")), CopyResult::TargetExists);
    // The name differs from Taken.mp3 in letter case alone and must still count as taken. A folder
    // under the target's name counts as taken too, as the copy to Folder.mp3 shows.
    EXPECT_EQ(files.copyFileNoReplace(at("Songs/Band - One.mp3"), at("Dest/TAKEN.MP3")), CopyResult::TargetExists);
    EXPECT_EQ(readBytes(at("Dest/Taken.mp3")), "the user's own");
    EXPECT_EQ(files.copyFileNoReplace(at("Songs/Band - One.mp3"), at("Dest/Folder.mp3")), CopyResult::TargetExists);
    // These three fail for other reasons than a taken name: no source, a folder as the source, and
    // no folder to copy into.
    EXPECT_EQ(files.copyFileNoReplace(at("Songs/Missing.mp3"), at("Dest/Missing.mp3")), CopyResult::Failed);
    EXPECT_EQ(files.copyFileNoReplace(at("Songs"), at("Dest/Songs")), CopyResult::Failed);
    EXPECT_EQ(files.copyFileNoReplace(at("Songs/Band - One.mp3"), at("No Folder/Band - One.mp3")), CopyResult::Failed);
    EXPECT_EQ(names("Dest"), (std::set<std::string>{"Band - One.mp3", "Folder.mp3", "Taken.mp3"}))
        << "no part of a copy stays";
}

TEST_F(Win32FileSafety, AReadOnlySongIsCopiedAndItsPartFileNeverStays)
{
    write("Songs/Locked.mp3", "locked");
    fs::permissions(at("Songs/Locked.mp3"), fs::perms::owner_read);
    fs::create_directories(at("Dest"));
    EXPECT_EQ(files.copyFileNoReplace(at("Songs/Locked.mp3"), at("Dest/Locked.mp3")), CopyResult::Copied);
    EXPECT_EQ(readBytes(at("Dest/Locked.mp3")), "locked");
    write("Dest/Other.mp3", "other");
    // The copy is turned down while its source is read-only, so a part file that took over this
    // attribute would be hard to delete; the listing shows that none is left.
    EXPECT_EQ(files.copyFileNoReplace(at("Songs/Locked.mp3"), at("Dest/Other.mp3")), CopyResult::TargetExists);
    EXPECT_EQ(names("Dest"), (std::set<std::string>{"Locked.mp3", "Other.mp3"}));
    // Writable again, so that the temporary folder can be removed; the copy is included as it may
    // have become read-only like its source.
    for (const char* f : {"Songs/Locked.mp3", "Dest/Locked.mp3"}) fs::permissions(at(f), fs::perms::owner_all);
}

TEST_F(Win32FileSafety, OneFileIsTheSameUnderEachOfItsNamesAndNoOtherIs)
{
    write("A Long Folder/A Long Song.mp3", "song");
    // Both songs hold the same bytes, so comparing size or content would wrongly take them for one
    // file.
    write("A Long Folder/Other.mp3", "song");
    const std::string song = at("A Long Folder/A Long Song.mp3");
    // A hard link is a second name for the same file in another folder, which no comparison of
    // paths could find out.
    fs::create_hard_link(song, at("Alias.mp3"));
    std::string forward = song;
    for (char& c : forward)
        if (c == '\\') c = '/';
    const struct {
        std::string other;
        bool same;
    } cases[] = {
        {song, true},
        {at("a long folder/A LONG SONG.MP3"), true},
        {files.shortPath(song), true},
        {forward, true},
        {at("A Long Folder/./A Long Song.mp3"), true},
        {at("Alias.mp3"), true},
        {at("A Long Folder/Other.mp3"), false},
        {at("A Long Folder"), false},
        {at("Missing.mp3"), false},
    };
    for (const auto& c : cases) {
        // Asked both ways round, because the answer must not depend on which of the names comes
        // first.
        EXPECT_EQ(files.sameFile(song, c.other), c.same) << c.other;
        EXPECT_EQ(files.sameFile(c.other, song), c.same) << c.other;
    }
    // Even the same path twice is not the same file when nothing exists there: the answer is about
    // files on the disk, not about text.
    EXPECT_FALSE(files.sameFile(at("Missing.mp3"), at("Missing.mp3")));
}

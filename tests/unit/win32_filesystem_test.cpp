/*
 * Runs Win32FileSystem against real files in a temporary folder: drives, listings, copies,
 * renames, deletions, short paths and names outside ASCII. Most tests act through the file system
 * and then look at the disk by a second way, such as readBytes or a new listing, so that a wrong
 * answer can't confirm itself. The last test swaps the question put to a drive for one that blocks
 * until a gate opens, to check the time limit without a slow drive. Several tests need the
 * temporary folder to be on drive C.
 */
#include "platform/controls.h"
#include "platform/win32/ansi_text.h"
#include "platform/win32/win32_filesystem.h"
#include "tests/support/scenario.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

using namespace mubo;
using namespace mubo::test;

namespace {

// Used where the order of a listing doesn't matter. A set also hides duplicates, so it can't show
// that a name was listed twice.
std::set<std::string> asSet(const std::vector<std::string>& v) { return {v.begin(), v.end()}; }

DWORD attributesOf(const std::string& path) { return ::GetFileAttributesW(win32::wideOf(path).c_str()); }

// An ASSERT that fails here leaves just this helper; the test goes on. That is why the caller
// checks the attribute again.
void makeReadOnly(const std::string& path)
{
    ASSERT_TRUE(::SetFileAttributesW(win32::wideOf(path).c_str(), FILE_ATTRIBUTE_READONLY));
}

class Win32FileSystemTest : public ::testing::Test {
protected:
    std::string at(const std::string& relative) const { return joinPath(dir.path(), nativePath(relative)); }
    void write(const std::string& relative, const std::string& bytes = "") const { writeBytes(at(relative), bytes); }

    TempDir dir;
    Win32FileSystem fs;
};

} // namespace

TEST_F(Win32FileSystemTest, DrivesAreLettersInOrderEachWithItsRootFolder)
{
    const std::vector<Drive> drives = fs.drives();
    ASSERT_FALSE(drives.empty());
    for (std::size_t i = 0; i < drives.size(); ++i) {
        const Drive& d = drives[i];
        // Asserted, not just expected, because the next line reads the first character.
        ASSERT_EQ(d.letter.size(), 1u);
        EXPECT_TRUE(d.letter[0] >= 'A' && d.letter[0] <= 'Z') << d.letter;
        EXPECT_EQ(d.root(), d.letter + ":\\");
        if (i > 0) {
            // Strictly ascending letters also rule out a drive listed twice.
            EXPECT_LT(drives[i - 1].letter, d.letter);
        }
    }
    // The drive the temporary folder lies on is there, fixed and ready.
    const std::string letter = driveOf(dir.path(), drives);
    // This needs the temporary path to begin with an upper-case drive letter. It also makes sure
    // that a drive was found before the search result below is dereferenced.
    ASSERT_EQ(letter, dir.path().substr(0, 1));
    const auto d = std::find_if(drives.begin(), drives.end(), [&](const Drive& x) { return x.letter == letter; });
    EXPECT_EQ(d->type, DriveType::Fixed);
    EXPECT_TRUE(d->ready);
}

TEST_F(Win32FileSystemTest, OnlyALetterColonAndSeparatorIsARootFolder)
{
    // "C:" without a separator means the current folder on that drive, which need not be its root;
    // a lone separator names no drive, and a digit is no drive letter.
    const struct {
        const char* path;
        bool root;
    } cases[] = {{"C:\\", true}, {"d:/", true}, {"Z:\\", true},     {"C:", false},
                 {"C:\\Music", false}, {"\\", false}, {"", false}, {"1:\\", false}};
    for (const auto& c : cases) EXPECT_EQ(fs.isRootFolder(c.path), c.root) << c.path;
}

TEST_F(Win32FileSystemTest, AFolderListsItsFilesAndItsFoldersApart)
{
    write("a.mp3");
    write("b.txt");
    write("Sub/inner.mp3");
    write("Other/x");
    FolderEntries entries;
    ASSERT_TRUE(fs.readFolder(dir.path(), entries));
    EXPECT_EQ(asSet(entries.files), asSet({"a.mp3", "b.txt"}));
    EXPECT_EQ(asSet(entries.folders), asSet({"Sub", "Other"}));
    // With a separator at the end as well, as a drive's root has.
    ASSERT_TRUE(fs.readFolder(dir.path() + "\\", entries));
    // Two and not four: the listing replaces what the earlier call left in the same object.
    EXPECT_EQ(entries.files.size(), 2u);
    EXPECT_FALSE(fs.readFolder(at("missing"), entries));
    // A failed reading empties the lists too, so a caller can't go on with the names of the folder
    // read before.
    EXPECT_TRUE(entries.files.empty() && entries.folders.empty());
}

TEST_F(Win32FileSystemTest, NamesDifferingInCaseAloneAreOneFile)
{
    write("Music/Song.mp3", "abc");
    EXPECT_TRUE(fs.exists(at("MUSIC/SONG.MP3")));
    EXPECT_TRUE(fs.folderExists(at("music")));
    // The path names a folder, and exists answers for files alone.
    EXPECT_FALSE(fs.exists(at("music")));
    EXPECT_EQ(fs.fileSize(at("music/song.MP3")), 3u);
    EXPECT_EQ(fs.readFile(at("MUSIC/song.mp3")), "abc");
}

TEST_F(Win32FileSystemTest, AReadOnlyFileIsDeleted)
{
    write("locked.mp3", "x");
    makeReadOnly(at("locked.mp3"));
    ASSERT_TRUE(attributesOf(at("locked.mp3")) & FILE_ATTRIBUTE_READONLY);
    EXPECT_TRUE(fs.removeForced(at("locked.mp3")));
    EXPECT_FALSE(fs.exists(at("locked.mp3")));
    // The call promises that the file is gone, not that it was there, so a missing file or even a
    // missing folder on the way counts as success.
    EXPECT_TRUE(fs.removeForced(at("locked.mp3"))); // a missing file is no error
    EXPECT_TRUE(fs.removeForced(at("no folder/none.mp3")));
    write("Folder/keep.mp3");
    EXPECT_FALSE(fs.removeForced(at("Folder"))); // folders are not deleted
    EXPECT_TRUE(fs.exists(at("Folder/keep.mp3")));
}

TEST_F(Win32FileSystemTest, AnAtomicWriteReplacesTheFileByteForByteAndLeavesNothingBeside)
{
    // The length is given because the bytes hold a null: 21 up to the line break, the null, "end"
    // and the literal's own closing null make 26. The line break would show a text-mode write, and
    // the lone E9 byte a conversion of the contents.
    const std::string bytes = std::string("\"C:\\Music\\Caf\xE9.mp3\"\r\n\0end", 26);
    // At 28 bytes this is longer than the new contents, so a file that was not cut to its new
    // length would be noticed.
    write("mubo.kel", "old contents that are longer");
    ASSERT_TRUE(fs.writeFileAtomic(at("mubo.kel"), bytes));
    EXPECT_EQ(readBytes(at("mubo.kel")), bytes);
    EXPECT_EQ(fs.readFile(at("mubo.kel")), bytes);
    FolderEntries entries;
    ASSERT_TRUE(fs.readFolder(dir.path(), entries));
    EXPECT_EQ(entries.files, std::vector<std::string>{"mubo.kel"});
    EXPECT_FALSE(fs.writeFileAtomic(at("no such folder/mubo.kel"), bytes));
}

TEST_F(Win32FileSystemTest, ACopyOverwritesAndAFailedOneLeavesTheTargetAsItWas)
{
    write("from.mp3", "new");
    write("to.mp3", "old");
    ASSERT_TRUE(fs.copyFile(at("from.mp3"), at("to.mp3")));
    EXPECT_EQ(readBytes(at("to.mp3")), "new");
    EXPECT_EQ(readBytes(at("from.mp3")), "new");
    // The source is missing, so the copy must fail before it touches the target, which keeps the
    // bytes of the copy before.
    EXPECT_FALSE(fs.copyFile(at("missing.mp3"), at("to.mp3")));
    EXPECT_EQ(readBytes(at("to.mp3")), "new");
    FolderEntries entries;
    ASSERT_TRUE(fs.readFolder(dir.path(), entries));
    EXPECT_EQ(asSet(entries.files), asSet({"from.mp3", "to.mp3"}));
}

TEST_F(Win32FileSystemTest, ARenameNeverReplacesAnotherFile)
{
    write("a.mp3", "a");
    write("b.mp3", "b");
    // Both files are read afterwards, since a refused rename must leave the source in place as
    // well as the target.
    EXPECT_FALSE(fs.renameFile(at("a.mp3"), at("b.mp3")));
    EXPECT_EQ(readBytes(at("a.mp3")), "a");
    EXPECT_EQ(readBytes(at("b.mp3")), "b");
    EXPECT_TRUE(fs.renameFile(at("a.mp3"), at("c.mp3")));
    EXPECT_EQ(readBytes(at("c.mp3")), "a");
    // The target name already exists here, but it is the file itself, so the rule against
    // replacing must let it through.
    EXPECT_TRUE(fs.renameFile(at("c.mp3"), at("C.MP3"))); // a change of case alone
    FolderEntries entries;
    ASSERT_TRUE(fs.readFolder(dir.path(), entries));
    // The set compares names with their letter case, so "c.mp3" left on the disk would fail.
    EXPECT_EQ(asSet(entries.files), asSet({"C.MP3", "b.mp3"})) << "the new letters are on the disk";
    EXPECT_EQ(readBytes(at("C.MP3")), "a");
}

TEST_F(Win32FileSystemTest, TheShortPathNamesTheSameFileInEightDotThreeParts)
{
    write("A Long Folder Name/A Long Song Name.mp3", "song");
    const std::string longPath = at("A Long Folder Name/A Long Song Name.mp3");
    const std::string shortPath = fs.shortPath(longPath);
    EXPECT_EQ(fs.readFile(shortPath), "song");
    // A volume that keeps no short names gives the long path back.
    if (shortPath != longPath) {
        const std::string name = fileNameOf(shortPath);
        EXPECT_EQ(name.find(' '), std::string::npos) << shortPath;
        // Eight characters, a dot and three more make 12 at most.
        EXPECT_LE(name.size(), 12u) << shortPath;
        // Cuts off the name and the separator before it, so that fileNameOf gives the folder the
        // song is in.
        const std::string folder = fileNameOf(shortPath.substr(0, shortPath.size() - name.size() - 1));
        EXPECT_LE(folder.size(), 12u) << shortPath;
    }
    // With no file there is no short name to look up, and the path comes back unchanged.
    EXPECT_EQ(fs.shortPath(at("missing file.mp3")), at("missing file.mp3"));
}

// Names with accents, a macron, Cyrillic, CJK (whose Shift-JIS form has a
// backslash as a trail byte) and a character beyond the first plane, each
// beside the name a best-fit conversion would have made of it.
const char* const kNames[] = {
    "Caf\xC3\xA9 - Cr\xC3\xA8me.mp3",
    "\xC4\x80rt - Best.mp3",
    "\xD0\x9A\xD0\xB8\xD0\xBD\xD0\xBE - \xD0\x93\xD1\x80\xD1\x83\xD0\xBF\xD0\xBF\xD0\xB0.mp3",
    "\xE5\x9D\x82\xE6\x9C\xAC - \xE8\xA1\xA8\xE7\x94\xBB.mp3",
    "\xF0\x9F\x8E\xB5 - Note.mp3",
};
// Goes with kNames by index, so both lists must keep the same order and length. A character
// without a counterpart becomes one question mark, which no Windows file name may contain; those
// rows can't be made as files.
const char* const kLookAlikes[] = {"Cafe - Creme.mp3", "Art - Best.mp3", "???? - ??????.mp3", "?? - ??.mp3",
                                   "? - Note.mp3"};

// A file made through the wide call, apart from the program's conversions.
void makeWide(const std::wstring& path, const std::string& bytes)
{
    // CREATE_NEW fails when the name is taken, so two names that ended up as one would be noticed
    // here.
    HANDLE h = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    ::WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    ::CloseHandle(h);
}

TEST_F(Win32FileSystemTest, EveryNameIsListedAsItselfAndEachCommandReachesThatFileAlone)
{
    std::set<std::string> all;
    for (std::size_t i = 0; i < std::size(kNames); ++i) {
        // Each file holds its own name as its contents, so a later reading tells which file was
        // really reached.
        makeWide(win32::wideOf(at(kNames[i])), kNames[i]);
        // Just the first two look-alikes can exist on a disk, and these are the two names expected
        // to remain at the end.
        if (std::string(kLookAlikes[i]).find('?') == std::string::npos) write(kLookAlikes[i], "look-alike");
    }
    FolderEntries entries;
    ASSERT_TRUE(fs.readFolder(dir.path(), entries));
    for (const std::string& name : entries.files) all.insert(name);
    EXPECT_TRUE(entries.leftOut.empty());
    for (const char* name : kNames) {
        SCOPED_TRACE(name);
        ASSERT_EQ(all.count(name), 1u);
        const std::string path = joinPath(dir.path(), name);
        EXPECT_TRUE(fs.exists(path));
        EXPECT_EQ(fs.readFile(path), name);
        EXPECT_EQ(fs.fileSize(path), std::string(name).size());
        EXPECT_EQ(fs.readFile(fs.shortPath(path)), name);
        // The copy, the refused second copy, the rename and the deletions each convert the name
        // anew. A lossy step would miss the file or hit its look-alike, which the listing after
        // the loop would show.
        const std::string copy = joinPath(dir.path(), std::string("copy of ") + name);
        ASSERT_TRUE(fs.copyFile(path, copy));
        EXPECT_EQ(fs.copyFileNoReplace(path, copy), CopyResult::TargetExists);
        const std::string renamed = joinPath(dir.path(), std::string("renamed ") + name);
        ASSERT_TRUE(fs.renameFile(copy, renamed));
        EXPECT_EQ(readBytes(renamed), name);
        EXPECT_TRUE(fs.removeForced(renamed));
        ASSERT_TRUE(fs.removeForced(path));
        EXPECT_FALSE(fs.exists(path));
    }
    ASSERT_TRUE(fs.readFolder(dir.path(), entries));
    EXPECT_EQ(asSet(entries.files), asSet({"Cafe - Creme.mp3", "Art - Best.mp3"})) << "the look-alikes stay";
    EXPECT_EQ(readBytes(at("Art - Best.mp3")), "look-alike");
}

// Paths an earlier single-byte version stored are read as Windows-1252.
TEST_F(Win32FileSystemTest, AStoredPathThatIsNoUtf8NamesTheWindows1252File)
{
    write("Caf\xC3\xA9 - Cr\xC3\xA8me.mp3", "song");
    // An E9 or E8 byte followed by an ASCII character is not valid UTF-8, so the whole path is
    // taken as Windows-1252, where these bytes are é and è.
    const std::string stored = at("Caf\xE9 - Cr\xE8me.mp3");
    EXPECT_TRUE(fs.exists(stored));
    EXPECT_EQ(fs.readFile(stored), "song");
    EXPECT_TRUE(fs.removeForced(stored));
    // Checked under the UTF-8 name, to show that the stored path deleted this very file.
    EXPECT_FALSE(fs.exists(at("Caf\xC3\xA9 - Cr\xC3\xA8me.mp3")));
}

TEST_F(Win32FileSystemTest, TheFolderListShowsTheDriveRootThenEachFolderDownToItsSubFolders)
{
    write("Music/Rock/a.mp3");
    write("Music/Jazz/b.mp3");
    FolderList list("Dir1");
    list.setFileSystem(&fs);
    const std::string music = at("Music");
    ASSERT_TRUE(list.setPath(music));
    // The root keeps its separator and the folders below it do not. For "C:\Temp\x\Music" the rows
    // are "C:\", "C:\Temp", "C:\Temp\x", then Music itself and its subfolders by name, Jazz before
    // Rock although Rock was made first.
    std::vector<std::string> expected{music.substr(0, 3)};
    for (std::size_t i = 3; i < music.size(); ++i)
        if (music[i] == '\\') expected.push_back(music.substr(0, i));
    expected.insert(expected.end(), {music, at("Music/Jazz"), at("Music/Rock")});
    EXPECT_EQ(list.rows(), expected);
    EXPECT_EQ(expected.front(), "C:\\");
}

namespace {

// Drive C answers only when let: as a stale network drive, whose question
// may take minutes. The other drives answer at once.
struct Gate {
    // Guards open and questionsToC, which the test and the drive's question may use from different
    // threads.
    std::mutex mutex;
    std::condition_variable opened;
    bool open = false;
    int questionsToC = 0;
};

class SlowDriveC : public Win32FileSystem {
public:
    explicit SlowDriveC(std::shared_ptr<Gate> gate)
        : Win32FileSystem(
              [gate](const std::wstring& root) {
                  // Drives other than C skip the gate, and so are neither held up nor counted.
                  if (root != L"C:\\") return true;
                  std::unique_lock lock(gate->mutex);
                  ++gate->questionsToC;
                  // The condition is tested before waiting, so a question put after the gate has
                  // opened returns at once.
                  gate->opened.wait(lock, [&] { return gate->open; });
                  return true;
              },
              std::chrono::milliseconds(200))
    {
        // The base class is complete by now, and told exists before the constructor's body runs.
        reportRefusalsTo([this](const std::string& why) { told.push_back(why); });
    }
    std::vector<std::string> told;
};

bool readyC(const std::vector<Drive>& drives)
{
    for (const Drive& d : drives)
        if (d.letter == "C") return d.ready;
    // Without this failure, a machine with no drive C would pass the checks that expect "not
    // ready".
    ADD_FAILURE() << "no drive C";
    return false;
}

} // namespace

TEST_F(Win32FileSystemTest, ADriveThatDoesNotAnswerInTimeIsNotReadyAndNamedOnce)
{
    // The question to C holds its own share of the gate, so the gate outlives a question still
    // waiting when the test has ended.
    const auto gate = std::make_shared<Gate>();
    SlowDriveC slow(gate);
    write("a.mp3");

    EXPECT_FALSE(readyC(slow.drives()));
    EXPECT_EQ(slow.told, std::vector<std::string>{"Mubo did not read C:\\: the drive did not answer in time; it counts "
                                                  "as not ready until it does."});
    FolderEntries entries;
    // The temporary folder is on C, so its listing is refused as long as that drive has not
    // answered.
    EXPECT_FALSE(slow.readFolder(dir.path(), entries)) << "nothing waits for the silent drive";

    // Asked again while the first question is open: no second question, no second word.
    EXPECT_FALSE(readyC(slow.drives()));
    EXPECT_EQ(slow.told.size(), 1u);
    {
        std::lock_guard lock(gate->mutex);
        // Two calls of drives and one of readFolder have led to a single question. The count is
        // read under the lock, and the lock is given up before the waiting question is woken.
        EXPECT_EQ(gate->questionsToC, 1);
        gate->open = true;
    }
    gate->opened.notify_all();

    // Once the drive has answered, it is asked again and is ready.
    bool ready = false;
    // The answer arrives some time after the wake-up, so the drive is asked repeatedly; the limit
    // of 100 rounds keeps a drive that never becomes ready from hanging the test.
    for (int i = 0; i < 100 && !ready; ++i) ready = readyC(slow.drives());
    EXPECT_TRUE(ready);
    EXPECT_TRUE(slow.readFolder(dir.path(), entries));
    // The drive's recovery is not reported: the one message from the start is still the only one.
    EXPECT_EQ(slow.told.size(), 1u);
}

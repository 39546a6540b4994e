// Song files and the external player as they behave on Windows: names
// beyond any single-byte code page, short names, the read-only attribute,
// files in use, backslashed playlists and a player program whose path has
// spaces.

#ifdef _WIN32

#include "platform/win32/ansi_text.h"
#include "platform/win32/command_line.h"
#include "platform/win32/win32_launcher.h"
#include "tests/form/fileops_fixture.h"
#include "tests/form/playback_fixture.h"
#include "tests/support/started_programs.h"
#include "library/songlist.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <thread>

using namespace mubo;
using namespace mubo::test;

namespace {

using Texts = std::vector<std::string>;

// The tests compare these whole with the recorded dialog texts, so the wording must match the
// program's to the letter, the blank at the end of kRescan included.
const std::string kAskAll = "You are gonna have to say goodbye to all the files in this list! You sure ??";
const std::string kFailedAll = "The file(s) could not be deleted due to some mysterical problem!";
const std::string kRescan = "The Files have been deleted! Do you want to re-scan your hard drive for Mp3s? ";

std::set<std::string> namesIn(const std::string& folder)
{
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder)) names.insert(e.path().filename().string());
    return names;
}

// Uses the wide call, so the path need not fit the ANSI code page.
DWORD attributesOf(const std::string& path) { return ::GetFileAttributesW(win32::wideOf(path).c_str()); }

// A song another program has open and lets nobody delete meanwhile.
class InUse {
public:
    // Sharing is granted for reading only. Without FILE_SHARE_DELETE Windows refuses to delete the
    // file until this handle is closed. OPEN_EXISTING makes no file where there is none, so a
    // wrong path shows in open(), which a test must check before it relies on the lock.
    explicit InUse(const std::string& path)
        : h_(::CreateFileW(win32::wideOf(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0,
                           nullptr))
    {
    }
    ~InUse() { ::CloseHandle(h_); }
    // Not copyable, since two owners would close the same handle twice.
    InUse(const InUse&) = delete;
    InUse& operator=(const InUse&) = delete;
    bool open() const { return h_ != INVALID_HANDLE_VALUE; }

private:
    HANDLE h_;
};

// Polls every 50 ms, for 2400 rounds or about two minutes, until the file no longer holds the
// given text. On a timeout it returns what is there, so the caller's comparison fails and shows
// it.
std::string awaitFile(const std::string& path, const std::string& unlike)
{
    for (int i = 0; i < 2400 && readBytes(path) == unlike; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return readBytes(path);
}

// Names with accents, a macron, Cyrillic and CJK (whose Shift-JIS form
// has a backslash as a trail byte), each beside the name a best-fit
// conversion made of it, which must stay untouched.
struct ForeignName {
    // The title keeps the blank after the hyphen and the extension, as in " Best.mp3"; the
    // look-alike is the name of a second file in the same folder.
    std::string file, artist, title, lookAlike; // the artist and title fields of its record
};

// The names are spelled as UTF-8 bytes, so they do not depend on the encoding the compiler
// assumes. A hex escape takes in every hex digit that follows it, so a new row must not put a
// letter from a to f or a digit right after one.
const ForeignName kForeignNames[] = {
    {"Caf\xC3\xA9 - Cr\xC3\xA8me.mp3", "Caf\xC3\xA9", " Cr\xC3\xA8me.mp3", "Cafe - Creme.mp3"},
    {"\xC4\x80rt - Best.mp3", "\xC4\x80rt", " Best.mp3", "Art - Best.mp3"},
    {"\xD0\x9A\xD0\xB8\xD0\xBD\xD0\xBE - \xD0\x93\xD1\x80\xD1\x83\xD0\xBF\xD0\xBF\xD0\xB0.mp3",
     "\xD0\x9A\xD0\xB8\xD0\xBD\xD0\xBE", " \xD0\x93\xD1\x80\xD1\x83\xD0\xBF\xD0\xBF\xD0\xB0.mp3",
     "Kino - Gruppa.mp3"},
    {"\xE5\x9D\x82\xE6\x9C\xAC - \xE8\xA1\xA8\xE7\x94\xBB.mp3", "\xE5\x9D\x82\xE6\x9C\xAC",
     " \xE8\xA1\xA8\xE7\x94\xBB.mp3", "Sakamoto - Hyoga.mp3"},
};

struct ForeignSong : FileopsScenario {
    // Brings the program to the point where the song is chosen. The base makes both files and the
    // body adds the Dest folder before the search starts, so the search meets them all. The base
    // is built from n because the member name is not yet bound at that point.
    explicit ForeignSong(const ForeignName& n)
        : FileopsScenario{{"Music/" + n.file, "the song"}, {"Music/" + n.lookAlike, "the look-alike"}}, name(n)
    {
        music.folder("Music/Dest");
        startSearching();
        // The artist is ticked by its key, not by the record's text, just as "SINGER" stands below
        // for a file of Singer.
        tick(songlist::artistKey(name.artist));
        choose(entry());
    }
    // The title as List1 shows it, without the extension: " Best.mp3" becomes " Best".
    std::string entry() const { return std::string(songlist::displayText(name.title)); }
    // Takes a folder relative to the test's music root. The :: is needed, because this member
    // hides the free function of the same name and would call itself.
    std::set<std::string> namesIn(const std::string& folder) const { return ::namesIn(song(folder)); }

    // Only a reference, so the ForeignName must outlive the scenario; the rows of kForeignNames
    // do.
    const ForeignName& name;
};

} // namespace

TEST(WindowsSongFiles, EachNameIsFoundCopiedPlayedAndDeletedAsThatFileAlone)
{
    for (const ForeignName& n : kForeignNames) {
        SCOPED_TRACE(n.file);
        ForeignSong s(n);
        const std::string path = s.song("Music/" + n.file);
        // The two names must exist as two separate files before anything else is tried; otherwise
        // the later checks on the look-alike would prove nothing.
        ASSERT_EQ(s.namesIn("Music"), (std::set<std::string>{n.file, n.lookAlike, "Dest"}));
        const SongRecord record = songlist::recordFor(path);
        EXPECT_EQ(record.artist, n.artist);
        EXPECT_EQ(record.title, n.title);
        // The search must have stored the path unchanged: quoted, on a line of its own, ended by
        // CR LF.
        EXPECT_NE(s.readFile("mubo.kel").find("\"" + path + "\"\r\n"), std::string::npos);
        ASSERT_EQ(entries(s.form.List1), Texts{s.entry()});

        // Copying takes three steps: cop begins it, Dir2 holds the destination and Command6
        // carries it out. Reading the copy's bytes shows that the song was copied and not its
        // look-alike.
        s.user.click(s.form.cop);
        s.form.Dir2.setPath(s.song("Music/Dest"));
        s.user.click(s.form.Command6);
        EXPECT_EQ(s.bytesOf("Music/Dest/" + n.file), "the song");

        // The first double click puts the song in List4, the second plays from there and writes
        // list.m3u.
        s.user.doubleClick(s.form.List1, 0);
        s.user.doubleClick(s.form.List4, 0);
        // Each line is a file that is there, the song's own among them (a
        // look-alike of the same title is played with it).
        const std::string playlist = s.readFile("list.m3u");
        EXPECT_NE(playlist.find(path + "\r\n"), std::string::npos) << playlist;
        // Walks the CR LF-ended lines: at is a line's start, end its CR, and the next line begins
        // two bytes on. For "a\r\nb\r\n" the starts are 0 and 3, and the search from 6 finds
        // nothing and ends the loop.
        for (std::size_t at = 0, end; (end = playlist.find("\r\n", at)) != std::string::npos; at = end + 2)
            EXPECT_TRUE(s.fs.exists(playlist.substr(at, end - at))) << playlist.substr(at, end - at);

        // The double clicks may have changed the selection, and the deleting needs this entry
        // selected.
        if (!s.form.List1.selected(0)) s.user.click(s.form.List1, 0);
        s.dialogs.answers = {Answer::Yes, Answer::No};
        s.clickScratchButton(s.form.Command10);
        // Only the song itself may go. Its look-alike shares the folder and the copy in Dest
        // shares the name, so deleting by a converted name or by the bare name would show here.
        EXPECT_EQ(s.namesIn("Music"), (std::set<std::string>{n.lookAlike, "Dest"}));
        EXPECT_EQ(s.bytesOf("Music/" + n.lookAlike), "the look-alike");
        EXPECT_EQ(s.bytesOf("Music/Dest/" + n.file), "the song");
    }
}

TEST(WindowsSongFiles, EachNameIsRenamedInItsOwnFolderAndTheLookAlikeStays)
{
    for (const ForeignName& n : kForeignNames) {
        SCOPED_TRACE(n.file);
        ForeignSong s(n);
        // The typed name has no extension; the program adds .mp3, as the expected name below
        // shows.
        const std::string renamed = songlist::artistKey(n.artist) + " - Renamed";
        s.dialogs.inputs = {renamed};
        s.dialogs.answers = {Answer::No};
        s.user.click(s.form.rename);
        EXPECT_EQ(s.namesIn("Music"), (std::set<std::string>{renamed + ".mp3", n.lookAlike, "Dest"}));
        EXPECT_EQ(s.bytesOf("Music/" + renamed + ".mp3"), "the song");
        EXPECT_EQ(s.bytesOf("Music/" + n.lookAlike), "the look-alike");
    }
}

// On a volume with short names and on one without, where the short form is
// the long path itself.
TEST(WindowsSongFiles, ALongNameRenamedThroughItsShortFormStaysInItsFolderWithSmallMp3)
{
    // Both runs must end alike, though the path the rename goes through has another form in each.
    for (const bool shortNames : {true, false}) {
        SCOPED_TRACE(shortNames ? "short names" : "no short names");
        FileopsScenario s{{"A Long Folder Name/Singer - A Long Song Title.MP3", "the song's bytes"}};
        s.fs.shortNames = shortNames;
        s.startSearching();
        const std::string song = s.song("A Long Folder Name/Singer - A Long Song Title.MP3");
        const std::string shortPath = s.fs.shortPath(song);
        // Checks that the run tests what it says: with short names the two forms must differ,
        // without them they must be equal.
        ASSERT_EQ(shortPath == song, !shortNames);
        if (shortNames) {
            ASSERT_EQ(fileNameOf(shortPath).find(' '), std::string::npos) << shortPath;
        }
        // A rename whose target has lost its folder would land in the current folder, so its
        // contents are noted before and compared after.
        const std::set<std::string> currentBefore = namesIn(std::filesystem::current_path().string());
        s.tick("SINGER");
        s.choose(" A Long Song Title");
        s.dialogs.inputs = {"Singer - Renamed"};
        s.dialogs.answers = {Answer::No};

        s.user.click(s.form.rename);

        // The old name ended in .MP3, and this comparison of names requires .mp3. Reading the file
        // back could not tell the two, since Windows opens it under either spelling.
        EXPECT_EQ(namesIn(s.song("A Long Folder Name")), std::set<std::string>{"Singer - Renamed.mp3"});
        EXPECT_EQ(s.bytesOf("A Long Folder Name/Singer - Renamed.mp3"), "the song's bytes");
        EXPECT_EQ(namesIn(std::filesystem::current_path().string()), currentBefore)
            << "nothing lands in the current folder";
        EXPECT_EQ(s.dialogs.texts(), Texts{"Would you like to Re-scan your hard drive to incorporate the changes "
                                           "(RECOMMENDED)?"});
    }
}

TEST(WindowsSongFiles, ASongWithTheReadOnlyAttributeIsDeleted)
{
    FileopsScenario s{{"Band - One.mp3", "1"}, {"In/Band - Two.mp3", "2"}};
    s.startSearching();
    s.tick("BAND");
    // Set only after the search, so nothing but the deleting meets the attribute. Windows refuses
    // to delete a read-only file, so the program has to take the attribute off first.
    makeReadOnly(s.song("In/Band - Two.mp3"));
    ASSERT_TRUE(attributesOf(s.song("In/Band - Two.mp3")) & FILE_ATTRIBUTE_READONLY);
    // Yes to the deleting, No to the re-scan offered afterwards.
    s.dialogs.answers = {Answer::Yes, Answer::No};

    s.clickScratchButton(s.form.Command15);

    EXPECT_FALSE(s.has("Band - One.mp3"));
    EXPECT_FALSE(s.has("In/Band - Two.mp3"));
    // The failure text must not appear between the two questions.
    EXPECT_EQ(s.dialogs.texts(), (Texts{kAskAll, kRescan}));
}

TEST(WindowsSongFiles, ASongInUseByAnotherProgramStopsTheDeleting)
{
    FileopsScenario s{{"Band - One.mp3", "1"}, {"Busy/Band - Two.mp3", "2"}, {"Busy/Later/Band - Three.mp3", "3"}};
    s.startSearching();
    s.tick("BAND");
    // The songs are deleted in this order, so the one in use must stand in the middle: one song
    // before it to be deleted and one after it that must not be tried.
    ASSERT_EQ(entries(s.form.List1), (Texts{" One", " Two", " Three"}));
    InUse player(s.song("Busy/Band - Two.mp3"));
    ASSERT_TRUE(player.open());
    s.dialogs.answers = {Answer::Yes, Answer::No};

    s.clickScratchButton(s.form.Command15);

    EXPECT_FALSE(s.has("Band - One.mp3"));
    EXPECT_EQ(s.bytesOf("Busy/Band - Two.mp3"), "2");
    EXPECT_TRUE(s.has("Busy/Later/Band - Three.mp3"));
    // The failure is told once, and the re-scan is still offered, as the first song is already
    // gone.
    EXPECT_EQ(s.dialogs.texts(), (Texts{kAskAll, kFailedAll, kRescan}));
}

TEST(WindowsPlayback, TheTemporaryPlaylistHoldsLetteredBackslashedPathsEachEndedByCrLf)
{
    FileopsScenario s{{"Music/Band - One.mp3", "1"}, {"Music/In Here/Band - Two.mp3", "2"}};
    s.startSearching();
    // The titles go straight into List4, so the paths in the playlist must come from looking each
    // title up among the songs found.
    s.form.List4.addItem(" One");
    s.form.List4.addItem(" Two");

    s.user.doubleClick(s.form.List4, 0);

    const std::string root = s.music.root();
    // Skips the drive letter itself, so the test holds on whichever drive the temporary folder
    // lies.
    ASSERT_EQ(root.substr(1, 2), ":\\");
    EXPECT_EQ(s.readFile("list.m3u"), crlf({root + "\\Music\\Band - One.mp3", root + "\\Music\\In Here\\Band - Two.mp3"}));
    // The last thing the player is told, after the playlist has been handed over, is switch A.
    EXPECT_EQ(s.player.calls.back(), "A on");
}

// Where the volume keeps no short names, the song's long path goes over
// whole, spaces and all.
TEST(WindowsPlayback, WithoutShortNamesASongPlayedAloneGoesToThePlayerAsItsLongPath)
{
    Playback s({"C:\\My Music\\A Band - One Song.mp3"}, {" One Song"}, true);
    s.fs.shortNames = false;
    // A small program that writes down its arguments takes the external player's place, under the
    // very path the program will start.
    ASSERT_TRUE(s.fs.copyFile(MUBO_ARGV_RECORDER, s.program));
    s.user.click(s.form.List4, 0);
    s.user.click(s.form.pal);
    // One start with exactly two arguments: the song's path is passed whole and not yet quoted.
    // Quoting is the launcher's work, tried below.
    ASSERT_EQ(s.launcher.launched, (std::vector<std::vector<std::string>>{{s.program, "C:\\My Music\\A Band - One Song.mp3"}}));

    // The recorder takes its first argument for the file to write: the song's path, here in a folder of the test's own.
    const std::string output = joinPath(s.root.path(), "My Music - args.txt");
    Win32Launcher launcher;
    ASSERT_TRUE(launcher.launch({s.program, output, s.launcher.launched[0][1]}, WindowStyle::MinimizedFocus));
    // Only the arguments after the output file are written, one to a line. A path split at its
    // blanks would give several lines here. The 2 is SW_SHOWMINIMIZED, which MinimizedFocus has to
    // become.
    EXPECT_EQ(awaitFile(output, ""), "C:\\My Music\\A Band - One Song.mp3\nshow 2\n");
    // Windows does not let a running program's file be deleted, so the copy must have ended before
    // the test's folder is cleared away.
    EXPECT_TRUE(awaitProgramsEnded(s.program));
}

TEST(WindowsPlayback, TheExternalPlayerWhosePathHasSpacesIsStartedWithThePlaylistAsOneArgument)
{
    Playback s({"C:\\Music\\A - One.mp3"}, {" One"}, true);
    ASSERT_TRUE(s.fs.copyFile(MUBO_ARGV_RECORDER, s.program));
    s.user.doubleClick(s.form.List4, 0);
    ASSERT_EQ(s.launcher.launched.size(), 1u);
    const std::vector<std::string>& argv = s.launcher.launched[0];
    // The quoting is only put to the test if the program's path really has a blank in it.
    ASSERT_NE(argv[0].find(' '), std::string::npos) << argv[0];
    EXPECT_EQ(win32::quotedCommandLine(argv), "\"" + s.program + "\" \"" + s.handedListPath() + "\"");

    // The real launcher starts that program; it writes what it got into the file named first, the playlist.
    const std::string written = s.playlist();
    // Must be read before the start, because the recorder overwrites this file with its own
    // output.
    ASSERT_EQ(written, "C:\\Music\\A - One.mp3\r\n");
    Win32Launcher launcher;
    ASSERT_TRUE(launcher.launch(argv, WindowStyle::MinimizedFocus));
    // The file already exists, so the wait is for its text to change from the old playlist.
    // Nothing stands before "show 2", so no second argument arrived; a list path split at a blank
    // would have added a line.
    EXPECT_EQ(awaitFile(s.listPath(), written), "show 2\n") << "one argument after the program, shown minimized";
    EXPECT_TRUE(awaitProgramsEnded(s.program));
}

#endif

// Song files and the external player as they behave on Windows: short
// names, the read-only attribute, files in use, backslashed playlists and a
// player program whose path has spaces.

#ifdef _WIN32

#include "platform/win32/ansi_text.h"
#include "platform/win32/command_line.h"
#include "platform/win32/win32_launcher.h"
#include "tests/form/fileops_fixture.h"
#include "tests/form/playback_fixture.h"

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

// The tests compare the dialogs' texts whole and in order, so wording, punctuation and the space
// that ends kRescan all have to match what the program shows.
const std::string kAskAll = "You are gonna have to say goodbye to all the files in this list! You sure ??";
const std::string kFailedAll = "The file(s) could not be deleted due to some mysterical problem!";
const std::string kRescan = "The Files have been deleted! Do you want to re-scan your hard drive for Mp3s? ";

// Looks at one level only and lists subfolders along with files. A set is returned because
// directory_iterator gives no fixed order, and two sets can be compared directly.
std::set<std::string> namesIn(const std::string& folder)
{
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder)) names.insert(e.path().filename().string());
    return names;
}

DWORD attributesOf(const std::string& path) { return ::GetFileAttributesW(win32::wideOf(path).c_str()); }

// A song another program has open and lets nobody delete meanwhile.
class InUse {
public:
    // Sharing only FILE_SHARE_READ lets others go on reading the file, while a delete fails for as
    // long as the handle is open. OPEN_EXISTING never creates the file, so a wrong path shows up
    // as open() being false.
    explicit InUse(const std::string& path)
        : h_(::CreateFileW(win32::wideOf(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0,
                           nullptr))
    {
    }
    ~InUse() { ::CloseHandle(h_); }
    // The handle has one owner; a copy would close it a second time.
    InUse(const InUse&) = delete;
    InUse& operator=(const InUse&) = delete;
    bool open() const { return h_ != INVALID_HANDLE_VALUE; }

private:
    HANDLE h_;
};

// Polls until the content differs from `unlike`, for at most 2400 waits of 50 ms, which is 120
// seconds. After a timeout the old content comes back, so the caller's comparison fails and prints
// it.
std::string awaitFile(const std::string& path, const std::string& unlike)
{
    for (int i = 0; i < 2400 && readBytes(path) == unlike; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return readBytes(path);
}

} // namespace

TEST(WindowsSongFiles, ALongNameRenamedThroughItsShortFormStaysInItsFolderWithSmallMp3)
{
    FileopsScenario s{{"A Long Folder Name/Singer - A Long Song Title.MP3", "the song's bytes"}};
    s.startSearching();
    const std::string song = s.song("A Long Folder Name/Singer - A Long Song Title.MP3");
    const std::string shortPath = s.fs.shortPath(song);
    ASSERT_NE(shortPath, song) << "the system gives this path a short form";
    ASSERT_EQ(fileNameOf(shortPath).find(' '), std::string::npos) << shortPath;
    // Taken before the rename, because a new name used without its folder would put the song into
    // the current folder.
    const std::set<std::string> currentBefore = namesIn(std::filesystem::current_path().string());
    s.tick("SINGER");
    s.choose(" A Long Song Title");
    s.dialogs.inputs = {"Singer - Renamed"};
    s.dialogs.answers = {Answer::No};

    s.user.click(s.form.rename);

    // Comparing the whole set shows that the new name is there, that the old one is gone and that
    // .MP3 has become .mp3.
    EXPECT_EQ(namesIn(s.song("A Long Folder Name")), std::set<std::string>{"Singer - Renamed.mp3"});
    EXPECT_EQ(s.bytesOf("A Long Folder Name/Singer - Renamed.mp3"), "the song's bytes");
    EXPECT_EQ(namesIn(std::filesystem::current_path().string()), currentBefore) << "nothing lands in the current folder";
    EXPECT_EQ(s.dialogs.texts(), Texts{"Would you like to Re-scan your hard drive to incorporate the changes "
                                       "(RECOMMENDED)?"});
}

TEST(WindowsSongFiles, ASongWithTheReadOnlyAttributeIsDeleted)
{
    FileopsScenario s{{"Band - One.mp3", "1"}, {"In/Band - Two.mp3", "2"}};
    s.startSearching();
    s.tick("BAND");
    makeReadOnly(s.song("In/Band - Two.mp3"));
    ASSERT_TRUE(attributesOf(s.song("In/Band - Two.mp3")) & FILE_ATTRIBUTE_READONLY);
    // Yes answers kAskAll and No declines the re-scan, so the checks below see the folder as the
    // deletion left it.
    s.dialogs.answers = {Answer::Yes, Answer::No};

    s.clickScratchButton(s.form.Command15);

    EXPECT_FALSE(s.has("Band - One.mp3"));
    EXPECT_FALSE(s.has("In/Band - Two.mp3"));
    EXPECT_EQ(s.dialogs.texts(), (Texts{kAskAll, kRescan}));
}

TEST(WindowsSongFiles, ASongInUseByAnotherProgramStopsTheDeleting)
{
    FileopsScenario s{{"Band - One.mp3", "1"}, {"Busy/Band - Two.mp3", "2"}, {"Busy/Later/Band - Three.mp3", "3"}};
    s.startSearching();
    s.tick("BAND");
    // The order matters: the held song has to be second, so that one song comes before the failure
    // and one after it.
    ASSERT_EQ(entries(s.form.List1), (Texts{" One", " Two", " Three"}));
    // Declared after the scenario, so the handle is closed before the scenario is destroyed. It is
    // still open during the checks, and bytesOf can read the song because reading is shared.
    InUse player(s.song("Busy/Band - Two.mp3"));
    ASSERT_TRUE(player.open());
    s.dialogs.answers = {Answer::Yes, Answer::No};

    s.clickScratchButton(s.form.Command15);

    EXPECT_FALSE(s.has("Band - One.mp3"));
    EXPECT_EQ(s.bytesOf("Busy/Band - Two.mp3"), "2");
    EXPECT_TRUE(s.has("Busy/Later/Band - Three.mp3"));
    EXPECT_EQ(s.dialogs.texts(), (Texts{kAskAll, kFailedAll, kRescan}));
}

TEST(WindowsPlayback, TheTemporaryPlaylistHoldsLetteredBackslashedPathsEachEndedByCrLf)
{
    FileopsScenario s{{"Music/Band - One.mp3", "1"}, {"Music/In Here/Band - Two.mp3", "2"}};
    s.startSearching();
    s.form.List4.addItem(" One");
    s.form.List4.addItem(" Two");

    s.user.doubleClick(s.form.List4, 0);

    const std::string root = s.music.root();
    // Skips the letter itself, so the temporary folder may lie on any drive.
    ASSERT_EQ(root.substr(1, 2), ":\\");
    EXPECT_EQ(s.readFile("list.m3u"), crlf({root + "\\Music\\Band - One.mp3", root + "\\Music\\In Here\\Band - Two.mp3"}));
    EXPECT_EQ(s.player.calls.back(), "A on");
}

TEST(WindowsPlayback, TheExternalPlayerWhosePathHasSpacesIsStartedWithThePlaylistAsOneArgument)
{
    Playback s({"C:\\Music\\A - One.mp3"}, {" One"}, true);
    ASSERT_TRUE(s.fs.copyFile(MUBO_ARGV_RECORDER, s.program));
    s.user.doubleClick(s.form.List4, 0);
    ASSERT_EQ(s.launcher.launched.size(), 1u);
    const std::vector<std::string>& argv = s.launcher.launched[0];
    ASSERT_NE(argv[0].find(' '), std::string::npos) << argv[0];
    // Both the program and the playlist are quoted, so a space in either path does not split it
    // into two arguments.
    EXPECT_EQ(win32::quotedCommandLine(argv), "\"" + s.program + "\" \"" + s.handedListPath() + "\"");

    // The real launcher starts that program; it writes what it got into the file named first, the playlist.
    const std::string written = s.playlist();
    ASSERT_EQ(written, "C:\\Music\\A - One.mp3\r\n");
    // launched[0] came from the scenario's own launcher, which recorded the arguments; here the
    // same arguments go to Windows.
    Win32Launcher launcher;
    ASSERT_TRUE(launcher.launch(argv, WindowStyle::MinimizedFocus));
    // The text comes from another process, so it is awaited, with the playlist's old content as
    // the value to wait past. The 2 is SW_SHOWMINIMIZED, which minimizes the window and activates
    // it.
    EXPECT_EQ(awaitFile(s.listPath(), written), "show 2\n") << "one argument after the program, shown minimized";
}

#endif

/*
 * Checks the search of drives for song files, from the settings that name the drives to the song
 * list file and the artist list filled from it. A test lays out files on test drives, writes the
 * settings and then starts the form, which searches at once; the Scan command or scandrives()
 * repeats the search later. The walk takes drives in drive order and a folder's own files before
 * its sub-folders, down to a fixed depth. The results are read back from the stored file, so
 * writing and decoding it are covered too. Limits and names that were left out are reported after
 * the walk, through the recorded dialogs.
 */
#include "tests/form/library_fixture.h"
#include "tests/support/permissions.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <thread>

using namespace mubo;
using namespace mubo::test;

namespace {

const std::string kFoundListFull =
    "Mubo found more than 32767 songs. Only the first 32767 were kept: the song list cannot hold more.";

// For comparisons where the file system decides the order. A multiset and not a set, so that a
// song found twice still makes the test fail.
std::multiset<std::string> asSet(const std::vector<std::string>& v) { return {v.begin(), v.end()}; }

// A scenario whose start-up searches the given drives.
void startSearching(Scenario& s, std::initializer_list<const TestDrive*> preferred)
{
    // The settings have to be on disk before start(), which reads them to learn whether and where
    // to search.
    s.writeFile("mubo.ini", SettingsFile().searchAtStart(letters(preferred)).bytes());
    s.start();
}

#ifndef _WIN32
// Tries whether the folder can really be opened, since a privileged process may list a folder
// whose mode is 0.
bool canList(const std::string& folder)
{
    DIR* d = ::opendir(folder.c_str());
    if (d) ::closedir(d);
    return d != nullptr;
}
#endif

} // namespace

TEST(DriveScan, FindsRootFilesFirstThenEachSubTreeDepthFirst)
{
    Scenario s;
    TestDrive& d = s.drive();
    d.file("r.mp3").file("x/x.mp3").file("x/y/y.mp3").file("z/z.mp3").file("z/w/w.mp3");
    startSearching(s, {&d});
    // The two sub-trees come in the order the file system lists x and z.
    const auto x = std::vector<std::string>{d.path("x/x.mp3"), d.path("x/y/y.mp3")};
    const auto z = std::vector<std::string>{d.path("z/z.mp3"), d.path("z/w/w.mp3")};
    std::vector<std::string> xThenZ{d.path("r.mp3")}, zThenX{d.path("r.mp3")};
    xThenZ.insert(xThenZ.end(), x.begin(), x.end());
    xThenZ.insert(xThenZ.end(), z.begin(), z.end());
    zThenX.insert(zThenX.end(), z.begin(), z.end());
    zThenX.insert(zThenX.end(), x.begin(), x.end());
    const auto found = storedPaths(s);
    // Either order of the sub-trees is accepted, but not a mixture: x/x.mp3 has to be followed by
    // x/y/y.mp3 before anything of z comes.
    EXPECT_TRUE(found == xThenZ || found == zThenX) << ::testing::PrintToString(found);
}

TEST(DriveScan, AFolderWithFilesAndSubFoldersListsItsOwnFilesFirst)
{
    Scenario s;
    TestDrive& d = s.drive();
    d.file("m/sub/deeper.mp3").file("m/a.mp3").file("m/b.mp3");
    startSearching(s, {&d});
    const auto found = storedPaths(s);
    ASSERT_EQ(found.size(), 3u);
    // The order of a.mp3 and b.mp3 is left to the file system. What counts is that both come
    // before the file in the sub-folder, although that one was created first.
    EXPECT_EQ(asSet({found[0], found[1]}), asSet({d.path("m/a.mp3"), d.path("m/b.mp3")}));
    EXPECT_EQ(found[2], d.path("m/sub/deeper.mp3"));
}

TEST(DriveScan, GoesTenLevelsBelowTheRootAndNoFurther)
{
    Scenario s;
    TestDrive& d = s.drive();
    const std::string ten = "1/2/3/4/5/6/7/8/9/10";
    // The folder named 10 is the tenth level below the root and is still searched. Folder 11 is
    // one level deeper, so its file must be missing from the result.
    d.file(ten + "/found.mp3").file(ten + "/11/missed.mp3");
    startSearching(s, {&d});
    EXPECT_EQ(storedPaths(s), std::vector<std::string>{d.path(ten + "/found.mp3")});
}

TEST(DriveScan, ASongFileEndsInMp3Mp3OrMP3ExactlyWithOrWithoutADot)
{
    // The last three characters decide, and they have to be mp3, Mp3 or MP3. So "Songmp3" and even
    // "mp3" count, while "Song.mP3" has the wrong mix of case, "Song.mpp3" ends in "pp3", and "p3"
    // is too short to match.
    struct Case {
        const char* name;
        bool found;
    } cases[] = {
        {"Song.MP3", true},   {"Song.mp3", true},   {"Song.Mp3", true},   {"Songmp3", true},
        {"Song.mP3", false},  {"Song.MPEG3", false}, {"Song.mp3.txt", false}, {"Song.mpp3", false},
        {"mp3", true},        {"p3", false},
    };
    Scenario s;
    TestDrive& d = s.drive();
    std::vector<std::string> expected;
    // Each in a folder of its own, where names differing in case alone are one name.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << &c - std::begin(cases));
        const std::string path = "case" + std::to_string(&c - cases) + "/" + c.name;
        d.file(path);
        if (c.found) expected.push_back(d.path(path));
    }
    startSearching(s, {&d});
    EXPECT_EQ(asSet(storedPaths(s)), asSet(expected));
}

TEST(DriveScan, SkipsADriveThatIsNotReadyWithoutAMessage)
{
    Scenario s;
    TestDrive& ready = s.drive();
    TestDrive& notReady = s.drive(DriveType::CDRom, false);
    // Both drives hold a song, so the single path expected below shows that the second drive was
    // passed over and not merely empty.
    ready.file("a - b.mp3");
    notReady.file("c - d.mp3");
    startSearching(s, {&ready, &notReady});
    EXPECT_EQ(storedPaths(s), std::vector<std::string>{ready.path("a - b.mp3")});
    EXPECT_TRUE(s.dialogs.messages.empty());
}

TEST(DriveScan, ADriveNamedTwiceIsSearchedTwice)
{
    Scenario s;
    TestDrive& d = s.drive();
    d.file("a - b.mp3");
    startSearching(s, {&d, &d});
    // The song list keeps both records of the same path. The artist list still shows A once, as it
    // holds one entry for a key.
    EXPECT_EQ(storedPaths(s), (std::vector<std::string>{d.path("a - b.mp3"), d.path("a - b.mp3")}));
    EXPECT_EQ(entries(s.form.List2), std::vector<std::string>{"A"});
}

TEST(DriveScan, SearchesDrivesInDriveOrderWhateverTheStoredOrder)
{
    Scenario s;
    TestDrive& c = s.drive();
    TestDrive& d = s.drive();
    c.file("c.mp3");
    d.file("d.mp3");
    // The settings name d before c, but the result has to begin with c, the drive made first.
    startSearching(s, {&d, &c});
    EXPECT_EQ(storedPaths(s), (std::vector<std::string>{c.path("c.mp3"), d.path("d.mp3")}));
}

TEST(DriveScan, AStoredDriveThatMatchesNoDriveIsIgnored)
{
    Scenario s;
    TestDrive& d = s.drive();
    d.file("d.mp3");
#ifdef _WIN32
    // The second name is the drive's letter with a backslash added, a near miss. If it were taken
    // for the drive, d would be searched twice and its song stored twice.
    const std::string noDrives = "Q:" + d.letter() + "\\:";
#else
    // The second name is the drive's root with a slash added, a near miss. If it were taken for
    // the drive, d would be searched twice and its song stored twice.
    const std::string noDrives = "C:/nowhere:" + d.root() + "/:";
#endif
    s.writeFile("mubo.ini", SettingsFile().searchAtStart(noDrives + d.letter() + ":").bytes());
    s.start();
    EXPECT_EQ(storedPaths(s), std::vector<std::string>{d.path("d.mp3")});
}

TEST(DriveScan, WithoutASettingsFileEveryReadyDriveIsSearchedWhateverItsType)
{
    Scenario s;
    const DriveType types[] = {DriveType::Fixed, DriveType::Network, DriveType::RamDisk, DriveType::Removable};
    std::vector<std::string> expected;
    for (DriveType t : types) {
        TestDrive& d = s.drive(t);
        d.file("song.mp3");
        expected.push_back(d.path("song.mp3"));
    }
    s.drive(DriveType::CDRom, false).file("absent.mp3");
    // The form starts with settings that ask for no search, and the file is removed afterwards.
    // The Scan command is then the first to search, and it finds no settings to name the drives.
    s.writeFile("mubo.ini", SettingsFile().neitherSearchNorLoad().bytes());
    s.start();
    std::filesystem::remove(s.appPath("mubo.ini"));
    s.user.click(s.form.Scan);
    EXPECT_EQ(storedPaths(s), expected);
}

#ifndef _WIN32
TEST(DriveScan, AnUnreadableFolderIsSkippedAndTheRestIsFound)
{
    Scenario s;
    TestDrive& d = s.drive();
    d.file("first.mp3");
    for (const char* f : {"f1", "f2", "f3"}) d.file(std::string(f) + "/song.mp3").file(std::string(f) + "/sub/deeper.mp3");
    // The folder the walk meets first is the one locked, so that a walk that
    // ended there would miss the others.
    std::string locked;
    // Takes the first folder in listing order and locks it below. This relies on the walk listing
    // the root in the same order as directory_iterator does.
    for (const auto& entry : std::filesystem::directory_iterator(d.root()))
        if (locked.empty() && entry.is_directory()) locked = entry.path().string();
    ::chmod(locked.c_str(), 0);
    std::vector<std::string> expected{d.path("first.mp3")};
    // Runs through the root again in the same order, so the expected paths can be compared as a
    // plain sequence, with the file of the root in front.
    for (const auto& entry : std::filesystem::directory_iterator(d.root()))
        if (entry.is_directory() && entry.path() != locked)
            for (const char* song : {"/song.mp3", "/sub/deeper.mp3"}) expected.push_back(entry.path().string() + song);
    s.writeFile("mubo.ini", SettingsFile().searchAtStart(letters({&d})).bytes());
    std::vector<std::string> found;
    {
        // The guard has to live while the search runs, so start() and the reading of the result
        // stay inside this block. If the locked folder can still be listed, the test would prove
        // nothing and is skipped.
        FolderPermissionsHonoured permissions;
        if (!permissions.honoured() || canList(locked)) GTEST_SKIP() << "folder permissions cannot be made to hold here";
        s.start();
        found = storedPaths(s);
    }
    EXPECT_EQ(found, expected);
    // None of the file names has a dash, so all the songs fall under one entry of the artist list.
    EXPECT_EQ(s.form.List2.count(), 1);
}

TEST(DriveScan, LinksToFoldersAreNotFollowedSoALoopEnds)
{
    Scenario s;
    TestDrive& d = s.drive();
    d.file("a/song.mp3").file("b/other.mp3");
    // This link leads from a back to the root, so following it would go round through a again and
    // again. The next link, in b, makes no loop, but following it would find a/song.mp3 a second
    // time, which the multiset comparison would show.
    std::filesystem::create_directory_symlink("..", d.path("a/up"));
    std::filesystem::create_directory_symlink(d.path("a"), d.path("b/toA"));
    std::filesystem::create_symlink(d.path("a/song.mp3"), d.path("b/link.mp3"));
    startSearching(s, {&d});
    // A link to a file is a file; links to folders are passed over.
    EXPECT_EQ(asSet(storedPaths(s)), asSet({d.path("a/song.mp3"), d.path("b/other.mp3"), d.path("b/link.mp3")}));
}
#endif

TEST(DriveScan, NamesTheTextCannotHoldAreLeftOutAndToldOnceAfterTheSearch)
{
    Scenario s;
    TestDrive& d = s.drive();
    TestDrive& second = s.drive();
    d.file("a.mp3").file("Sub/b.mp3");
    second.file("c.mp3");
    std::vector<std::string> lost;
    // Twelve names on the second drive and one in Sub make the 13 of the message. It spells out
    // ten paths and counts the rest, so with Sub's name in front nine of these are shown and 3
    // remain.
    for (int i = 0; i < 12; ++i) lost.push_back("lost " + std::to_string(i) + " \xEF\xBF\xBD.mp3");
    s.fs.leftOut[d.path("Sub")] = {"Dis\xEF\xBF\xBD - Song.mp3"};
    s.fs.leftOut[second.root()] = lost;
    startSearching(s, {&d, &second});
    EXPECT_EQ(storedPaths(s), (std::vector<std::string>{d.path("a.mp3"), d.path("Sub/b.mp3"), second.path("c.mp3")}));
    std::string told = "Mubo left out 13 files or folders whose names the system's code page cannot hold unchanged "
                       "(each character it lacks is shown as a stand-in):\r\n" +
                       d.path("Sub/Dis\xEF\xBF\xBD - Song.mp3");
    for (int i = 0; i < 9; ++i) told += "\r\n" + second.path(lost[static_cast<std::size_t>(i)]);
    EXPECT_EQ(s.dialogs.texts(), std::vector<std::string>{told + "\r\nand 3 more."});

    // One name instead of thirteen, for the singular wording. The messages are cleared as well, so
    // that the text compared below comes from the second search alone.
    s.fs.leftOut = {{second.root(), {"one \xEF\xBF\xBD"}}};
    s.dialogs.messages.clear();
    s.form.scandrives();
    EXPECT_EQ(s.dialogs.texts(), std::vector<std::string>{"Mubo left out 1 file or folder whose name the system's "
                                                          "code page cannot hold unchanged (each character it lacks "
                                                          "is shown as a stand-in):\r\n" +
                                                          second.path("one \xEF\xBF\xBD")});
}

TEST(DriveScan, KeepsTheFirst32767SongsAndSaysSoOnce)
{
    Scenario s;
    TestDrive& d = s.drive();
    TestDrive& second = s.drive();
    // In folders of 256, as some file systems add a file to a large folder slowly.
    for (int i = 0; i < 32770; ++i) {
        const std::string folder = "many/" + std::to_string(i / 256);
        // The folder is made when its first file is due, because an ofstream doesn't create
        // missing folders and would fail without a word.
        if (i % 256 == 0) d.folder(folder);
        std::ofstream(d.path(folder + "/s" + std::to_string(i) + ".mp3"));
    }
    second.file("more.mp3");
    startSearching(s, {&d, &second});
    const auto found = storedPaths(s);
    EXPECT_EQ(found.size(), 32767u);
    // The first drive alone fills the list, so nothing of the second may get in. The message still
    // comes once, not once for each drive or each song that was dropped.
    EXPECT_EQ(std::count(found.begin(), found.end(), second.path("more.mp3")), 0);
    EXPECT_EQ(s.dialogs.texts(), std::vector<std::string>{kFoundListFull});

    s.dialogs.messages.clear();
    s.form.scandrives();
    // The list control holds exactly its maximum after a search called directly, and the message
    // is given again for this new search.
    EXPECT_EQ(s.form.List3.count(), ListBox::kMaxEntries);
    EXPECT_EQ(s.dialogs.texts(), std::vector<std::string>{kFoundListFull});
}

TEST(DriveScan, TheTitleShowsTheFolderSearchedThenTheBannerAgain)
{
    Scenario s;
    TestDrive& d = s.drive();
    d.file("only/song.mp3");
    std::vector<std::string> titles;
    // Notes the title when it differs from the last one noted, so repeated notices with the same
    // title leave one entry. It is set before the start so that the first search is seen as well.
    s.form.setObserver([&] {
        if (titles.empty() || titles.back() != s.form.caption()) titles.push_back(s.form.caption());
    });
    startSearching(s, {&d});
    // The start may set other titles too, so here the folder just has to be among them. The later
    // Scan command is checked for its exact sequence.
    EXPECT_NE(std::find(titles.begin(), titles.end(), d.path("only")), titles.end());
    EXPECT_EQ(s.form.caption(), Form1::kBanner);

    titles.clear();
    s.user.click(s.form.Scan);
    EXPECT_EQ(titles, (std::vector<std::string>{d.path("only"), Form1::kBanner}));
}

TEST(DriveScan, AWalkOnAWorkerThreadLeavesTheControlsToThisThread)
{
    Scenario s;
    // Has to be set before the start, since the search to be watched runs during it.
    s.host.workOnThread = true;
    TestDrive& d = s.drive();
    for (int i = 0; i < 50; ++i) d.file("f" + std::to_string(i) + "/Band - Song " + std::to_string(i) + ".mp3");
    const std::thread::id ui = std::this_thread::get_id();
    int offThread = 0;
    // The comparison gives 0 or 1 and is added up, so the counter tells how many notices came from
    // a thread other than the one running the test. The form and its controls are watched
    // separately.
    s.form.setObserver([&] { offThread += std::this_thread::get_id() != ui; });
    for (Control* c : s.form.controls()) c->setObserver([&](Change) { offThread += std::this_thread::get_id() != ui; });
    startSearching(s, {&d});
    EXPECT_EQ(offThread, 0);
    EXPECT_EQ(storedPaths(s).size(), 50u);
    EXPECT_EQ(entries(s.form.List2), std::vector<std::string>{"BAND"});
}

TEST(DriveScan, WithSearchesOffTheScanCommandOnlyReloadsTheStoredList)
{
    Scenario s;
    TestDrive& d = s.drive();
    d.file("new - song.mp3");
    // One record as the file stores it, in four quoted lines, the first two being the path and the
    // artist. Its path lies on none of the test drives, so the record can survive only if no
    // search replaces the file.
    const std::string stored = crlf({"\"/gone/Old - Song.mp3\"", "\"Old\"", "\"Don't know!\"", "\" Song.mp3\""});
    s.writeFile("mubo.kel", stored);
    s.writeFile("mubo.ini", SettingsFile().bytes());
    s.start();
    s.user.tick(s.form.List2, 0);
    s.user.click(s.form.Scan);
    EXPECT_EQ(s.readFile("mubo.kel"), stored);
    // OLD alone shows that the song on the drive was not looked for. The list was still rebuilt,
    // because the tick set before the command is gone.
    EXPECT_EQ(entries(s.form.List2), std::vector<std::string>{"OLD"});
    EXPECT_FALSE(s.form.List2.ticked(0));
    EXPECT_EQ(s.form.List1.count(), 0);
    EXPECT_EQ(s.form.caption(), Form1::kBanner);
}

TEST(DriveScan, TheScanCommandReplacesTheSongListAndEmptiesTheLists)
{
    Scenario s;
    TestDrive& d = s.drive();
    d.file("Band - Song.mp3");
    startSearching(s, {&d});
    s.user.tick(s.form.List2, 0);
    s.form.List4.addItem(" Song");
    // Added after the first search, so OTHER can get into the artist list only through the second
    // one. The tick and the entry in List4 were made before it and must be gone afterwards.
    d.file("Other - Tune.mp3");
    s.user.click(s.form.Scan);
    EXPECT_EQ(asSet(entries(s.form.List2)), asSet({"BAND", "OTHER"}));
    EXPECT_EQ(s.form.List1.count(), 0);
    EXPECT_EQ(s.form.List4.count(), 0);
    EXPECT_EQ(storedPaths(s).size(), 2u);
}

TEST(DriveScan, ASearchThatFindsNothingLeavesAnEmptySongList)
{
    Scenario s;
    TestDrive& d = s.drive();
    d.file("notes.txt");
    startSearching(s, {&d});
    // The file has to exist and be empty, since a missing one would bring the request to scan
    // again at the next display.
    EXPECT_TRUE(s.hasFile("mubo.kel"));
    EXPECT_EQ(s.readFile("mubo.kel"), "");
    // Looks at the last message alone, so other messages before it would not fail the test.
    EXPECT_EQ(s.dialogs.texts().back(), kNoSongsMessage);
}

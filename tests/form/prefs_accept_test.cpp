/*
 * Sets up the preferences panel through simulated clicks, presses Accept (Command5) and checks the
 * stored files and the form. Accept refuses some choices with a message and leaves files and panel
 * as they were; otherwise it writes mubo.ini and closes the panel. Drives ticked in List5 lead to
 * a scan that rebuilds the song list, while Option4 loads the stored one. Check3 adds the search
 * for winamp.exe, whose path goes to path.kel. With Check6 the colour editor opens next, and the
 * colour lines reach mubo.ini when that editor is accepted.
 */
#include "tests/form/prefs_helpers.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace mubo;
using namespace mubo::test;
using namespace mubo::test::prefs;

namespace {

// Compared with the whole message, so the spelling here has to match the program's exactly.
const std::string kSelectOneDrive = "You will have to select atleast 1 drive to scan for Mp3s!";
// Told when Option4 is enabled but no song list is stored; while Option4 is disabled,
// kSelectOneDrive is told instead.
const std::string kNothingToLoad =
    "There is no song list to load yet, because no drive has been scanned. Please tick at least 1 drive to "
    "scan for Mp3s, or Cancel and scan once with \"Scan other drives for Mp3s\" in the Function menu.";

// The colours a settings file ends with after an Accept that left them white on black.
const std::vector<std::string> kWhiteOnBlack = {"16777215", "0", "16777215", "0", "16777215", "\"0\""};

// Expects six preference lines and appends the six colour lines. The six are the flag of Check3,
// loading, scanning, the quoted drives, a line that is 0 throughout these tests, and the flag of
// Check5.
std::string settingsWith(std::vector<std::string> preferences)
{
    preferences.insert(preferences.end(), kWhiteOnBlack.begin(), kWhiteOnBlack.end());
    return lines(preferences);
}

// The user points the folder list at a folder: choose its drive, then
// double-click the folders down to it.
void chooseFolder(Scenario& s, const TestDrive& drive, const std::string& relative)
{
    s.form.Drive1.userChoose(drive.letter() + ":");
    std::string path = drive.root();
    // Takes one folder name a round. For "Players/Amp" the first round covers 0 to 7, giving
    // Players; the next starts at 8, finds no further slash and ends at the length, 11, giving
    // Amp; start becomes 12 and the loop ends.
    for (std::size_t start = 0; start < relative.size();) {
        const std::size_t end = std::min(relative.find('/', start), relative.size());
        path = joinPath(path, relative.substr(start, end - start));
        // Fetched anew in each round, because the double-click below changes the folders listed.
        const auto& rows = s.form.Dir1.rows();
        const auto row = std::find(rows.begin(), rows.end(), path);
        // A failed ASSERT returns from this helper only. The calling test goes on, so its later
        // checks may fail too.
        ASSERT_NE(row, rows.end()) << path;
        s.form.Dir1.userDoubleClick(static_cast<int>(row - rows.begin()));
        start = end + 1;
    }
    ASSERT_EQ(s.form.Dir1.path(), drive.path(relative));
}

// The root folder of the drive the temporary folders lie on.
std::string topOf(const std::string& path)
{
#ifdef _WIN32
    // Drive letter, colon and separator, the first three characters of a full Windows path.
    return path.substr(0, 3);
#else
    (void)path;
    return "/";
#endif
}

// A file system whose root folder holds the Winamp program.
class RootHoldsWinamp : public TestFileSystem {
public:
    // Answers for the root folder with a made-up listing and passes other folders on, so the test
    // needs no file in the real root. The root is taken from current, which therefore has to be
    // set before the program reads folders. The mixed-case name has to come out in lower case in
    // path.kel.
    bool readFolder(const std::string& path, FolderEntries& out) override
    {
        if (path != topOf(current)) return TestFileSystem::readFolder(path, out);
        out = FolderEntries{{"notes.txt", "WinAmp.Exe"}, {}};
        return true;
    }
};

} // namespace

// Option4 is already chosen when the panel opens, so Accept with no drive ticked means loading:
// #TRUE# for loading, #FALSE# for scanning and an empty drive field.
TEST(PreferencesAccept, NoScanWithNoDriveAndASongListWritesTrueFalseAndNoDrives)
{
    Scenario s;
    s.drive(DriveType::Fixed);
    startWith(s);
    s.user.click(s.form.Preferences);
    ASSERT_TRUE(s.form.Option4.value());

    s.user.click(s.form.Command5);

    EXPECT_EQ(s.readFile("mubo.ini"), settingsWith({"0", "#TRUE#", "#FALSE#", "\"\"", "0", "0"}));
    EXPECT_FALSE(s.hasFile("mubo2.ini"));
    EXPECT_FALSE(s.form.Frame1.visible());
    EXPECT_FALSE(s.form.colourEditing);
    EXPECT_TRUE(s.form.Function.visible() && s.form.View.visible() && s.form.Settings.visible() &&
                s.form.help.visible());
}

TEST(PreferencesAccept, TickedDrivesAreStoredInListOrderAndTheListsAreEmptied)
{
    Scenario s;
    const std::string a = s.drive(DriveType::Fixed).letter();
    s.drive(DriveType::Fixed);
    const std::string c = s.drive(DriveType::Removable).letter();
    startWith(s);
    // These entries belong to no song on the drives, so the zero counts at the end show that
    // Accept emptied both lists.
    s.form.List1.addItem("Intro");
    s.form.List4.addItem("Intro");
    s.dialogs.answers.push_back(Answer::Yes);
    s.user.click(s.form.Preferences);
    // Ticked in the order 2, 0 but stored as a:c:, because the drive field follows the rows of
    // List5 and not the order of the clicks. The drive in row 1 is left out.
    s.user.tick(s.form.List5, 2);
    s.user.tick(s.form.List5, 0);
    s.user.click(s.form.Check5);

    s.user.click(s.form.Command5);

    EXPECT_EQ(s.readFile("mubo.ini"), settingsWith({"0", "#FALSE#", "#TRUE#", quoted(a + ":" + c + ":"), "0", "1"}));
    EXPECT_EQ(s.form.List5.count(), 0);
    EXPECT_EQ(s.form.List1.count(), 0);
    EXPECT_EQ(s.form.List4.count(), 0);
    EXPECT_TRUE(s.form.Option5.value());
    EXPECT_EQ(s.form.Command5.caption(), "Please Wait");
    EXPECT_FALSE(s.form.Command5.enabled());
}

// The file is looked up without regard to letter case, while path.kel gets the lower-case name
// whichever way the file is written. The 1 that starts mubo.ini records that Check3 was ticked.
TEST(PreferencesAccept, WinampInAnyCaseIsFoundAndStoredInLowerCase)
{
    for (const char* name : {"winamp.exe", "WinAmp.EXE", "WINAMP.EXE"}) {
        Scenario s;
        TestDrive& d = s.drive(DriveType::Fixed);
        d.file("Players/Amp/readme.txt").file(std::string("Players/Amp/") + name);
        startWith(s);
        s.user.click(s.form.Preferences);
        s.user.click(s.form.Check3);
        chooseFolder(s, d, "Players/Amp");

        s.user.click(s.form.Command5);

        EXPECT_EQ(s.readFile("path.kel"), quoted(d.path("Players/Amp/winamp.exe")) + "\r\n") << name;
        EXPECT_EQ(s.readFile("mubo.ini"), settingsWith({"1", "#TRUE#", "#FALSE#", "\"\"", "0", "0"})) << name;
        EXPECT_TRUE(s.form.winampSetting) << name;
        EXPECT_FALSE(s.form.winampCheck) << name;
        EXPECT_FALSE(s.form.winampMissing) << name;
        EXPECT_EQ(shownCount(s, kWinampNotFound), 0) << name;
    }
}

// The path is stored between double quotes, so a quote inside it would end it early. The refusal
// comes before anything is written: mubo.ini keeps its bytes, path.kel is not made, and the panel
// stays open for another choice.
TEST(PreferencesAccept, AWinampFolderWithADoubleQuoteIsRefusedBeforeAnythingChanges)
{
#ifdef _WIN32
    GTEST_SKIP() << "a Windows file name cannot hold a double quote";
#endif
    Scenario s;
    TestDrive& d = s.drive(DriveType::Fixed);
    d.file("The \"Best\" Players/winamp.exe");
    startWith(s);
    const std::string settings = s.readFile("mubo.ini");
    s.user.click(s.form.Preferences);
    s.user.click(s.form.Check3);
    chooseFolder(s, d, "The \"Best\" Players");
    // Drops the messages shown so far, so that the count below covers Accept alone.
    s.dialogs.messages.clear();

    s.user.click(s.form.Command5);

    ASSERT_EQ(s.dialogs.texts().size(), 1u);
    EXPECT_NE(s.dialogs.texts()[0].find("double quote"), std::string::npos);
    EXPECT_FALSE(s.hasFile("path.kel"));
    EXPECT_EQ(s.readFile("mubo.ini"), settings);
    EXPECT_TRUE(s.form.Frame1.visible());
    EXPECT_TRUE(s.form.Command5.enabled());
}

TEST(PreferencesAccept, ATickedDriveWhoseNameTheSettingsCannotHoldIsRefusedBeforeAnythingChanges)
{
#ifdef _WIN32
    GTEST_SKIP() << "Windows drives are letters";
#endif
    // A double quote would end the drive field early and lose the drives after
    // it; a colon would split the name into drives that are not there.
    for (const char* name : {"Disk \"One\"", "Backup:2020"}) {
        Scenario s;
        const std::string a = s.drive(DriveType::Fixed).letter();
        const std::string odd = joinPath(s.root.path(), name);
        std::filesystem::create_directories(odd);
        // Placed between two ordinary drives, the odd name is row 1 of List5, and there is a drive
        // behind it that a badly stored name could lose.
        s.fs.table.push_back(Drive{odd, DriveType::Removable, true});
        const std::string b = s.drive(DriveType::Fixed).letter();
        startWith(s);
        const std::string settings = s.readFile("mubo.ini");
        s.user.click(s.form.Preferences);
        ASSERT_EQ(s.form.List5.count(), 3) << name;
        for (int i = 0; i < 3; ++i) s.user.tick(s.form.List5, i);
        const auto look = lookOf(s.form);
        s.dialogs.messages.clear();

        s.user.click(s.form.Command5);

        ASSERT_EQ(s.dialogs.texts().size(), 1u) << name;
        EXPECT_NE(s.dialogs.texts()[0].find(odd), std::string::npos) << name;
        EXPECT_EQ(lookOf(s.form), look) << name;
        EXPECT_EQ(s.readFile("mubo.ini"), settings) << name;
        for (int i = 0; i < 3; ++i) EXPECT_TRUE(s.form.List5.ticked(i)) << name;

        // A tick on a ticked row clears it, which leaves a and b; Accept then works from the same
        // panel without reopening it.
        s.user.tick(s.form.List5, 1);
        s.user.click(s.form.Command5);
        EXPECT_FALSE(s.form.Frame1.visible()) << name;
        EXPECT_EQ(s.readFile("mubo.ini"), settingsWith({"0", "#FALSE#", "#TRUE#", quoted(a + ":" + b + ":"), "0", "0"}))
            << name;
    }
}

// Put together by hand instead of through Scenario, so that the platform gets RootHoldsWinamp as
// its file system. The parts are declared before platform and program and so are destroyed after
// them.
TEST(PreferencesAccept, WinampInTheRootFolderGivesTwoSeparators)
{
    TempDir root;
    RootHoldsWinamp fs;
    ScriptedDialogs dialogs;
    RecordingPlayer player;
    RecordingLauncher launcher;
    TestHost host;
    Platform platform{fs, dialogs, player, launcher, host};
    // The current folder and both files have to be in place before start(); with neither file it
    // would be a first start, which opens the panel by itself.
    fs.current = root.path();
    writeBytes(joinPath(root.path(), "mubo.ini"), SettingsFile().bytes());
    writeBytes(joinPath(root.path(), "mubo.kel"), "");
    Program program{platform};
    program.start();
    Form1& f = program.form;
    f.Preferences.userClick();
    f.Check3.userClick();
    // The first row is the root folder itself, so a double-click on it climbs there straight from
    // the temporary folder.
    ASSERT_EQ(f.Dir1.rows().front(), topOf(root.path()));
    f.Dir1.userDoubleClick(0);

    f.Command5.userClick();

    // "//winamp.exe" on Linux, "C:\\winamp.exe" on Windows.
    EXPECT_EQ(readBytes(joinPath(root.path(), "path.kel")),
              quoted(topOf(root.path()) + kSeparator + "winamp.exe") + "\r\n");
    EXPECT_TRUE(f.winampSetting);
}

// Accept searches the chosen folder alone and not the folders below it. Unlike a refused choice, a
// failed search still saves the settings, with Check3 as 1, and closes nothing off: that 1 without
// a path.kel is what makes the next start open the panel with the Winamp choice showing.
TEST(PreferencesAccept, WinampNotFoundIsToldAndTheNextStartOpensThePanelByItself)
{
    Scenario s;
    TestDrive& d = s.drive(DriveType::Fixed);
    d.file("Players/Amp/readme.txt").file("Players/Amp/Sub/winamp.exe");
    startWith(s);
    // A path left from earlier, written after the start; its absence later shows that a failed
    // search deletes it instead of keeping the old one.
    s.writeFile("path.kel", quoted(d.path("Old/winamp.exe")) + "\r\n");
    s.user.click(s.form.Preferences);
    s.user.click(s.form.Check3);
    chooseFolder(s, d, "Players/Amp"); // winamp.exe is one folder further down

    s.user.click(s.form.Command5);

    EXPECT_EQ(shownCount(s, kWinampNotFound), 1);
    EXPECT_FALSE(s.hasFile("path.kel"));
    EXPECT_FALSE(s.form.winampSetting);
    EXPECT_TRUE(s.form.winampMissing);
    EXPECT_EQ(s.readFile("mubo.ini"), settingsWith({"1", "#TRUE#", "#FALSE#", "\"\"", "0", "0"}));

    Scenario next;
    startAgainLike(next, s);
    Form1& f = next.form;
    EXPECT_TRUE(f.Frame1.visible());
    EXPECT_TRUE(f.Check3.ticked());
    EXPECT_TRUE(f.Label1.visible() && f.Drive1.visible() && f.Dir1.visible());
    EXPECT_TRUE(f.winampCheck);
    EXPECT_FALSE(f.winampSetting);
    EXPECT_EQ(f.List5.count(), 1);
    EXPECT_FALSE(f.Function.visible());
}

TEST(PreferencesAccept, ShowTheColourSettingsKeepsTheMenusHiddenUntilTheEditorCloses)
{
    Scenario s;
    s.drive(DriveType::Fixed);
    startWith(s);
    s.user.click(s.form.Preferences);
    s.user.click(s.form.Check6);

    s.user.click(s.form.Command5);

    Form1& f = s.form;
    EXPECT_EQ(shownCount(s, kEditorWelcome), 1);
    EXPECT_TRUE(f.colourEditing);
    // Just the six preference lines so far. The colour lines join them when the editor is accepted
    // below, which makes twelve.
    EXPECT_EQ(s.readFile("mubo.ini"), lines({"0", "#TRUE#", "#FALSE#", "\"\"", "0", "0"}));
    for (Control* c : std::initializer_list<Control*>{&f.Function, &f.View, &f.Settings, &f.help, &f.Frame1,
                                                      &f.Shape1, &f.Shape2, &f.Shape3, &f.Picture1, &f.Picture7})
        EXPECT_FALSE(c->visible()) << c->name();
    for (Control* c : std::initializer_list<Control*>{&f.List1, &f.List2, &f.List4, &f.Slider1, &f.Slider2,
                                                      &f.Slider3, &f.Option1, &f.Option2, &f.Option3, &f.accept,
                                                      &f.cancel, &f.Check1, &f.Check2})
        EXPECT_TRUE(c->visible()) << c->name();

    s.user.click(f.accept);

    EXPECT_TRUE(f.Function.visible() && f.View.visible() && f.Settings.visible() && f.help.visible());
    EXPECT_FALSE(f.colourEditing);
    EXPECT_FALSE(f.Slider1.visible() || f.accept.visible() || f.Check1.visible() || f.Option1.visible());
    EXPECT_EQ(s.readFile("mubo.ini"), settingsWith({"0", "#TRUE#", "#FALSE#", "\"\"", "0", "0"}));
}

// Option4 is enabled here, unlike at a first start, but there is no stored song list for it to
// load. The look of the form is taken before and after Accept, so a change to a control it covers
// would show.
TEST(PreferencesAccept, NoDriveAndNoSongListToLoadLeavesThePanelOpenAndUnchanged)
{
    Scenario s;
    s.drive(DriveType::Fixed);
    startWith(s, {}, /*songList=*/false);
    s.form.List4.addItem("Intro");
    s.dialogs.answers.push_back(Answer::Yes);
    s.user.click(s.form.Preferences);
    ASSERT_TRUE(s.form.Option4.enabled());
    const std::string settings = s.readFile("mubo.ini");
    const auto look = lookOf(s.form);
    s.dialogs.messages.clear();

    s.user.click(s.form.Command5);

    EXPECT_EQ(s.dialogs.messages, (std::vector<Message>{{kNothingToLoad, Buttons::Ok, "mubo"}}));
    EXPECT_EQ(lookOf(s.form), look);
    EXPECT_EQ(s.form.Command5.caption(), "Accept");
    EXPECT_TRUE(s.form.Command5.enabled());
    EXPECT_EQ(s.readFile("mubo.ini"), settings);
    EXPECT_EQ(s.form.List4.count(), 1);
    EXPECT_EQ(s.form.List5.count(), 1);
    EXPECT_FALSE(s.form.colourEditing);

    s.user.tick(s.form.List5, 0); // the way on: tick a drive
    s.user.click(s.form.Command5);
    EXPECT_FALSE(s.form.Frame1.visible());
    EXPECT_EQ(s.readFile("mubo.ini"),
              settingsWith({"0", "#FALSE#", "#TRUE#", quoted(s.drives()[0].letter() + ":"), "0", "0"}));
}

// No file exists yet, so start() opens the panel without a click on Preferences, and Option4 is
// disabled. The scan that follows stores a song list, after which Option4 can be chosen.
TEST(PreferencesAccept, FirstStartRefusesAcceptWithoutADrive)
{
    Scenario s;
    const std::string a = s.drive(DriveType::Fixed).letter();
    s.start();
    ASSERT_FALSE(s.form.Option4.enabled());
    const auto look = lookOf(s.form);

    s.user.click(s.form.Command5);

    EXPECT_EQ(s.dialogs.messages, (std::vector<Message>{{kSelectOneDrive, Buttons::Ok, "mubo"}}));
    EXPECT_EQ(lookOf(s.form), look);
    EXPECT_FALSE(s.hasFile("mubo.ini"));

    s.user.tick(s.form.List5, 0);
    s.user.click(s.form.Command5);
    EXPECT_TRUE(s.form.Option4.enabled());
    EXPECT_EQ(s.readFile("mubo.ini"), settingsWith({"0", "#FALSE#", "#TRUE#", quoted(a + ":"), "0", "0"}));
}

// The second drive holds a song too but is not ticked, so Outro must not reach mubo.kel. The
// artist is the part of the file name before the first " - ", shown in capitals, and List1 stays
// empty because no artist is ticked.
TEST(PreferencesAccept, TheLibraryIsRebuiltFromTheNewlyTickedDrivesOnly)
{
    Scenario s;
    s.drive(DriveType::Fixed).file("Music/Band - Live - Intro.mp3");
    s.drive(DriveType::Fixed).file("Other - Live - Outro.mp3");
    startWith(s);
    s.user.click(s.form.Preferences);
    s.user.tick(s.form.List5, 0);

    s.user.click(s.form.Command5);

    ASSERT_EQ(s.form.List2.count(), 1);
    EXPECT_EQ(s.form.List2.text(0), "BAND");
    EXPECT_EQ(s.form.List1.count(), 0);
    EXPECT_NE(s.readFile("mubo.kel").find("Band - Live - Intro.mp3"), std::string::npos);
    EXPECT_EQ(s.readFile("mubo.kel").find("Outro"), std::string::npos);
}

TEST(PreferencesAccept, NoScanLoadsTheStoredSongListAgainAndCancelLoadsNothing)
{
    Scenario s;
    TestDrive& d = s.drive(DriveType::Fixed);
    d.file("Band - Live - Intro.mp3");
    // With a search asked for and no song list stored, this start scans the drive and writes
    // mubo.kel with Band alone. Zed is added afterwards, so its absence to the end shows that
    // neither Cancel nor Accept searched again.
    startWith(s, SettingsFile().searchAtStart(d.letter() + ":"), /*songList=*/false);
    ASSERT_EQ(s.form.List2.count(), 1);
    const std::string songList = s.readFile("mubo.kel");
    d.file("Zed - Live - Late.mp3"); // found only by a new search

    s.user.click(s.form.Preferences);
    s.user.click(s.form.Command16);
    EXPECT_EQ(s.form.List2.count(), 1);

    s.user.click(s.form.Preferences);
    // Chooses loading over searching, so Accept reads the stored list again and leaves its bytes
    // as they were.
    s.user.click(s.form.Option4);
    s.user.click(s.form.Command5);
    EXPECT_EQ(s.readFile("mubo.kel"), songList);
    ASSERT_EQ(s.form.List2.count(), 1);
    EXPECT_EQ(s.form.List2.text(0), "BAND");
}

TEST(PreferencesAccept, LeavingTheColourEditorReplacesTheSampleLinesWithTheLibrary)
{
    Scenario s;
    s.drive(DriveType::Fixed).file("Band - Live - Intro.mp3");
    startWith(s, {}, /*songList=*/false);
    s.user.click(s.form.Preferences);
    s.user.tick(s.form.List5, 0);
    s.user.click(s.form.Check6);
    s.user.click(s.form.Command5);
    // The 11 entries are the editor's sample lines and not songs, so leaving through cancel has to
    // clear them and show BAND from the ticked drive.
    ASSERT_EQ(s.form.List1.count(), 11);

    s.user.click(s.form.cancel);

    ASSERT_EQ(s.form.List2.count(), 1);
    EXPECT_EQ(s.form.List2.text(0), "BAND");
    EXPECT_EQ(s.form.List1.count(), 0);
    EXPECT_EQ(s.form.List4.count(), 0);
}

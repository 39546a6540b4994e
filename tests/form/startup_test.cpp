/*
 * Runs the program from start-up to exit against a made-up set of drives and data files and checks
 * what the user would see. Start-up decides by the files it finds, so each test writes mubo.ini,
 * mubo.kel or path.kel before it calls start(). Without mubo.ini it is a first run, with splash,
 * welcome and preferences; with it, the stored choices and colours are applied and the song list
 * is loaded or searched for. The results are read from the form's controls, the recorded dialogs
 * and player calls, and the files left in the program's folder.
 */
#include "tests/support/scenario.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace mubo;
using namespace mubo::test;

namespace {

// Both texts are compared whole with what the dialogs showed, so a change of wording in the
// program has to be made here too.
const std::string kNoSongList = "You need to scan again as the song list file is missing";
const std::string kNoSongs = "It looks like you don't have any Mp3s on this drive. Try another drive!";

// A directory is listed in no particular order, so a caller that expects more than one name must
// sort the result.
std::vector<std::string> folderContents(const std::string& path)
{
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(path)) names.push_back(e.path().filename().string());
    return names;
}

} // namespace

TEST(StartUp, FirstRunShowsTheSplashForItsTimerThenTheWelcomeOverThePreferences)
{
    Scenario s;
    // One drive of each type, but only the first three types are offered in List5. The network and
    // RAM drives are added last, so rows 0 to 2 match drives()[0] to [2].
    s.drive(DriveType::Removable);
    s.drive(DriveType::Fixed);
    s.drive(DriveType::CDRom);
    s.drive(DriveType::Network);
    s.drive(DriveType::RamDisk);

    // Started through the program itself, to stop while the splash is still up; the main window
    // isn't loaded until its timer fires.
    s.program.start();
    ASSERT_TRUE(s.splash.shown());
    EXPECT_FALSE(s.form.loaded());
    EXPECT_EQ(s.splash.Timer1.interval(), 300);
    EXPECT_TRUE(s.splash.Image1.stretch());
    EXPECT_EQ(s.splash.Image1.geometry(), (Twips{0, 0, s.splash.innerWidth(), s.splash.innerHeight()}));

    s.splash.Timer1.fire();
    EXPECT_FALSE(s.splash.loaded());
    ASSERT_TRUE(s.form.loaded());
    EXPECT_TRUE(s.form.shown());
    EXPECT_EQ(s.form.state(), WindowState::Maximized);
    EXPECT_TRUE(s.form.Frame2.visible());
    EXPECT_TRUE(s.form.Frame1.visible());
    // On a first run the lists, their outlines, the player and the menus stay hidden behind the
    // two frames.
    for (Control* c : std::initializer_list<Control*>{&s.form.List1, &s.form.List2, &s.form.List4, &s.form.List6,
                                                      &s.form.Shape1, &s.form.Shape2, &s.form.Shape3,
                                                      &s.form.MediaPlayer1, &s.form.TreeView1, &s.form.Slider1})
        EXPECT_FALSE(c->visible()) << c->name();
    for (MenuItem* m : s.form.menuBar()) EXPECT_FALSE(m->visible()) << m->name();
    EXPECT_FALSE(s.form.Option4.enabled());

    ASSERT_EQ(s.form.List5.count(), 3);
    EXPECT_EQ(s.form.List5.text(0), s.drives()[0].letter() + ": REMOVABLE");
    EXPECT_EQ(s.form.List5.text(1), s.drives()[1].letter() + ": Hard Drive");
    EXPECT_EQ(s.form.List5.text(2), s.drives()[2].letter() + ": CDROM");
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(s.form.List5.ticked(i));

    EXPECT_TRUE(folderContents(s.appPath("")).empty()) << "the first run writes no data file";
    EXPECT_TRUE(s.dialogs.messages.empty());
    EXPECT_EQ(s.player.calls, (std::vector<std::string>{"deactivate", "A off"}));
}

TEST(StartUp, StartUpFitsTheListsFramesAndPictures)
{
    Scenario s;
    s.start();
    EXPECT_EQ(s.form.List1.height(), s.form.List2.height());
    EXPECT_EQ(s.form.List4.height(), s.form.List1.height());
    const std::pair<Shape*, ListBox*> frames[] = {
        {&s.form.Shape1, &s.form.List2}, {&s.form.Shape2, &s.form.List1}, {&s.form.Shape3, &s.form.List4}};
    // Each shape is the outline of one list, so it must have exactly that list's place and size.
    for (auto [shape, list] : frames) {
        EXPECT_EQ(shape->geometry(), list->geometry()) << shape->name();
        EXPECT_EQ(shape->borderWidth(), 3);
        EXPECT_TRUE(shape->rectangle());
    }
    EXPECT_EQ(s.form.Picture1.picture(), Picture::DownArrow);
    // The six colours are text and background in turn for List2, List1 and List4: white on black
    // for each.
    EXPECT_EQ(s.form.startupColours, (ColourScheme{rgb(255, 255, 255), 0, rgb(255, 255, 255), 0, rgb(255, 255, 255), 0}));
}

// Frame2 is the welcome and lies over Frame1, the preferences; closing it must leave the
// preferences open.
TEST(StartUp, ClosingTheFirstRunWelcomeUncoversThePreferences)
{
    Scenario s;
    s.start();
    s.user.click(s.form.Command00);
    EXPECT_FALSE(s.form.Frame2.visible());
    EXPECT_TRUE(s.form.Frame1.visible());
    EXPECT_TRUE(s.form.Picture7.visible());
}

TEST(StartUp, SecondRunShowsNoSplashAndAppliesTheStoredColours)
{
    Scenario s;
    // Colours are stored as decimal numbers with red in the lowest byte: 255 is red, 65280 (255 *
    // 256) green and 16711680 (255 * 65536) blue. 16776960 is green and blue together, and 8421504
    // is 128 in each.
    s.writeFile("mubo.ini",
                SettingsFile().colours({"255", "65280", "16711680", "65535", "16776960", "8421504"}).bytes());
    s.start();
    EXPECT_FALSE(s.splash.shown());
    ASSERT_TRUE(s.form.loaded());
    EXPECT_EQ(s.form.List2.foreColour(), rgb(255, 0, 0));
    EXPECT_EQ(s.form.List2.backColour(), rgb(0, 255, 0));
    EXPECT_EQ(s.form.List1.foreColour(), rgb(0, 0, 255));
    EXPECT_EQ(s.form.List1.backColour(), rgb(255, 255, 0));
    EXPECT_EQ(s.form.List4.foreColour(), rgb(0, 255, 255));
    EXPECT_EQ(s.form.List4.backColour(), rgb(128, 128, 128));
    EXPECT_EQ(s.form.List6.backColour(), rgb(0, 0, 0)) << "the second final list keeps its colours";
    EXPECT_TRUE(s.form.Option4.value());
    for (MenuItem* m : s.form.menuBar()) EXPECT_TRUE(m->visible()) << m->name();
}

TEST(StartUp, TheExampleSettingsFileTicksItsChoices)
{
    Scenario s;
    // The external player counts as set only when its path is known, so path.kel is written along
    // with the setting.
    s.writeFile("path.kel", crlf({"\"/opt/amp/winamp.exe\""}));
    s.writeFile("mubo.kel", "");
    s.writeFile("mubo.ini", SettingsFile().externalPlayer().searchAtStart("C:E:").loginScreen().compactStart().bytes());
    s.start();
    EXPECT_TRUE(s.form.Check3.ticked());
    EXPECT_TRUE(s.form.winampSetting);
    EXPECT_TRUE(s.form.Option5.value());
    // Option4 and Option5 exclude each other: searching at start means the stored list isn't just
    // loaded.
    EXPECT_FALSE(s.form.Option4.value());
    EXPECT_TRUE(s.form.Check4.ticked());
    EXPECT_FALSE(s.form.Check4.visible());
    EXPECT_TRUE(s.form.Check5.ticked());
    EXPECT_EQ(s.form.caption(), Form1::kBanner);
}

TEST(StartUp, SongListIsOnlyLoadedWhenBothChoicesAreOffAndItIsMissingBothMessagesShow)
{
    Scenario s;
    // With neither choice on, start-up still tries to load the stored list. The missing file is
    // reported first, then the empty library that follows from it, and no empty mubo.kel is
    // created.
    s.writeFile("mubo.ini", SettingsFile().neitherSearchNorLoad().bytes());
    s.start();
    EXPECT_EQ(s.dialogs.texts(), (std::vector<std::string>{kNoSongList, kNoSongs}));
    EXPECT_FALSE(s.hasFile("mubo.kel"));
}

// Loading the stored list, or searching drives without songs, tells the user once.
TEST(StartUp, AnEmptyLibraryIsToldOnceWhetherLoadedOrSearched)
{
    for (bool search : {false, true}) {
        Scenario s;
        // The drive has a folder but no songs, so the search has something to walk through and
        // still finds nothing.
        s.drive().folder("Empty");
        s.writeFile("mubo.kel", "");
        const std::string drives = s.drives().front().letter() + ":";
        s.writeFile("mubo.ini",
                    (search ? SettingsFile().searchAtStart(drives) : SettingsFile().drives(drives)).bytes());
        s.start();
        EXPECT_EQ(s.dialogs.texts(), std::vector<std::string>{kNoSongs}) << (search ? "searched" : "loaded");
        EXPECT_EQ(s.form.List2.count(), 0);
    }
}

TEST(StartUp, TheTemporaryFileOfASaveACrashBrokeOffIsRemoved)
{
    Scenario s;
    s.writeFile("mubo.ini", SettingsFile().bytes());
    s.writeFile("mubo.kel", "");
    s.writeFile("mubo.kel.saving-00000000deadbeef", std::string(4096, 'x'));
    // This name has the same .saving- part but belongs to the user. It must survive, so the
    // clean-up can't go by that part alone.
    s.writeFile("my notes.saving-0123", "the user's");
    s.start();
    std::vector<std::string> left = folderContents(s.appPath(""));
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"mubo.ini", "mubo.kel", "my notes.saving-0123"}));
}

TEST(StartUp, RootFolderIsRefusedAndNothingIsReadOrWritten)
{
    Scenario s;
    TestDrive& d = s.drive(DriveType::Fixed);
    s.fs.current = d.root();
    // Settings lie ready in the root, so the unset Option4 at the end shows that start-up refused
    // before reading them.
    writeBytes(d.path("mubo.ini"), SettingsFile().bytes());
    s.start();
    ASSERT_EQ(s.dialogs.messages.size(), 1u);
    EXPECT_EQ(s.dialogs.messages[0],
              (Message{"Sorry, Mubo cannot be installed in the root folder! Please install Mubo in any sub-directory",
                       Buttons::Ok, "mubo"}));
    EXPECT_FALSE(s.form.loaded());
    EXPECT_FALSE(s.form.shown());
    EXPECT_TRUE(s.host.quitCalled);
    EXPECT_EQ(folderContents(d.root()), std::vector<std::string>{"mubo.ini"});
    EXPECT_FALSE(s.form.Option4.value()) << "the settings were not read";
}

TEST(StartUp, RootFolderOfTheFileSystemIsRefusedToo)
{
    Scenario s;
    s.fs.current = "/";
    s.start();
    EXPECT_EQ(s.dialogs.messages.size(), 1u);
    EXPECT_FALSE(s.form.loaded());
}

TEST(StartUp, PlayerPathMissingOpensThePreferencesAtTheEnd)
{
    Scenario s;
    s.writeFile("mubo.kel", "");
    s.writeFile("mubo.ini", SettingsFile().externalPlayer().bytes());
    // The choice of the external player stays ticked but doesn't take effect without path.kel.
    // Start-up opens the preferences, where the path can be given.
    s.start();
    EXPECT_TRUE(s.form.Check3.ticked());
    EXPECT_FALSE(s.form.winampSetting);
    EXPECT_FALSE(s.form.winampPathMissing);
    EXPECT_TRUE(s.form.winampCheck);
    EXPECT_TRUE(s.form.Frame1.visible());
}

// A damaged settings file: whatever cannot be read keeps the value the control had.
TEST(StartUp, DamagedSettingsFileKeepsTheControlsValuesForWhatCannotBeRead)
{
    struct Case {
        const char* name;
        std::string bytes;
        ColourScheme colours;
        // The expected state of Option4, which comes from field 2: a file that breaks off after
        // that field still sets it.
        bool loadOnly;
    } cases[] = {
        {"ends after field 2", crlf({"0", "#TRUE#"}), {16777215, 0, 16777215, 0, 16777215, 0}, true},
        {"ends inside field 4", "0\r\n#TRUE#\r\n#FALSE#\r\n\"/:/ho", {16777215, 0, 16777215, 0, 16777215, 0}, true},
        {"garbage colours",
         crlf({"0", "#TRUE#", "#FALSE#", "\"\"", "0", "zz", "red", "-5", "255", "99999999999", "1.5", "\"x\""}),
         {16777215, 0, 255, 0, 16777215, 0}, true},
        {"empty file", "", {16777215, 0, 16777215, 0, 16777215, 0}, false},
        {"binary junk", std::string("\x00\xff\"\r\n\x01,,,\n", 10), {16777215, 0, 16777215, 0, 16777215, 0}, false},
    };
    for (const Case& c : cases) {
        // The index is the distance from the start of the array, which works only because c is a
        // reference to the element and not a copy.
        SCOPED_TRACE(testing::Message() << "case " << &c - std::begin(cases));
        Scenario s;
        s.writeFile("mubo.kel", "");
        s.writeFile("mubo.ini", c.bytes);
        s.start();
        ASSERT_TRUE(s.form.loaded()) << c.name;
        EXPECT_EQ(s.form.colourScheme, c.colours) << c.name;
        EXPECT_EQ(s.form.List1.foreColour(), c.colours[2]) << c.name;
        EXPECT_EQ(s.form.Option4.value(), c.loadOnly) << c.name;
        EXPECT_FALSE(s.form.Check5.ticked()) << c.name;
        EXPECT_EQ(s.readFile("mubo.ini"), c.bytes) << c.name << ": start-up never writes the settings";
    }
}

TEST(StartUp, SettingsFileRemovedBetweenTheLookAndTheReadGivesTheDefaultSchemeInMemoryOnly)
{
    Scenario s;
    s.writeFile("mubo.kel", "");
    s.writeFile("mubo.ini",
                SettingsFile().colours({"255", "65280", "16711680", "65535", "16776960", "8421504"}).bytes());
    // The file passes the check for its existence and is gone when it is opened, as when another
    // program deletes it in between.
    s.fs.vanishBeforeRead.push_back(s.appPath("mubo.ini"));
    s.start();
    ASSERT_TRUE(s.form.loaded());
    EXPECT_FALSE(s.splash.shown()) << "the settings file was there when start-up looked";
    // 65535 is yellow, and 4194304 (64 * 65536) a dark blue. This scheme is only held in
    // colourScheme; the lists keep their white text.
    EXPECT_EQ(s.form.colourScheme, (ColourScheme{65535, 4194304, 65535, 4194304, 65535, 4194304}));
    EXPECT_EQ(s.form.List2.foreColour(), rgb(255, 255, 255)) << "nothing applied to the lists";
    EXPECT_EQ(s.dialogs.texts(), std::vector<std::string>{kNoSongs}) << "display still loads the song list";
    EXPECT_FALSE(s.hasFile("mubo.ini")) << "the scheme is not written";
}

TEST(Shutdown, ExitUnloadsTheWindowAndEndsTheProgramWithoutWriting)
{
    Scenario s;
    s.writeFile("mubo.kel", "");
    s.writeFile("mubo.ini", SettingsFile().bytes());
    s.start();
    s.user.click(s.form.Exit);
    EXPECT_FALSE(s.form.loaded());
    EXPECT_TRUE(s.host.quitCalled);
    // Compared byte for byte, so exit may not even rewrite the same settings in another form.
    EXPECT_EQ(s.readFile("mubo.ini"), SettingsFile().bytes());
}

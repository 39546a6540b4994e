/*
 * Checks the preferences panel through simulated user actions: when it opens, what it reads from
 * mubo.ini and path.kel, how its controls affect one another and what closing it leaves behind. A
 * scenario sets up drives and files, starts the program, clicks Preferences and inspects the form,
 * the scripted dialogs or the files. Several tests change the files between the start and that
 * click, because opening the panel reads them afresh. Command16 cancels the panel, and entries in
 * List4 or List6 bring up a question first, which needs a scripted Yes to get past.
 */
#include "tests/form/prefs_helpers.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace mubo;
using namespace mubo::test;
using namespace mubo::test::prefs;

namespace {

// Folds ASCII letters only, so the result does not depend on the locale. It works on its own copy,
// and the caller's string stays as it was.
std::string lower(std::string s)
{
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

std::string upper(std::string s)
{
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

} // namespace

// Entries in either List4 or List6 are enough to ask. The panel must open in all three cases, with
// or without the question.
TEST(PreferencesPanel, AsksToSaveFirstOnlyWhenAFinalListHasEntries)
{
    struct Case {
        const char* name;
        bool list4, list6;
        bool asked;
    } cases[] = {
        {"both final lists empty", false, false, false},
        {"List4 holds a song", true, false, true},
        {"List6 holds a song", false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << &c - std::begin(cases));
        Scenario s;
        s.drive(DriveType::Fixed);
        startWith(s);
        if (c.list4) s.form.List4.addItem("Intro");
        if (c.list6) s.form.List6.addItem("Intro");
        // Scripted for each case so that the question, if it comes, lets the panel open. With both
        // lists empty the answer is simply left over.
        s.dialogs.answers.push_back(Answer::Yes);
        s.dialogs.messages.clear();
        s.user.click(s.form.Preferences);
        const Message question{kSaveFirstQuestion, Buttons::YesNo, "mubo"};
        // Searches all messages since the clear, so another message shown on opening would not
        // upset the result.
        const bool asked = std::find(s.dialogs.messages.begin(), s.dialogs.messages.end(), question) !=
                           s.dialogs.messages.end();
        EXPECT_EQ(asked, c.asked) << c.name;
        EXPECT_TRUE(s.form.Frame1.visible()) << c.name;
    }
}

TEST(PreferencesPanel, AnyAnswerButYesLeavesTheWindowExactlyAsItWas)
{
    Scenario s;
    s.drive(DriveType::Fixed);
    startWith(s);
    s.form.List4.addItem("Intro");
    // A selection does not appear in lookOf, so it is set here and checked separately after the
    // refusal.
    s.form.List4.setSelected(0, true);
    s.user.click(s.form.Picture2); // the scratch buttons open
    const auto before = lookOf(s.form);

    s.user.click(s.form.Preferences); // no answer scripted: No

    EXPECT_EQ(shownCount(s, kSaveFirstQuestion), 1);
    EXPECT_EQ(lookOf(s.form), before);
    EXPECT_EQ(s.form.List4.count(), 1);
    EXPECT_TRUE(s.form.List4.selected(0));
    // An empty drive list shows that the refusal takes effect before the panel is filled.
    EXPECT_EQ(s.form.List5.count(), 0);
}

TEST(PreferencesPanel, OpeningCoversTheListsAndMenusWithThePanel)
{
    Scenario s;
    s.drive(DriveType::Fixed);
    startWith(s);
    s.user.click(s.form.Picture2); // group buttons showing stay showing
    // Leaves the button as if busy, so the test proves that opening resets both its caption and
    // its enabled state.
    s.form.Command5.setCaption("Please Wait");
    s.form.Command5.setEnabled(false);

    s.user.click(s.form.Preferences);

    Form1& f = s.form;
    EXPECT_TRUE(f.Frame1.visible());
    EXPECT_EQ(f.state(), WindowState::Maximized);
    EXPECT_EQ(f.Command5.caption(), "Accept");
    EXPECT_TRUE(f.Command5.enabled());
    // Picture4 to Picture7 and List6 are included, so whatever the lists area was showing before,
    // nothing of it may remain over the panel.
    for (Control* c : std::initializer_list<Control*>{&f.List1, &f.List2, &f.List4, &f.List6, &f.Shape1, &f.Shape2,
                                                      &f.Shape3, &f.Picture1, &f.Picture2, &f.Picture3, &f.Picture4,
                                                      &f.Picture5, &f.Picture6, &f.Picture7, &f.Function, &f.View,
                                                      &f.Settings, &f.help})
        EXPECT_FALSE(c->visible()) << c->name();
    EXPECT_TRUE(f.Command8.visible());
}

// The drive list must be rebuilt on each opening: appending would give six entries the second time
// instead of three. The network drive is left out, and the others keep the order in which they
// were added.
TEST(PreferencesPanel, OpeningTwiceWithACancelBetweenListsEachDriveOnce)
{
    Scenario s;
    const std::string fixed = s.drive(DriveType::Fixed).letter();
    s.drive(DriveType::Network);
    const std::string cd = s.drive(DriveType::CDRom).letter();
    const std::string usb = s.drive(DriveType::Removable).letter();
    startWith(s);

    s.user.click(s.form.Preferences);
    s.user.click(s.form.Command16);
    s.user.click(s.form.Preferences);

    ASSERT_EQ(s.form.List5.count(), 3);
    EXPECT_EQ(s.form.List5.text(0), fixed + ": Hard Drive");
    EXPECT_EQ(s.form.List5.text(1), cd + ": CDROM");
    EXPECT_EQ(s.form.List5.text(2), usb + ": REMOVABLE");
}

TEST(PreferencesPanel, StoredDrivesAreTickedWhateverTheirCase)
{
    Scenario s;
    const std::string a = s.drive(DriveType::Fixed).letter();
    const std::string b = s.drive(DriveType::Fixed).letter();
    s.drive(DriveType::Fixed);
    ASSERT_NE(lower(a), a); // the temporary paths hold capitals to fold
    // One drive is stored in lower case and the next in upper case, each followed by a colon, so a
    // comparison that respects case would miss at least the first. The third drive is not stored
    // and must stay unticked.
    startWith(s, SettingsFile().searchAtStart(lower(a) + ":" + upper(b) + ":"));

    s.user.click(s.form.Preferences);

    ASSERT_EQ(s.form.List5.count(), 3);
    EXPECT_TRUE(s.form.List5.ticked(0));
    EXPECT_TRUE(s.form.List5.ticked(1));
    EXPECT_FALSE(s.form.List5.ticked(2));
    EXPECT_TRUE(s.form.Option5.value());
}

TEST(PreferencesPanel, StoredChoicesTickTheirControls)
{
    Scenario s;
    TestDrive& d = s.drive(DriveType::Fixed);
    d.file("Players/Amp/WinAmp.EXE");
    startWith(s);
    // Both files are written after the start, so the ticks below can only come from what opening
    // the panel reads. The stored name differs in case from the file on the drive, and the folder
    // must be found all the same.
    s.writeFile("path.kel", quoted(d.path("Players/Amp/winamp.exe")) + "\r\n");
    s.writeFile("mubo.ini", SettingsFile().externalPlayer().loginScreen().compactStart().bytes());

    s.user.click(s.form.Preferences);

    Form1& f = s.form;
    EXPECT_TRUE(f.Check3.ticked());
    EXPECT_TRUE(f.Label1.visible());
    EXPECT_TRUE(f.Drive1.visible());
    EXPECT_TRUE(f.Dir1.visible());
    EXPECT_TRUE(f.winampCheck);
    EXPECT_EQ(f.Drive1.drive(), d.letter() + ":");
    EXPECT_EQ(f.Dir1.path(), d.path("Players/Amp")); // in its own case
    EXPECT_TRUE(f.Option4.value());
    EXPECT_TRUE(f.Check4.ticked());
    EXPECT_TRUE(f.Check5.ticked());
}

TEST(PreferencesPanel, AStoredFolderThatVanishedIsPassedOverSilently)
{
    Scenario s;
    TestDrive& d = s.drive(DriveType::Fixed);
    // The folder Gone is never created, so only the drive part of the stored path can be followed.
    s.writeFile("path.kel", quoted(d.path("Gone/winamp.exe")) + "\r\n");
    startWith(s, SettingsFile().externalPlayer());
    s.dialogs.messages.clear();

    s.user.click(s.form.Preferences);

    EXPECT_TRUE(s.form.Frame1.visible());
    EXPECT_EQ(s.form.Drive1.drive(), d.letter() + ":");
    EXPECT_EQ(s.form.Dir1.path(), d.root()); // the drive's root, from choosing the drive
    EXPECT_TRUE(s.dialogs.messages.empty());
}

// A field that is missing leaves its control alone, and one that cannot be understood ticks
// nothing. With "yes" in field 1, Check3 stays unticked, while the #TRUE# in field 2 is still read
// and chooses Option4.
TEST(PreferencesPanel, ASettingsFileEndingEarlyOrHoldingGarbageChangesOnlyWhatItHolds)
{
    struct Case {
        const char* name;
        std::string settings;
        bool winamp, noScan;
    } cases[] = {
        {"only field 1", "1\r\n", true, false},
        {"garbage in field 1, field 2 true", "yes\r\n#TRUE#\r\n", false, true},
        {"empty file", "", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << &c - std::begin(cases));
        Scenario s;
        s.drive(DriveType::Fixed);
        // The start runs on a complete file. The short one replaces it only afterwards, so the
        // test concerns the panel's reading and not the start's.
        startWith(s, SettingsFile().neitherSearchNorLoad());
        // None of the three files reaches the field behind this box, so it must still be ticked
        // after opening.
        s.form.Check5.setValue(1); // a state left from an earlier visit
        s.writeFile("mubo.ini", c.settings);

        s.user.click(s.form.Preferences);

        EXPECT_TRUE(s.form.Frame1.visible()) << c.name;
        EXPECT_EQ(s.form.Check3.ticked(), c.winamp) << c.name;
        EXPECT_EQ(s.form.Option4.value(), c.noScan) << c.name;
        EXPECT_TRUE(s.form.Check5.ticked()) << c.name;
        EXPECT_FALSE(s.form.List5.anyTicked()) << c.name;
    }
}

TEST(PreferencesPanel, WithoutASettingsFileNothingIsTickedAndControlsStayAsTheyWere)
{
    Scenario s;
    s.drive(DriveType::Fixed);
    startWith(s);
    // Set by hand so that there is a state to preserve: with no file to read, opening must not
    // reset this box.
    s.form.Check6.setValue(1);
    // Removed after the start, since a start without mubo.ini would open the panel by itself as a
    // first run.
    std::filesystem::remove(s.appPath("mubo.ini"));

    s.user.click(s.form.Preferences);

    EXPECT_EQ(s.form.List5.count(), 1);
    EXPECT_FALSE(s.form.List5.anyTicked());
    EXPECT_TRUE(s.form.Check6.ticked());
    EXPECT_TRUE(s.form.Option4.value());
}

// The ticks and the two options are tied both ways: a tick in List5 moves the choice from Option4
// to Option5, and going back to Option4 clears the ticks.
TEST(PreferencesPanel, TickingADriveChoosesScanAndChoosingNoScanUnticksAll)
{
    Scenario s;
    s.drive(DriveType::Fixed);
    s.drive(DriveType::Fixed);
    startWith(s);
    s.user.click(s.form.Preferences);
    ASSERT_TRUE(s.form.Option4.value());

    s.user.tick(s.form.List5, 1);
    EXPECT_TRUE(s.form.Option5.value());
    EXPECT_FALSE(s.form.Option4.value());

    // A second tick, so that choosing Option4 has to clear more than one entry.
    s.user.tick(s.form.List5, 0);
    s.user.click(s.form.Option4);
    EXPECT_TRUE(s.form.Option4.value());
    EXPECT_FALSE(s.form.List5.anyTicked());

    s.user.doubleClick(s.form.List5, 0); // a click on the text ticks nothing and chooses nothing
    EXPECT_TRUE(s.form.Option4.value());
}

TEST(PreferencesPanel, SpaceOnADriveTicksItAndChoosesScan)
{
    Scenario s;
    s.drive(DriveType::Fixed);
    startWith(s);
    s.user.click(s.form.Preferences);
    // Makes sure the choice starts on Option4, otherwise the change to Option5 below would prove
    // nothing.
    ASSERT_TRUE(s.form.Option4.value());
    s.user.click(s.form.List5, 0); // focuses the entry; a click on the text ticks nothing
    s.user.key(s.form.List5, key::Space, ' ');
    EXPECT_TRUE(s.form.List5.ticked(0));
    EXPECT_TRUE(s.form.Option5.value());
    EXPECT_FALSE(s.form.Option4.value());
}

// Folder lists hold rows read earlier, so they have to be read again when they come back into
// view. Dir1 is checked through the panel and Dir2 through the copy panel.
TEST(PreferencesPanel, AFolderMadeMeanwhileShowsWhenTheFolderListsAreShownAgain)
{
    Scenario s;
    s.drive(DriveType::Fixed);
    startWith(s);
    s.user.click(s.form.Preferences);
    s.user.click(s.form.Check3);
    const std::string folder = s.form.Dir1.path();
    ASSERT_FALSE(folder.empty());
    s.user.click(s.form.Command16);
    // Created while the panel is closed, so rows kept from the first visit cannot contain it.
    std::filesystem::create_directories(joinPath(folder, "Made Meanwhile"));

    s.user.click(s.form.Preferences);
    const auto& rows = s.form.Dir1.rows();
    EXPECT_NE(std::find(rows.begin(), rows.end(), joinPath(folder, "Made Meanwhile")), rows.end());

    // The path is set before the new folder exists, so only a fresh read when Frame4 appears can
    // bring in its row.
    ASSERT_TRUE(s.form.Dir2.setPath(folder));
    std::filesystem::create_directories(joinPath(folder, "For Copies"));
    s.form.Frame4.setVisible(true); // the copy panel opens
    const auto& copyRows = s.form.Dir2.rows();
    EXPECT_NE(std::find(copyRows.begin(), copyRows.end(), joinPath(folder, "For Copies")), copyRows.end());
}

// Check3 works as a switch: the first click shows the label and both folder controls and sets
// winampCheck, the second undoes all of it.
TEST(PreferencesPanel, UseWinampShowsWhereWinampIs)
{
    Scenario s;
    s.drive(DriveType::Fixed);
    startWith(s);
    s.user.click(s.form.Preferences);
    Form1& f = s.form;
    ASSERT_FALSE(f.Dir1.visible());

    s.user.click(f.Check3);
    EXPECT_TRUE(f.Label1.visible() && f.Drive1.visible() && f.Dir1.visible());
    EXPECT_TRUE(f.winampCheck);
    EXPECT_EQ(f.Dir1.path(), s.fs.current); // the folder lists start at the application folder
    EXPECT_EQ(f.Drive1.entries(), std::vector<std::string>{s.drives()[0].letter() + ":"});

    s.user.click(f.Check3);
    // Joined with "or", so a single control left showing is enough to fail.
    EXPECT_FALSE(f.Label1.visible() || f.Drive1.visible() || f.Dir1.visible());
    EXPECT_FALSE(f.winampCheck);
}

TEST(PreferencesPanel, ChoosingADriveShowsItsRootOrSaysItIsNotResponding)
{
    Scenario s;
    TestDrive& good = s.drive(DriveType::Fixed);
    TestDrive& gone = s.drive(DriveType::CDRom, false);
    good.folder("Music");
    startWith(s);
    s.user.click(s.form.Preferences);
    s.user.click(s.form.Check3);
    // The drive stays in the list while its root is gone from the disk, which makes choosing it
    // fail.
    std::filesystem::remove_all(gone.root());
    s.dialogs.messages.clear();

    s.form.Drive1.userChoose(good.letter() + ":");
    EXPECT_EQ(s.form.Dir1.path(), good.root());
    EXPECT_TRUE(s.dialogs.messages.empty());

    s.form.Drive1.userChoose(gone.letter() + ":");
    EXPECT_EQ(s.dialogs.messages,
              (std::vector<Message>{{"The drive selected isn't responding. Please try again", Buttons::Ok, "mubo"}}));
    // After the failure the folder list keeps the last root that worked, instead of going empty or
    // to the missing one.
    EXPECT_EQ(s.form.Dir1.path(), good.root());
}

TEST(PreferencesPanel, CancelClosesThePanelAndChangesNothing)
{
    Scenario s;
    s.drive(DriveType::Fixed);
    startWith(s);
    s.form.List1.addItem("Intro");
    s.form.List4.addItem("Intro");
    const std::string settings = s.readFile("mubo.ini");
    // List4 holds an entry, so without this Yes the question would be answered No and the panel
    // would not open.
    s.dialogs.answers.push_back(Answer::Yes);
    s.user.click(s.form.Preferences);
    // An unsaved change, which Cancel must keep out of mubo.ini.
    s.user.tick(s.form.List5, 0);

    s.user.click(s.form.Command16);

    Form1& f = s.form;
    EXPECT_FALSE(f.Frame1.visible());
    EXPECT_EQ(f.List1.count(), 1);
    EXPECT_EQ(f.List4.count(), 1);
    EXPECT_EQ(s.readFile("mubo.ini"), settings);
    // The flag must not stay set once the panel has closed.
    EXPECT_FALSE(f.prefsCancelled);
    for (Control* c : std::initializer_list<Control*>{&f.List1, &f.List2, &f.List4, &f.Shape1, &f.Shape2, &f.Shape3,
                                                      &f.Picture1, &f.Picture2, &f.Picture3, &f.Function, &f.View,
                                                      &f.Settings, &f.help})
        EXPECT_TRUE(c->visible()) << c->name();
    // Cancel does not simply show everything that opening hid: the group buttons and List6 were
    // hidden before the panel opened and must stay so.
    for (Control* c : std::initializer_list<Control*>{&f.Picture4, &f.Picture5, &f.Picture6, &f.Picture7, &f.List6})
        EXPECT_FALSE(c->visible()) << c->name();
    EXPECT_TRUE(f.List5.ticked(0)); // the panel's states live on
}

TEST(PreferencesPanel, AtTheFirstStartUseWinampListsTheDrivesToo)
{
    Scenario s;
    const std::string a = s.drive(DriveType::Fixed).letter();
    const std::string b = s.drive(DriveType::Network).letter();
    // With no settings file written, the start opens the panel by itself, so the drive and folder
    // lists have to be ready without a click on Preferences.
    s.start();
    ASSERT_TRUE(s.form.Frame1.visible());

    s.user.click(s.form.Check3);

    // Network drives are offered here, although List5 leaves them out.
    EXPECT_EQ(s.form.Drive1.entries(), (std::vector<std::string>{a + ":", b + ":"}));
    EXPECT_EQ(s.form.Dir1.path(), s.fs.current);
    EXPECT_TRUE(s.form.Dir1.visible());
}

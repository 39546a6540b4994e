// The files and lists as they read on Windows: drive letters, backslashes.

#ifdef _WIN32

#include "tests/form/library_fixture.h"

#include <gtest/gtest.h>

using namespace mubo;
using namespace mubo::test;

TEST(WindowsFormats, TheFirstSearchStoresLettersAndBackslashedPaths)
{
    Scenario s;
    // Letters follow the order of these calls: the first drive becomes C:, the second D:.
    TestDrive& c = s.drive(DriveType::Fixed);
    TestDrive& d = s.drive(DriveType::Removable);
    // Two hyphens give all three fields, one hyphen leaves the middle one out; the stored records
    // below show both cases.
    c.file("Music/Band - Live - Intro.mp3");
    d.file("Stick - Song.mp3");
    ASSERT_EQ(c.root().substr(0, 3), "C:\\"); // the temporary folders lie on C: as well

    s.start();
    s.user.click(s.form.Command00);
    EXPECT_EQ(entries(s.form.List5), (std::vector<std::string>{"C: Hard Drive", "D: REMOVABLE"}));
    s.user.tick(s.form.List5, 0);
    s.user.tick(s.form.List5, 1);
    s.user.click(s.form.Command5);

    EXPECT_EQ(s.readFile("mubo.ini"), SettingsFile().searchAtStart("C:D:").bytes());
    // Four quoted lines to a song: path, artist, middle part and title. The blanks around the
    // hyphens stay in the fields, as in " Live ", and a name without a middle part gets "Don't
    // know!" there.
    EXPECT_EQ(s.readFile("mubo.kel"),
              crlf({"\"" + c.root() + "\\Music\\Band - Live - Intro.mp3\"", "\"Band\"", "\" Live \"", "\" Intro.mp3\"",
                    "\"" + d.root() + "\\Stick - Song.mp3\"", "\"Stick\"", "\"Don't know!\"", "\" Song.mp3\""}));
}

TEST(WindowsFormats, ChoosingADriveShowsItsRootPathAndTheFoldersAboveIt)
{
    Scenario s;
    TestDrive& c = s.drive(DriveType::Fixed);
    c.folder("Players");
    s.startOnEmptyLibrary();
    s.user.click(s.form.Preferences);
    s.user.click(s.form.Check3);
    // Drops whatever was shown on the way here, so the last check sees only messages that the
    // choice of the drive brought up.
    s.dialogs.messages.clear();

    s.form.Drive1.userChoose("C:");

    EXPECT_EQ(s.form.Dir1.path(), c.root());
    const std::vector<std::string>& rows = s.form.Dir1.rows();
    ASSERT_GE(rows.size(), 2u);
    EXPECT_EQ(rows.front(), "C:\\");
    EXPECT_EQ(rows.back(), c.root() + "\\Players");
    EXPECT_TRUE(s.dialogs.messages.empty()); // no "not responding"
}

TEST(WindowsFormats, TheWinampFileNamesTheProgramWithABackslash)
{
    Scenario s;
    TestDrive& c = s.drive(DriveType::Fixed);
    c.file("Players/Amp/WINAMP.EXE");
    s.startOnEmptyLibrary();
    s.user.click(s.form.Preferences);
    s.user.click(s.form.Check3);
    s.form.Drive1.userChoose("C:");
    const std::vector<std::string>& rows = s.form.Dir1.rows();
    // The last row is the deepest folder shown: first Players, then Amp. The count is taken again
    // for the second step, because opening a folder changes the rows.
    s.form.Dir1.userDoubleClick(static_cast<int>(rows.size()) - 1);
    s.form.Dir1.userDoubleClick(static_cast<int>(s.form.Dir1.rows().size()) - 1);
    ASSERT_EQ(s.form.Dir1.path(), c.root() + "\\Players\\Amp");

    s.user.click(s.form.Command5);

    // The file on disk is WINAMP.EXE, yet the stored name is in small letters: the program adds a
    // name of its own to the chosen folder.
    EXPECT_EQ(s.readFile("path.kel"), "\"" + c.root() + "\\Players\\Amp\\winamp.exe\"\r\n");
}

#endif

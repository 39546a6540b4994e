/*
 * Checks the panel in which the user picks the drives to search. Clicking sodf hides the song
 * lists and fills List7 afresh from the drive table. Command18 closes the panel and leaves the
 * songs as they were, while Command17 searches the ticked drives and replaces the stored song
 * list, even when nothing was ticked. The choice is held in chosenDrives for that one search and
 * is gone afterwards. The tests share a fixture whose drives are of different types and whose
 * stored list names a song on none of them.
 */
#include "tests/form/library_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

using namespace mubo;
using namespace mubo::test;

namespace {

using Texts = std::vector<std::string>;

// Started on a stored song list, with drives of every type in the table.
struct Panel : Scenario {
    // These members are initialised from top to bottom, so the order of the declarations is the
    // order in which the drives are made. The tests that expect c before d before cd depend on it.
    TestDrive& c = drive(DriveType::Fixed);
    TestDrive& net = drive(DriveType::Network);
    TestDrive& d = drive(DriveType::Removable);
    TestDrive& cd = drive(DriveType::CDRom, false);
    TestDrive& ram = drive(DriveType::RamDisk);

    // The files, the song list and the settings have to be written before start(), which reads
    // them. The messages are cleared at the end, so a test sees just what its own clicks bring up.
    Panel()
    {
        c.file("c - song.mp3");
        d.file("d - song.mp3");
        net.file("net - song.mp3");
        writeFile("mubo.kel", songlist::encode({songlist::recordFor("/old/Old - Song.mp3")}));
        writeFile("mubo.ini", SettingsFile().bytes());
        start();
        dialogs.messages.clear();
    }
    // Gives the row whose text begins with the drive's letter and a colon, or -1 if the panel
    // doesn't list the drive, as for net and ram.
    int entryOf(const TestDrive& drive) const
    {
        for (int i = 0; i < form.List7.count(); ++i)
            if (form.List7.text(i).rfind(drive.letter() + ":", 0) == 0) return i;
        return -1;
    }
};

} // namespace

TEST(DrivePanel, OpensOverTheListsWithOneUntickedEntryPerChoosableDrive)
{
    Panel s;
    Form1& f = s.form;
    s.user.click(f.sodf);
    EXPECT_TRUE(f.Frame5.visible());
    for (Control* c : std::initializer_list<Control*>{&f.Picture1, &f.Picture2, &f.Picture3, &f.Picture4, &f.Picture5,
                                                      &f.Picture6, &f.Picture7, &f.List1, &f.List2, &f.List4, &f.List6,
                                                      &f.Shape1, &f.Shape2, &f.Shape3})
        EXPECT_FALSE(c->visible()) << c->name();
    // Three of the five drives appear: the network drive and the RAM disk are not offered, while
    // the CD drive is, though it isn't ready.
    const Texts expected{s.c.letter() + ": Hard Drive", s.d.letter() + ": REMOVABLE", s.cd.letter() + ": CDROM"};
    EXPECT_EQ(entries(f.List7), expected);
    EXPECT_FALSE(f.List7.anyTicked());

    s.user.tick(f.List7, 0);
    s.user.click(f.Command18);
    s.user.click(f.sodf);
    EXPECT_EQ(entries(f.List7), expected); // rebuilt, not added to
    EXPECT_FALSE(f.List7.anyTicked());
}

TEST(DrivePanel, CancelBringsBackTheListsWithTheFirstFinalListInView)
{
    Panel s;
    Form1& f = s.form;
    f.List6.addItem(" kept");
    // Puts List6 in view in place of List4 before the panel opens, to show that closing it doesn't
    // restore this state but returns to List4. The entries of List6 must survive all the same.
    f.List4.setVisible(false);
    f.List6.setVisible(true);
    s.user.tick(f.List2, 0);
    s.user.click(f.sodf);
    s.user.click(f.Command18);
    EXPECT_FALSE(f.Frame5.visible());
    for (Control* c : std::initializer_list<Control*>{&f.Picture1, &f.Picture2, &f.Picture3, &f.List1, &f.List2,
                                                      &f.List4, &f.Shape1, &f.Shape2, &f.Shape3})
        EXPECT_TRUE(c->visible()) << c->name();
    for (Control* c : std::initializer_list<Control*>{&f.Picture4, &f.Picture5, &f.Picture6, &f.Picture7, &f.List6})
        EXPECT_FALSE(c->visible()) << c->name();
    EXPECT_EQ(entries(f.List6), Texts{" kept"});
    EXPECT_EQ(entries(f.List1), Texts{" Song"});
    EXPECT_TRUE(f.List2.ticked(0));
    EXPECT_EQ(storedPaths(s), Texts{"/old/Old - Song.mp3"});
}

TEST(DrivePanel, OkayWithNothingTickedLeavesAnEmptySongList)
{
    Panel s;
    Form1& f = s.form;
    const std::string title = f.caption();
    s.user.click(f.sodf);
    s.user.click(f.Command17);
    EXPECT_FALSE(f.Frame5.visible());
    // The old record is gone: a search of no drives still writes its result, which is an empty
    // file.
    EXPECT_EQ(s.readFile("mubo.kel"), "");
    EXPECT_EQ(s.dialogs.texts(), Texts{kNoSongsMessage});
    EXPECT_EQ(f.List1.count() + f.List2.count() + f.List4.count(), 0);
    EXPECT_EQ(f.caption(), title);
    EXPECT_FALSE(f.chosenDrives);
}

TEST(DrivePanel, OkaySearchesTheTickedDrivesInDriveOrder)
{
    Panel s;
    Form1& f = s.form;
    s.user.click(f.sodf);
    // Ticked in the reverse of the drive order, so that the order of the result can't come from
    // the order of ticking.
    s.user.tick(f.List7, s.entryOf(s.d));
    s.user.tick(f.List7, s.entryOf(s.c));
    s.user.click(f.Command17);
    EXPECT_EQ(storedPaths(s), (Texts{s.c.path("c - song.mp3"), s.d.path("d - song.mp3")}));
    EXPECT_EQ(entries(f.List2), (Texts{"C", "D"}));
    EXPECT_TRUE(f.List1.visible() && f.List2.visible() && f.List4.visible());
    EXPECT_FALSE(f.chosenDrives);
    EXPECT_TRUE(s.dialogs.messages.empty());
    // The title is not set back: it shows the last folder searched.
    EXPECT_EQ(f.caption(), s.d.root());

    // The next search goes back to the preferred drives (none here).
    s.form.Option4.setValue(false);
    s.user.click(f.Scan);
    EXPECT_EQ(s.readFile("mubo.kel"), "");
}

TEST(DrivePanel, ATickedDriveThatIsNotReadyIsSkippedWithoutAMessage)
{
    Panel s;
    Form1& f = s.form;
    s.user.click(f.sodf);
    s.user.tick(f.List7, s.entryOf(s.cd));
    s.user.click(f.Command17);
    EXPECT_EQ(s.readFile("mubo.kel"), "");
    EXPECT_EQ(s.dialogs.texts(), Texts{kNoSongsMessage});
    EXPECT_EQ(f.List2.count(), 0);
}

#ifndef _WIN32
// A disk label may put a ":" into a mount point: the entry's letter is all of it.
TEST(DrivePanel, ADriveWhoseMountPointHoldsAColonIsSearched)
{
    Panel s;
    const std::string root = joinPath(s.root.path(), "Backup:2020");
    std::filesystem::create_directories(joinPath(root, "Music"));
    writeBytes(joinPath(root, "Music/Odd - Song.mp3"), "");
    // The drive joins the table after the start. It can still be listed, because the panel reads
    // the table when it is opened.
    s.fs.table.push_back(Drive{root, DriveType::Removable, true});
    Form1& f = s.form;
    s.user.click(f.sodf);
    const Texts listed = entries(f.List7);
    // The root itself holds a colon, so cutting the entry at its first one would leave a path
    // ending in "Backup", which is no drive here. The row is therefore looked up by its full text.
    const auto at = std::find(listed.begin(), listed.end(), root + ": REMOVABLE");
    ASSERT_NE(at, listed.end());
    s.user.tick(f.List7, static_cast<int>(at - listed.begin()));
    s.user.click(f.Command17);
    EXPECT_EQ(storedPaths(s), Texts{joinPath(root, "Music/Odd - Song.mp3")});
    EXPECT_EQ(entries(f.List2), Texts{"ODD"});
}
#endif

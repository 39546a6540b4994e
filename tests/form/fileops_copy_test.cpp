/*
 * Checks copying the selected songs to a folder through the copy panel of Form1, and the state the
 * panel leaves behind. Most tests use Copying, which creates songs, runs the search and ticks one
 * artist; they then select titles, open the panel, set the folder in Dir2 and click Command6.
 * Results are read from the destination folder, from the recorded messages and from the controls.
 * The selection, the path of Dir2 and the song list mubo.kel count as they stand at that click, so
 * a test can spoil one of them just before it.
 */
#include "tests/form/fileops_fixture.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/mount.h>
#endif

#include <filesystem>

using namespace mubo;
using namespace mubo::test;

namespace {

using Texts = std::vector<std::string>;

std::string present(const std::string& target)
{
    return "This file " + target + " is already present in the destination folder!";
}

// Two of the three songs belong to the ticked artist; the third must not turn up in a destination.
// Dest holds the folder Inner from the start, which is why namesIn reports it beside the copies.
struct Copying : FileopsScenario {
    Copying()
        : FileopsScenario{{"Band - One.mp3", "one"}, {"In/Band - Two.mp3", "two"}, {"Other - Else.mp3", "else"}}
    {
        music.folder("Dest/Inner");
        startSearching();
        tick("BAND");
    }
    // Opens the panel and makes the folder current, as a double-click in Dir2 does.
    void openPanelAt(const std::string& folder)
    {
        user.click(form.cop);
        form.Dir2.setPath(folder);
    }
    void copy() { user.click(form.Command6); }
    std::set<std::string> namesIn(const std::string& folder) const
    {
        std::set<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(folder)) names.insert(e.path().filename().string());
        return names;
    }
};

int rowOf(const FolderList& folders, const std::string& path)
{
    const auto& rows = folders.rows();
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i] == path) return static_cast<int>(i);
    ADD_FAILURE() << "no row " << path;
    return -1;
}

// The state the form must return to however the panel was closed. List4 is expected back and List6
// hidden, no matter which of the two was shown before, and the button must have lost its "Please
// Wait".
void expectListsBack(const Form1& f)
{
    for (const Control* c : std::initializer_list<const Control*>{&f.List1, &f.List2, &f.List4, &f.Picture1,
                                                                  &f.Picture2, &f.Picture3, &f.Picture7, &f.Shape1,
                                                                  &f.Shape2, &f.Shape3})
        EXPECT_TRUE(c->visible()) << c->name();
    for (const Control* c : std::initializer_list<const Control*>{&f.Frame4, &f.List6, &f.Picture4, &f.Picture5,
                                                                  &f.Picture6})
        EXPECT_FALSE(c->visible()) << c->name();
    EXPECT_EQ(f.Command6.caption(), "Start Copying");
    EXPECT_TRUE(f.Command6.enabled());
}

} // namespace

TEST(CopySongs, ThePanelReplacesTheListsAndStartsAtTheApplicationFolder)
{
    Copying s;
    s.choose(" One");
    s.user.click(s.form.cop);
    EXPECT_TRUE(s.form.Frame4.visible());
    for (const Control* c : std::initializer_list<const Control*>{
             &s.form.List1, &s.form.List2, &s.form.List4, &s.form.List6, &s.form.Shape1, &s.form.Shape2,
             &s.form.Shape3, &s.form.Picture1, &s.form.Picture2, &s.form.Picture3, &s.form.Picture4,
             &s.form.Picture5, &s.form.Picture6, &s.form.Picture7})
        EXPECT_FALSE(c->visible()) << c->name();
    EXPECT_EQ(s.form.Dir2.path(), s.form.appFolder);
    EXPECT_EQ(s.form.Drive2.entries(), Texts{s.music.letter() + ":"});
    EXPECT_TRUE(s.form.List1.selected(0)); // the selection decides what is copied
}

TEST(CopySongs, TheDestinationMovesOnlyOnADoubleClickAndStaysForTheNextVisit)
{
    Copying s;
    s.user.click(s.form.cop);
    // Choosing a drive moves the folder list to its root at once, whereas a folder row needs the
    // double-click: one click only marks it.
    s.form.Drive2.userChoose(s.music.letter() + ":");
    EXPECT_EQ(s.form.Dir2.path(), s.music.root());
    const int dest = rowOf(s.form.Dir2, s.song("Dest"));
    s.form.Dir2.userClick(dest);
    EXPECT_EQ(s.form.Dir2.path(), s.music.root());
    EXPECT_EQ(s.form.Dir2.markedRow(), dest);
    s.form.Dir2.userDoubleClick(dest);
    EXPECT_EQ(s.form.Dir2.path(), s.song("Dest"));
    s.user.click(s.form.Command7);
    s.user.click(s.form.cop);
    EXPECT_EQ(s.form.Dir2.path(), s.song("Dest"));
}

TEST(CopySongs, ADriveThatIsNotThereLeavesTheFolderListWhereItWas)
{
    Copying s;
    TestDrive& stick = s.drive(DriveType::Removable);
    s.user.click(s.form.cop);
    // Removed after it entered the drive table, as when a stick is pulled out while the program
    // runs. The choice is then dropped without a message.
    std::filesystem::remove_all(stick.root());
    s.form.Drive2.userChoose(stick.letter() + ":");
    EXPECT_EQ(s.form.Dir2.path(), s.form.appFolder);
    EXPECT_TRUE(s.dialogs.messages.empty());
}

TEST(CopySongs, StartCopyingCopiesTheSelectedSongsAndClosesThePanel)
{
    Copying s;
    s.choose(" One");
    s.choose(" Two");
    const std::string title = s.form.caption();
    std::vector<std::string> buttonCaptions, titles{title};
    s.form.Command6.setObserver([&](Change) { buttonCaptions.push_back(s.form.Command6.caption()); });
    // The observer may be called without a new title, so a title is kept only when it differs from
    // the last one. Two songs give four entries: the usual title, one path for each song, and the
    // usual title again.
    s.form.setObserver([&] {
        if (titles.empty() || titles.back() != s.form.caption()) titles.push_back(s.form.caption());
    });
    // Zeroed after the search, so that the count covers the copies alone.
    s.host.blockingRuns = 0;
    s.openPanelAt(s.song("Dest"));
    s.copy();
    EXPECT_EQ(s.namesIn(s.song("Dest")), (std::set<std::string>{"Band - One.mp3", "Band - Two.mp3", "Inner"}));
    EXPECT_EQ(s.bytesOf("Dest/Band - One.mp3"), "one");
    EXPECT_EQ(s.bytesOf("Dest/Band - Two.mp3"), "two");
    EXPECT_EQ(s.bytesOf("In/Band - Two.mp3"), "two");
    EXPECT_TRUE(s.dialogs.messages.empty());
    EXPECT_EQ(s.host.blockingRuns, 2); // each copy runs while the window repaints
    // The title names the file being copied, and is given back afterwards.
    EXPECT_EQ(titles, (Texts{title, s.song("Band - One.mp3"), s.song("In/Band - Two.mp3"), title}));
    EXPECT_EQ(buttonCaptions.front(), "Please Wait");
    expectListsBack(s.form);
}

TEST(CopySongs, NothingSelectedCopiesNothing)
{
    Copying s;
    s.openPanelAt(s.song("Dest"));
    s.copy();
    EXPECT_EQ(s.namesIn(s.song("Dest")), std::set<std::string>{"Inner"});
    EXPECT_TRUE(s.dialogs.messages.empty());
    expectListsBack(s.form);
}

TEST(CopySongs, ARootFolderOfTheDriveTableGetsOneSeparator)
{
    Copying s;
    // A drive whose path already ends in its separator, as "/" and "C:\" do.
    const std::string root = s.song("Dest") + kSeparator;
#ifdef _WIN32
    // On Windows the letter and the path of a drive are separate fields; elsewhere the path is
    // also the name, hence two ways to fill the table.
    const std::string letter = "X";
    s.fs.table.push_back(Drive{letter, DriveType::Removable, true, root});
#else
    const std::string letter = root;
    s.fs.table.push_back(Drive{root, DriveType::Removable, true});
#endif
    s.choose(" One");
    s.user.click(s.form.cop);
    s.form.Drive2.userChoose(letter + ":");
    ASSERT_EQ(s.form.Dir2.path(), root);
    s.copy();
    EXPECT_EQ(s.bytesOf("Dest/Band - One.mp3"), "one");
    s.user.click(s.form.cop);
    // The selection and the folder are both kept, so this copy meets the result of the first. The
    // message is the sharper check: a path with a doubled separator would still open the file but
    // would not match the expected text.
    s.copy();
    EXPECT_EQ(s.dialogs.texts(), Texts{present(root + "Band - One.mp3")});
}

TEST(CopySongs, CopyingTwiceNamesEveryFileOnceAndChangesNothing)
{
    Copying s;
    s.choose(" One");
    s.choose(" Two");
    s.openPanelAt(s.song("Dest"));
    s.copy();
    // The first copy is changed before the second run, since equal bytes could not tell a file
    // left alone from one written again.
    writeBytes(s.song("Dest/Band - One.mp3"), "the user's own");
    s.user.click(s.form.cop);
    s.copy();
    EXPECT_EQ(s.dialogs.messages, (std::vector<Message>{{present(s.song("Dest/Band - One.mp3")), Buttons::Ok, "mubo"},
                                                       {present(s.song("Dest/Band - Two.mp3")), Buttons::Ok, "mubo"}}));
    EXPECT_EQ(s.bytesOf("Dest/Band - One.mp3"), "the user's own");
    EXPECT_EQ(s.bytesOf("Dest/Band - Two.mp3"), "two");
    expectListsBack(s.form);
}

TEST(CopySongs, ASongThatCannotBeCopiedIsSkippedAndCounted)
{
    Copying s;
    s.choose(" One");
    s.choose(" Two");
    // Deleted after the search, so mubo.kel still names it. It comes before " Two", whose copy
    // therefore proves that a failure does not stop the rest.
    std::filesystem::remove(s.song("Band - One.mp3"));
    s.openPanelAt(s.song("Dest"));
    s.copy();
    EXPECT_EQ(s.namesIn(s.song("Dest")), (std::set<std::string>{"Band - Two.mp3", "Inner"}));
    EXPECT_EQ(s.dialogs.texts(), Texts{"1 file could not be copied to " + s.song("Dest") +
                                       ". The song file may be missing, or the destination full or not writable."});
    expectListsBack(s.form);
}

#ifndef _WIN32
// A small file system mounted as the destination fills up.
TEST(CopySongs, AFullDestinationKeepsNoPartOfACopy)
{
    // The 256 KiB song cannot fit on the 64 KiB mount and is tried first. Once the mount is full,
    // the five bytes of the second song fit only if the part written of the first has been
    // removed.
    FileopsScenario s{{"Band - Big.mp3", std::string(256 * 1024, 'x')}, {"In/Band - Small.mp3", "small"}};
    s.music.folder("Stick");
    if (::mount("mubo-test", s.song("Stick").c_str(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "this test needs the right to mount";
    s.startSearching();
    s.tick("BAND");
    s.choose(" Big");
    s.choose(" Small");
    s.user.click(s.form.cop);
    s.form.Dir2.setPath(s.song("Stick"));
    s.user.click(s.form.Command6);
    // The names are read before the unmount, after which the folder shows what lay beneath the
    // mount.
    std::set<std::string> left;
    for (const auto& e : std::filesystem::directory_iterator(s.song("Stick"))) left.insert(e.path().filename());
    ::umount(s.song("Stick").c_str());
    EXPECT_EQ(left, std::set<std::string>{"Band - Small.mp3"});
    EXPECT_EQ(s.dialogs.texts(), Texts{"1 file could not be copied to " + s.song("Stick") +
                                       ". The song file may be missing, or the destination full or not writable."});
}
#endif

TEST(CopySongs, AReadOnlyDestinationGetsNothing)
{
#ifdef _WIN32
    GTEST_SKIP() << "a folder's read-only attribute keeps no files out on Windows";
#endif
    Copying s;
    s.choose(" One");
    s.choose(" Two");
    // Read and execute permission let the folder be opened and listed, but no file can be created
    // in it.
    std::filesystem::permissions(s.song("Dest"), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    s.openPanelAt(s.song("Dest"));
    {
        FolderPermissionsHonoured permissions;
        if (!permissions.honoured()) GTEST_SKIP() << kPermissionsCannotHold;
        s.copy();
    }
    // Given back before the checks, because without write permission on Dest an ordinary user
    // could not remove anything from it later.
    std::filesystem::permissions(s.song("Dest"), std::filesystem::perms::owner_all);
    EXPECT_EQ(s.namesIn(s.song("Dest")), std::set<std::string>{"Inner"});
    EXPECT_EQ(s.dialogs.texts(), Texts{"2 files could not be copied to " + s.song("Dest") +
                                       ". The song file may be missing, or the destination full or not writable."});
}

TEST(CopySongs, AfterThePanelTheLargeFinalListIsShownEvenWhenTheOtherWas)
{
    Copying s;
    s.form.List4.setVisible(false);
    s.form.List6.setVisible(true);
    s.user.click(s.form.cop);
    s.user.click(s.form.Command7);
    expectListsBack(s.form);
}

TEST(CopySongs, AMissingSongListIsReportedAndThePanelCloses)
{
    Copying s;
    s.choose(" One");
    s.openPanelAt(s.song("Dest"));
    // Deleted with the panel already open: the copy needs the song list when the button is
    // clicked, not just when the panel opens.
    std::filesystem::remove(s.appPath("mubo.kel"));
    s.copy();
    EXPECT_EQ(s.dialogs.texts(), Texts{kMissingListMessage});
    EXPECT_EQ(s.namesIn(s.song("Dest")), std::set<std::string>{"Inner"});
    expectListsBack(s.form);
}

TEST(CopySongs, TwoEqualSelectedEntriesCopyEachFileOnceAndNameOnlyTheOneThatWasThere)
{
    FileopsScenario s{{"Band - Song.mp3", "root"}, {"In/Band - Song.mp3", "inner"}};
    s.music.folder("Dest");
    s.startSearching();
    s.tick("BAND");
    ASSERT_EQ(entries(s.form.List1), (Texts{" Song", " Song"}));
    // Both rows read alike and both files would have the same name in Dest, so just one can end up
    // there. The order of the search decides: the root folder's song is copied and the one from In
    // is reported.
    s.choose(" Song");
    s.choose(" Song");
    s.user.click(s.form.cop);
    s.form.Dir2.setPath(s.song("Dest"));
    s.user.click(s.form.Command6);
    // The second file of that name finds the first one's copy there; the second entry adds nothing.
    EXPECT_EQ(s.bytesOf("Dest/Band - Song.mp3"), "root");
    EXPECT_EQ(s.dialogs.texts(), Texts{present(s.song("Dest/Band - Song.mp3"))});
}

TEST(CopySongs, TheSongsOwnFolderOrAVanishedFolderChangesNothing)
{
    {
        SCOPED_TRACE("the song's own folder");
        Copying s;
        s.choose(" Two");
        // Source and target are one path here. The song is reported as present and keeps its
        // bytes, which a copy onto itself could have cut to nothing.
        s.openPanelAt(s.song("In"));
        s.copy();
        EXPECT_EQ(s.namesIn(s.song("In")), std::set<std::string>{"Band - Two.mp3"});
        EXPECT_EQ(s.bytesOf("In/Band - Two.mp3"), "two");
        EXPECT_EQ(s.dialogs.texts(), Texts{present(s.song("In/Band - Two.mp3"))});
    }
    {
        SCOPED_TRACE("a folder gone since it was chosen");
        Copying s;
        s.choose(" One");
        s.openPanelAt(s.song("Dest/Inner"));
        // Inner is empty, so a plain remove takes it. The copy must not create it again, hence the
        // empty set expected for Dest.
        std::filesystem::remove(s.song("Dest/Inner"));
        s.copy();
        EXPECT_EQ(s.namesIn(s.song("Dest")), std::set<std::string>{});
        EXPECT_EQ(s.dialogs.texts(), Texts{"1 file could not be copied to " + s.song("Dest/Inner") +
                                           ". The song file may be missing, or the destination full or not writable."});
        expectListsBack(s.form);
    }
}

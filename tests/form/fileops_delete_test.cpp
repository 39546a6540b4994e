/*
 * Checks Delete Selected and Delete All of the scratch list on real files. A test searches or
 * loads a stored list, usually ticks an artist, queues the dialog answers and clicks a button; it
 * then looks at which files are left and at the exact sequence of messages. The normal course is a
 * question that defaults to No, the deleting in list order up to the first failure, and a question
 * about a re-scan, which follows a failure too. Answers must be queued before the click, because
 * the whole course runs within it.
 */
#include "tests/form/fileops_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace mubo;
using namespace mubo::test;

namespace {

using Texts = std::vector<std::string>;

const std::string kAskSelected = "You are gonna have to say goodbye to the selected files! You sure ??";
const std::string kAskAll = "You are gonna have to say goodbye to all the files in this list! You sure ??";
// Differs from kFailedAll in the capital F alone, so the compared text also tells which command
// reported.
const std::string kFailedSelected = "The File(s) could not be deleted due to some mysterical problem!";
const std::string kFailedAll = "The file(s) could not be deleted due to some mysterical problem!";
const std::string kRescan = "The Files have been deleted! Do you want to re-scan your hard drive for Mp3s? ";
const std::string kNoScanNotice =
    "You have chosen not to scan any drive in 'Preferences'. Please choose to scan this drive in preferences to "
    "incorporate the changes";

// One of the two delete buttons with the texts it must show. The button is a pointer to member, so
// a fixed table can name a control of a form that each loop turn builds anew:
// s.form.*command.button.
struct DeleteCommand {
    const char* name;
    CommandButton Form1::*button;
    std::string question, failure;
};

// Must stay below the strings it copies: objects like these are initialised in the order of their
// definition within a file, and a string further down would not be constructed yet.
const DeleteCommand kCommands[] = {
    {"Delete Selected", &Form1::Command10, kAskSelected, kFailedSelected},
    {"Delete All", &Form1::Command15, kAskAll, kFailedAll},
};

// One artist with three songs, each one folder deeper than the last. The order One, Two, Three
// lets a test say which songs come before a failure and which after it.
struct Band : FileopsScenario {
    // Nested, so that the search meets them in this order.
    Band() : FileopsScenario{{"Band - One.mp3", "1"}, {"In/Band - Two.mp3", "2"}, {"In/Deep/Band - Three.mp3", "3"}}
    {
        startSearching();
        tick("BAND");
    }
    void chooseAll()
    {
        for (const char* e : {" One", " Two", " Three"}) choose(e);
    }
};

// Expected after a finished deleting, after a No to the question and after a missing song list
// alike.
void expectScratchButtonsClosed(const Form1& f)
{
    for (const Control* c : std::initializer_list<const Control*>{&f.Command8, &f.Command9, &f.Command1,
                                                                  &f.Command2, &f.Command10, &f.Command15,
                                                                  &f.Picture5})
        EXPECT_FALSE(c->visible()) << c->name();
    EXPECT_TRUE(f.Picture2.visible());
}

} // namespace

TEST(DeleteSongs, AReadOnlySongIsDeletedAndTheOthersStay)
{
    Band s;
    makeReadOnly(s.song("In/Band - Two.mp3"));
    const std::string songList = s.readFile("mubo.kel");
    s.choose(" Two");
    s.dialogs.answers = {Answer::Yes, Answer::No};
    s.clickScratchButton(s.form.Command10);
    EXPECT_FALSE(s.has("In/Band - Two.mp3"));
    EXPECT_TRUE(s.has("Band - One.mp3"));
    EXPECT_TRUE(s.has("In/Deep/Band - Three.mp3"));
    EXPECT_EQ(s.dialogs.messages, (std::vector<Message>{{kAskSelected, Buttons::YesNoDefaultNo, "mubo"},
                                                       {kRescan, Buttons::YesNo, "mubo"}}));
    EXPECT_EQ(entries(s.form.List3), Texts{" Two"});
    // No re-scan: the lists and the song list still show the deleted song.
    EXPECT_EQ(entries(s.form.List1), (Texts{" One", " Two", " Three"}));
    EXPECT_EQ(s.readFile("mubo.kel"), songList);
    expectScratchButtonsClosed(s.form);
}

TEST(DeleteSongs, DeleteAllDeletesEverySongOfTheList)
{
    Band s;
    s.dialogs.answers = {Answer::Yes, Answer::No};
    s.clickScratchButton(s.form.Command15);
    for (const char* f : {"Band - One.mp3", "In/Band - Two.mp3", "In/Deep/Band - Three.mp3"}) EXPECT_FALSE(s.has(f)) << f;
    EXPECT_EQ(s.dialogs.texts(), (Texts{kAskAll, kRescan}));
}

TEST(DeleteSongs, NoToTheQuestionLeavesEverything)
{
    for (const DeleteCommand& command : kCommands) {
        SCOPED_TRACE(command.name);
        Band s;
        // Without a selection Delete Selected would have nothing to delete, and the files would
        // stay whatever the answer.
        s.chooseAll();
        const std::string songList = s.readFile("mubo.kel");
        const Texts scratch = entries(s.form.List1);
        s.dialogs.answers = {Answer::No};
        s.clickScratchButton(s.form.*command.button);
        for (const char* f : {"Band - One.mp3", "In/Band - Two.mp3", "In/Deep/Band - Three.mp3"}) EXPECT_TRUE(s.has(f)) << f;
        // Enter keeps the files.
        EXPECT_EQ(s.dialogs.messages, (std::vector<Message>{{command.question, Buttons::YesNoDefaultNo, "mubo"}}));
        EXPECT_EQ(s.readFile("mubo.kel"), songList);
        EXPECT_EQ(entries(s.form.List1), scratch);
        EXPECT_EQ(entries(s.form.List2), Texts{"BAND"});
        expectScratchButtonsClosed(s.form);
    }
}

TEST(DeleteSongs, NothingToDeleteStillAsksTheRescanQuestion)
{
    {
        SCOPED_TRACE("Delete Selected with nothing selected");
        Band s;
        s.dialogs.answers = {Answer::Yes, Answer::No};
        s.clickScratchButton(s.form.Command10);
        EXPECT_EQ(s.dialogs.texts(), (Texts{kAskSelected, kRescan}));
        for (const char* f : {"Band - One.mp3", "In/Band - Two.mp3", "In/Deep/Band - Three.mp3"}) EXPECT_TRUE(s.has(f)) << f;
        EXPECT_EQ(s.form.List3.count(), 0);
    }
    {
        SCOPED_TRACE("Delete All on an empty list");
        // No artist is ticked, so the list is empty although the song is on the disk: Delete All
        // goes by the list, not by what the search found.
        FileopsScenario s{{"Band - One.mp3", "1"}};
        s.startSearching();
        s.dialogs.answers = {Answer::Yes, Answer::No};
        s.clickScratchButton(s.form.Command15);
        EXPECT_EQ(s.dialogs.texts(), (Texts{kAskAll, kRescan}));
        EXPECT_TRUE(s.has("Band - One.mp3"));
    }
}

TEST(DeleteSongs, TheFirstFileThatCannotBeDeletedEndsTheDeleting)
{
    for (const DeleteCommand& command : kCommands) {
        SCOPED_TRACE(command.name);
        Band s;
        s.chooseAll();
        // The middle song fails. One is already gone by then and does not come back; Three is not
        // marked undeletable, so its presence shows that the deleting ended at Two. The re-scan is
        // offered even so.
        s.fs.undeletable = {s.song("In/Band - Two.mp3")};
        s.dialogs.answers = {Answer::Yes, Answer::No};
        s.clickScratchButton(s.form.*command.button);
        ASSERT_EQ(entries(s.form.List1), (Texts{" One", " Two", " Three"}));
        EXPECT_FALSE(s.has("Band - One.mp3"));
        EXPECT_TRUE(s.has("In/Band - Two.mp3"));
        EXPECT_TRUE(s.has("In/Deep/Band - Three.mp3"));
        EXPECT_EQ(s.dialogs.texts(), (Texts{command.question, command.failure, kRescan}));
    }
}

TEST(DeleteSongs, AFileAlreadyGoneEndsTheDeletingBeforeTheLaterOnes)
{
    Band s;
    // The list still names the song, so the very first delete fails and the other two are not
    // tried. A file that is already gone counts as a failure, not as done.
    std::filesystem::remove(s.song("Band - One.mp3"));
    s.dialogs.answers = {Answer::Yes, Answer::No};
    s.clickScratchButton(s.form.Command15);
    EXPECT_TRUE(s.has("In/Band - Two.mp3"));
    EXPECT_TRUE(s.has("In/Deep/Band - Three.mp3"));
    EXPECT_EQ(s.dialogs.texts(), (Texts{kAskAll, kFailedAll, kRescan}));
}

TEST(DeleteSongs, AFolderWithoutWritePermissionStopsTheDeleting)
{
#ifdef _WIN32
    GTEST_SKIP() << "folder permissions are POSIX; a song in use stops the deleting on Windows instead";
#endif
    // On POSIX, deleting a file needs write permission on its folder, not on the file. Two lies in
    // Locked itself and fails; Three lies in Locked/Open, which stays writable, so it remains only
    // because the deleting stopped at Two.
    FileopsScenario s{{"Band - One.mp3", "1"}, {"Locked/Band - Two.mp3", "2"}, {"Locked/Open/Band - Three.mp3", "3"}};
    s.startSearching();
    s.tick("BAND");
    std::filesystem::permissions(s.song("Locked"), std::filesystem::perms::owner_read |
                                                       std::filesystem::perms::owner_exec);
    s.dialogs.answers = {Answer::Yes, Answer::No};
    {
        FolderPermissionsHonoured permissions;
        if (!permissions.honoured()) GTEST_SKIP() << kPermissionsCannotHold;
        s.clickScratchButton(s.form.Command15);
    }
    std::filesystem::permissions(s.song("Locked"), std::filesystem::perms::owner_all);
    EXPECT_FALSE(s.has("Band - One.mp3"));
    EXPECT_TRUE(s.has("Locked/Band - Two.mp3"));
    EXPECT_TRUE(s.has("Locked/Open/Band - Three.mp3"));
    EXPECT_EQ(s.dialogs.texts(), (Texts{kAskAll, kFailedAll, kRescan}));
}

TEST(DeleteSongs, OnlyTheTickedArtistsSongOfASharedTitleIsDeleted)
{
    FileopsScenario s{{"Band - Song.mp3", "b"}, {"Other - Song.mp3", "o"}};
    s.startSearching();
    s.tick("BAND");
    // The row shows the title alone, which both artists share; only the tick on BAND separates the
    // two files.
    s.choose(" Song");
    s.dialogs.answers = {Answer::Yes, Answer::No};
    s.clickScratchButton(s.form.Command10);
    EXPECT_FALSE(s.has("Band - Song.mp3"));
    EXPECT_TRUE(s.has("Other - Song.mp3"));
    EXPECT_EQ(s.dialogs.texts(), (Texts{kAskSelected, kRescan}));
}

// Two files of one artist and one title in two folders are two rows, each
// its own file: the question needs to name none of them.
TEST(DeleteSongs, RowsOfOneTitleInTwoFoldersAreEachTheirOwnFile)
{
    for (bool all : {false, true}) {
        SCOPED_TRACE(all ? "Delete All" : "Delete Selected");
        FileopsScenario s{{"A/Band - Song.mp3", "a"}, {"A/B/Band - Song.mp3", "b"}, {"Band - Solo.mp3", "s"}};
        s.startSearching();
        s.tick("BAND");
        ASSERT_EQ(entries(s.form.List1), (Texts{" Solo", " Song", " Song"})); // the root folder's files come first
        // The paths are taken from the rows rather than written out, so the test does not rely on
        // which of the two folders is searched first. The row is then clicked by number, because
        // the title fits rows 1 and 2 alike.
        const std::string kept(s.form.List1.itemData(1)), chosen(s.form.List1.itemData(2));
        s.user.click(s.form.List1, 2);
        s.dialogs.answers = {Answer::Yes, Answer::No};
        s.clickScratchButton(all ? s.form.Command15 : s.form.Command10);
        EXPECT_EQ(s.dialogs.texts(), (Texts{all ? kAskAll : kAskSelected, kRescan}));
        EXPECT_FALSE(fileExists(chosen));
        // With Delete Selected, all is false and only row 2 goes, so kept must still exist: true
        // equals !false. With Delete All it is gone as well: false equals !true.
        EXPECT_EQ(fileExists(kept), !all);
        EXPECT_EQ(s.has("Band - Solo.mp3"), !all);
    }
}

TEST(DeleteSongs, YesToTheRescanSearchesAgain)
{
    Band s;
    s.choose(" Two");
    // The second Yes starts a real search, so the stored list loses the path of " Two". The artist
    // comes back unticked, which leaves List1 empty.
    s.dialogs.answers = {Answer::Yes, Answer::Yes};
    s.user.click(s.form.ds); // the popup entry runs Delete Selected
    EXPECT_EQ(s.dialogs.texts(), (Texts{kAskSelected, kRescan}));
    EXPECT_EQ(storedPaths(s), (Texts{s.song("Band - One.mp3"), s.song("In/Deep/Band - Three.mp3")}));
    EXPECT_EQ(entries(s.form.List2), Texts{"BAND"});
    EXPECT_EQ(s.form.List1.count(), 0);
    EXPECT_EQ(s.form.caption(), Form1::kBanner);
}

TEST(DeleteSongs, YesToTheRescanWithDoNotScanShowsTheNoticeAndReloads)
{
    FileopsScenario s{{"Band - One.mp3", "1"}, {"In/Band - Two.mp3", "2"}};
    // Starts from a stored list instead of a search, with Option4 set, so a Yes to the re-scan has
    // no drive to search.
    s.startLoading({"Band - One.mp3", "In/Band - Two.mp3"});
    ASSERT_TRUE(s.form.Option4.value());
    const std::string songList = s.readFile("mubo.kel");
    s.tick("BAND");
    s.choose(" One");
    s.dialogs.answers = {Answer::Yes, Answer::Yes};
    s.clickScratchButton(s.form.Command10);
    EXPECT_FALSE(s.has("Band - One.mp3"));
    EXPECT_EQ(s.dialogs.messages, (std::vector<Message>{{kAskSelected, Buttons::YesNoDefaultNo, "mubo"},
                                                       {kRescan, Buttons::YesNo, "mubo"},
                                                       {kNoScanNotice, Buttons::Ok, "mubo"}}));
    // Not searched: the stored list is reloaded as it was.
    EXPECT_EQ(s.readFile("mubo.kel"), songList);
    EXPECT_EQ(entries(s.form.List2), Texts{"BAND"});
    EXPECT_FALSE(s.form.List2.ticked(0));
    EXPECT_EQ(s.form.List1.count(), 0);
}

TEST(DeleteSongs, AMissingSongListIsReportedAndNothingIsDeleted)
{
    for (const DeleteCommand& command : kCommands) {
        SCOPED_TRACE(command.name);
        Band s;
        s.chooseAll();
        std::filesystem::remove(s.appPath("mubo.kel"));
        // Neither answer is used, since the missing list is reported before the question. Were the
        // question asked, the Yes would let the deleting go ahead and the checks would fail.
        s.dialogs.answers = {Answer::Yes, Answer::Yes};
        s.clickScratchButton(s.form.*command.button);
        EXPECT_EQ(s.dialogs.texts(), Texts{kMissingListMessage});
        for (const char* f : {"Band - One.mp3", "In/Band - Two.mp3", "In/Deep/Band - Three.mp3"}) EXPECT_TRUE(s.has(f)) << f;
        expectScratchButtonsClosed(s.form);
    }
}

TEST(DeleteSongs, CapitalDInTheScratchListDeletesTheSelectedSongsAndSmallDDoesNothing)
{
    Band s;
    s.choose(" Two");
    // The second argument is the same in both calls, so the character in the third alone decides.
    // The small letter must not even bring up the question.
    s.user.key(s.form.List1, 'D', 'd');
    EXPECT_TRUE(s.dialogs.messages.empty());
    EXPECT_TRUE(s.has("In/Band - Two.mp3"));

    s.dialogs.answers = {Answer::Yes, Answer::No};
    s.user.key(s.form.List1, 'D', 'D');
    EXPECT_FALSE(s.has("In/Band - Two.mp3"));
    EXPECT_TRUE(s.has("Band - One.mp3"));
    EXPECT_EQ(s.dialogs.texts(), (Texts{kAskSelected, kRescan}));
    expectScratchButtonsClosed(s.form);
}

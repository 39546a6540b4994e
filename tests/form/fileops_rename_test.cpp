/*
 * Drives the rename command of the scratch list from the click to the result on disk, and checks
 * the files, the list rows and the exact dialog texts. Renaming starts the form with a search,
 * ticks the song's artist, chooses its entry and keeps the bytes of the song list; renameTo then
 * queues the dialog answers before it clicks. Tests that need other files, a loaded list or a
 * second answer set up a FileopsScenario or the queues themselves. The expected order is the
 * checks on the name, a copy, the deletion of the old file, then the question about the re-scan.
 */
#include "tests/form/fileops_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace mubo;
using namespace mubo::test;

namespace {

using Texts = std::vector<std::string>;

// Compared whole, so the space before the line break and the break itself belong to the expected
// text.
const std::string kPrompt = "Please enter the new name for this file (without the extension) \r\n"
                            "EXISTING FILES WILL BE OVERWRITTEN SO DON'T BLAME ME LATER!";
const std::string kRescan = "Would you like to Re-scan your hard drive to incorporate the changes (RECOMMENDED)?";
// Follows a Yes to kRescan when the scenario was started with startLoading, whose settings choose
// no drive.
const std::string kNoScanNotice =
    "You have chosen not to scan any drive in 'Preferences'. Please choose to scan this drive in preferences to "
    "incorporate the changes";

// The set-up steps depend on one another: the search writes the song list and fills the artists,
// the tick brings the artist's titles into List1, and choose needs such a row to click. The second
// file belongs to another artist, so its title stays out of List1 while its name in the folder
// shows whether a rename touched a neighbour.
struct Renaming : FileopsScenario {
    explicit Renaming(const std::string& file = "Music/Singer - Song One.mp3")
        : FileopsScenario{{file, "the song's bytes"}, {"Music/Other - Else.mp3", "else"}}, file_(file)
    {
        startSearching();
        // List2 shows artists as keys, "SINGER" for "Singer", so the artist's name as the file
        // spells it would not be found.
        tick(songlist::artistKey(songlist::recordFor(song(file)).artist));
        choose(displayText());
        // Read after the search has written the file, so that later comparisons show what the
        // rename alone did to it.
        songList = readFile("mubo.kel");
    }
    // The row's text as List1 shows it: "Singer - Song One.mp3" gives " Song One", with the space
    // after the hyphen kept.
    std::string displayText() const
    {
        return std::string(songlist::displayText(songlist::recordFor(song(file_)).title));
    }
    // An answer of nullopt stands for Cancel in the input box. Both queues are replaced, not
    // extended, and the re-scan answer simply stays unused when the rename stops early. With one
    // answer queued, this does not serve a case that also asks about replacing a file.
    void renameTo(std::optional<std::string> answer, Answer rescan = Answer::No)
    {
        dialogs.inputs = {std::move(answer)};
        dialogs.answers = {rescan};
        user.click(form.rename);
    }
    // Only the song's folder, as it was, and nothing else said.
    void expectUnchanged() const
    {
        EXPECT_EQ(bytesOf(file_), "the song's bytes");
        // The whole folder is compared, so a stray copy under the refused name fails the test as
        // well as a lost song.
        EXPECT_EQ(namesIn("Music"), (std::set<std::string>{fileNameOf(file_), "Other - Else.mp3"}));
        EXPECT_EQ(entries(form.List1), Texts{displayText()});
        EXPECT_EQ(readFile("mubo.kel"), songList);
    }
    // Where a new name lands: the song's folder as its short path spells it.
    std::string renamedPath(const std::string& name)
    {
        const std::string shortPath = fs.shortPath(song(file_));
        // Keeps the last separator and puts the name behind it. Without a separator, npos + 1
        // wraps to 0 and the name stands alone.
        return shortPath.substr(0, shortPath.find_last_of(kSeparators) + 1) + name;
    }
    // Lists one level, folders included, without going into them. The set makes the comparison
    // independent of the order in which the directory is read.
    std::set<std::string> namesIn(const std::string& folder) const
    {
        std::set<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(song(folder))) names.insert(e.path().filename().string());
        return names;
    }

    std::string songList;

private:
    std::string file_;
};

} // namespace

TEST(RenameSong, TheNewNameStandsInTheSameFolderWithTheOldBytes)
{
    Renaming s;
    s.renameTo("Singer - Song Two");
    EXPECT_EQ(s.dialogs.inputRequests, (std::vector<InputRequest>{{kPrompt, "Rename", "Singer- Song One"}}));
    EXPECT_FALSE(s.has("Music/Singer - Song One.mp3"));
    EXPECT_EQ(s.bytesOf("Music/Singer - Song Two.mp3"), "the song's bytes");
    EXPECT_EQ(s.namesIn("Music"), (std::set<std::string>{"Singer - Song Two.mp3", "Other - Else.mp3"}));
    EXPECT_EQ(s.dialogs.messages, (std::vector<Message>{{kRescan, Buttons::YesNo, "mubo"}}));
    // No re-scan: the old title has left the scratch list; the song list still names the old file.
    EXPECT_EQ(s.form.List1.count(), 0);
    EXPECT_EQ(s.readFile("mubo.kel"), s.songList);
}

TEST(RenameSong, TheDefaultTextJoinsTheArtistFieldAndTheEntryAsTheyStand)
{
    Renaming s{"Music/Band - Live - Intro.MP3"};
    s.renameTo(std::nullopt);
    // The default text is the artist, a bare hyphen and the row's text: "Band" + "-" + " Intro".
    // The middle part " Live " is left out, so accepting the text as offered would drop it from
    // the file name.
    EXPECT_EQ(s.dialogs.inputRequests.at(0).defaultText, "Band- Intro");
}

// The new name gets a small ".mp3" whatever the old extension looked like, so typing the old name
// without its extension is still a rename here, and one file must remain.
TEST(RenameSong, ACapitalExtensionBecomesSmall)
{
    Renaming s{"Music/Band - Intro.MP3"};
    s.renameTo("Band - Intro");
    EXPECT_EQ(s.namesIn("Music"), (std::set<std::string>{"Band - Intro.mp3", "Other - Else.mp3"}));
    EXPECT_EQ(s.bytesOf("Music/Band - Intro.mp3"), "the song's bytes");
}

// Two is the highest number of hyphens accepted, and the one inside "Jay-Z" counts: the name
// splits into "Jay", "Z " and " Song". One more hyphen is refused, as "Jay-Z - Live - Song" shows
// in the table of refused names.
TEST(RenameSong, TwoHyphensStillSplitIntoArtistMiddlePartAndTitle)
{
    Renaming s;
    s.renameTo("Jay-Z - Song");
    EXPECT_EQ(s.bytesOf("Music/Jay-Z - Song.mp3"), "the song's bytes");
    EXPECT_EQ(s.dialogs.texts(), Texts{kRescan});
}

TEST(RenameSong, CancelAndAnEmptyAnswerChangeNothing)
{
    for (const std::optional<std::string>& answer : {std::optional<std::string>{}, std::optional<std::string>{""}}) {
        Renaming s;
        s.renameTo(answer);
        s.expectUnchanged();
        // Not even the re-scan question may appear, since there is no change to search for.
        EXPECT_TRUE(s.dialogs.messages.empty());
    }
}

TEST(RenameSong, ANameThatIsNoFileNameIsRefused)
{
    // The search would find no title in such a name, and the song would drop out of every list.
    const std::string kMoreThanTwoHyphens =
        "With more than two hyphens in it, the name cannot be split into artist, middle part and title: the song "
        "would drop out of every list after the next search. The file keeps its old name.";
#ifdef _WIN32
    // Windows forbids more characters than other systems, so both the cases and the messages
    // depend on the platform.
    const std::string kNoSeparators =
        "A file name cannot hold \\ / : * ? \" < > | or a control character: the file keeps its old name.";
#endif
    // The name with a NUL is built with its length of 3, as a plain literal would end at "a".
    // "CON" and "com1" show that device names are recognised in either case and quoted as typed.
    const struct {
        std::string name, message;
    } cases[] = {
#ifdef _WIN32
        {"a/b", kNoSeparators},
        {"..\\Singer - Song One", kNoSeparators},
        {"../Singer - Song One", kNoSeparators},
        {std::string("a\0b", 3), kNoSeparators},
        {"a:b", kNoSeparators},
        {"C:Singer", kNoSeparators},
        {"what?", kNoSeparators},
        {"tab\there", kNoSeparators},
        {"CON", "\"CON\" names a device, not a file: the file keeps its old name."},
        {"com1", "\"com1\" names a device, not a file: the file keeps its old name."},
#else
        {"a/b", "A file name cannot hold \"/\" or a NUL character: the file keeps its old name."},
        {"../Singer - Song One", "A file name cannot hold \"/\" or a NUL character: the file keeps its old name."},
        {std::string("a\0b", 3), "A file name cannot hold \"/\" or a NUL character: the file keeps its old name."},
#endif
        {"   ", "A file name needs more than spaces: the file keeps its old name."},
        {"Singer - Live - Song - Take 2", kMoreThanTwoHyphens},
        {"Jay-Z - Live - Song", kMoreThanTwoHyphens},
        {"..", "\"..\" names a folder, not a file: the file keeps its old name."},
        {".", "\".\" names a folder, not a file: the file keeps its old name."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh scenario for each name, so that a name wrongly accepted cannot spoil the cases
        // after it.
        Renaming s;
        s.renameTo(c.name);
        s.expectUnchanged();
        EXPECT_EQ(s.dialogs.texts(), Texts{c.message});
    }
}

TEST(RenameSong, TheFilesOwnNameChangesNothing)
{
    {
        SCOPED_TRACE("the same name");
        Renaming s;
        s.renameTo("Singer - Song One");
        s.expectUnchanged();
        EXPECT_EQ(s.dialogs.texts(), Texts{"The new name is the name the file already has: " +
                                           s.song("Music/Singer - Song One.mp3") + " stays as it is."});
    }
    {
        SCOPED_TRACE("another name of the same file");
        Renaming s;
        // Two names of one file: comparing the paths as text would take them for different files,
        // and the rename would go on to replace the song with itself and delete a name. The
        // expected message is therefore the one for an unchanged name, without a question about
        // replacing. expectUnchanged does not fit here, as Alias.mp3 is an extra name in the
        // folder.
        std::filesystem::create_hard_link(s.song("Music/Singer - Song One.mp3"), s.song("Music/Alias.mp3"));
        s.renameTo("Alias");
        EXPECT_EQ(s.bytesOf("Music/Singer - Song One.mp3"), "the song's bytes");
        EXPECT_EQ(s.bytesOf("Music/Alias.mp3"), "the song's bytes");
        EXPECT_EQ(s.dialogs.texts(), Texts{"The new name is the name the file already has: " +
                                           s.song("Music/Singer - Song One.mp3") + " stays as it is."});
    }
}

TEST(RenameSong, AFailedCopyKeepsTheOldFileAndSaysSo)
{
    Renaming s;
    // The file inside makes "Taken.mp3" a folder, so the copy cannot create a file of that name.
    // The old file survives because it is deleted only after a successful copy.
    s.music.file("Music/Taken.mp3/inside", "a folder of that name");
    s.renameTo("Taken");
    EXPECT_EQ(s.bytesOf("Music/Singer - Song One.mp3"), "the song's bytes");
    EXPECT_EQ(s.bytesOf("Music/Taken.mp3/inside"), "a folder of that name");
    EXPECT_EQ(s.namesIn("Music"), (std::set<std::string>{"Singer - Song One.mp3", "Other - Else.mp3", "Taken.mp3"}));
    EXPECT_EQ(entries(s.form.List1), Texts{" Song One"});
    // A single message: after a failed copy neither the replace question nor the re-scan question
    // is asked.
    EXPECT_EQ(s.dialogs.texts(), Texts{"The file could not be given the new name " + s.renamedPath("Taken.mp3") +
                                       ". It keeps its old name " + s.song("Music/Singer - Song One.mp3") + "."});
}

TEST(RenameSong, AnOldFileThatCannotBeDeletedIsNamedWithTheNewOne)
{
    Renaming s;
    // Makes the deletion fail after the copy has succeeded, which leaves the same bytes under both
    // names.
    s.fs.undeletable = {s.song("Music/Singer - Song One.mp3")};
    s.renameTo("Singer - Song Two");
    EXPECT_EQ(s.bytesOf("Music/Singer - Song One.mp3"), "the song's bytes");
    EXPECT_EQ(s.bytesOf("Music/Singer - Song Two.mp3"), "the song's bytes");
    EXPECT_EQ(s.dialogs.texts(), (Texts{"The file was copied to " + s.renamedPath("Singer - Song Two.mp3") +
                                            ", but the old file " + s.song("Music/Singer - Song One.mp3") +
                                            " could not be deleted. Both files are on the disk now.",
                                        kRescan}));
    // The row goes although the old file is still there: the new file exists, so this counts as a
    // rename, and the re-scan is offered too.
    EXPECT_EQ(s.form.List1.count(), 0);
}

// Two takes of one song in one folder: the name offered for the second is
// often the first one's, and a hurried OK must not lose that take.
TEST(RenameSong, AnotherFileOfTheNewNameIsReplacedOnlyAfterYes)
{
    for (const Answer answer : {Answer::No, Answer::Yes}) {
        SCOPED_TRACE(answer == Answer::Yes ? "Yes" : "No");
        Renaming s;
        s.music.file("Music/Singer - Song Two.mp3", "an older take");
        // Spelt while the old file is there: its short path gives the folder.
        const Message question{"There is a file named " + s.renamedPath("Singer - Song Two.mp3") +
                                   " already. Do you want to replace it with " +
                                   s.song("Music/Singer - Song One.mp3") + "? The file that is there now would be lost.",
                               Buttons::YesNoDefaultNo, "mubo"};
        s.dialogs.inputs = {"Singer - Song Two"};
        // The first answer is for the replace question, the second for the re-scan. After No the
        // command ends and the second is not used.
        s.dialogs.answers = {answer, Answer::No};
        s.user.click(s.form.rename);
        if (answer == Answer::No) {
            EXPECT_EQ(s.dialogs.messages, std::vector<Message>{question});
            EXPECT_EQ(s.bytesOf("Music/Singer - Song One.mp3"), "the song's bytes");
            EXPECT_EQ(s.bytesOf("Music/Singer - Song Two.mp3"), "an older take");
            EXPECT_EQ(entries(s.form.List1), Texts{" Song One"});
        } else {
            EXPECT_EQ(s.dialogs.messages, (std::vector<Message>{question, {kRescan, Buttons::YesNo, "mubo"}}));
            EXPECT_EQ(s.bytesOf("Music/Singer - Song Two.mp3"), "the song's bytes");
            EXPECT_FALSE(s.has("Music/Singer - Song One.mp3"));
        }
    }
}

TEST(RenameSong, AMissingSongFileIsReported)
{
    Renaming s;
    // Removed after the search, so the row and the song list still name a file that is gone.
    std::filesystem::remove(s.song("Music/Singer - Song One.mp3"));
    s.renameTo("Singer - Song Two");
    EXPECT_EQ(s.dialogs.texts(), Texts{"The song file " + s.song("Music/Singer - Song One.mp3") +
                                       " is not there any more, so it cannot be renamed."});
    EXPECT_FALSE(s.has("Music/Singer - Song Two.mp3"));
    // The row stays, unlike after a rename that made a new file.
    EXPECT_EQ(entries(s.form.List1), Texts{" Song One"});
}

// The renamed song's rows leave the scratch list; another file of the same
// title stays, and so does every row of the final list.
TEST(RenameSong, TheSongsRowsLeaveTheScratchListAndTheFinalListKeepsItsOwn)
{
    FileopsScenario s{{"Band - Song.mp3", "root"}, {"In/Band - Song.mp3", "inner"}, {"Band - Keep.mp3", "k"}};
    s.startSearching();
    s.tick("BAND");
    ASSERT_EQ(entries(s.form.List1), (Texts{" Keep", " Song", " Song"}));
    // Puts both songs of the same title into the final list, where their rows must outlast the
    // rename.
    s.user.doubleClick(s.form.List1, 1);
    s.user.doubleClick(s.form.List1, 2);
    s.form.List4.addItem(" Song"); // without a song of its own
    s.user.click(s.form.List1, 1);
    s.dialogs.inputs = {"Band - Renamed"};
    s.user.click(s.form.rename);
    EXPECT_EQ(entries(s.form.List1), (Texts{" Keep", " Song"}));
    // Row 1 was the root song and row 2 the inner one. Removing by path takes row 1 alone and the
    // inner song moves up; removing by title would have taken both.
    EXPECT_EQ(s.form.List1.itemData(1), s.song("In/Band - Song.mp3"));
    EXPECT_EQ(entries(s.form.List4), (Texts{" Song", " Song", " Song"}));
    EXPECT_EQ(s.bytesOf("Band - Renamed.mp3"), "root");
    EXPECT_EQ(s.bytesOf("In/Band - Song.mp3"), "inner");
}

TEST(RenameSong, YesToTheRescanSearchesAgainForTheNewName)
{
    Renaming s;
    s.renameTo("Singer - Song Two", Answer::Yes);
    EXPECT_EQ(s.dialogs.texts(), Texts{kRescan});
    // Still two songs: the new name took the place of the old one in the rewritten song list.
    EXPECT_EQ(storedPaths(s).size(), 2u);
    for (const std::string& path : storedPaths(s)) EXPECT_NE(path, s.song("Music/Singer - Song One.mp3"));
    EXPECT_EQ(entries(s.form.List2), (Texts{"OTHER", "SINGER"}));
    EXPECT_EQ(s.form.caption(), Form1::kBanner);
}

TEST(RenameSong, YesToTheRescanWithDoNotScanShowsTheNoticeAndKeepsTheSongList)
{
    FileopsScenario s{{"Band - Intro.mp3", "intro"}};
    s.startLoading({"Band - Intro.mp3"});
    const std::string songList = s.readFile("mubo.kel");
    s.tick("BAND");
    s.choose(" Intro");
    s.dialogs.inputs = {"Band - Outro"};
    s.dialogs.answers = {Answer::Yes};
    s.user.click(s.form.rename);
    EXPECT_EQ(s.bytesOf("Band - Outro.mp3"), "intro");
    EXPECT_EQ(s.dialogs.texts(), (Texts{kRescan, kNoScanNotice}));
    EXPECT_EQ(s.readFile("mubo.kel"), songList);
    EXPECT_EQ(entries(s.form.List2), Texts{"BAND"});
    // The tick set before the rename is gone, which shows that the artists were filled again
    // although no drive was searched.
    EXPECT_FALSE(s.form.List2.ticked(0));
}

TEST(RenameSong, NoFocusedEntryOrNoSongListAsksNothing)
{
    {
        SCOPED_TRACE("no focused entry");
        FileopsScenario s{{"Band - Intro.mp3", "intro"}};
        s.startSearching();
        s.tick("BAND");
        s.user.click(s.form.rename);
        EXPECT_TRUE(s.dialogs.inputRequests.empty());
        EXPECT_TRUE(s.dialogs.messages.empty());
    }
    {
        SCOPED_TRACE("no song list");
        Renaming s;
        // Removed after the set-up has read it. The command must notice this before it asks for a
        // name.
        std::filesystem::remove(s.appPath("mubo.kel"));
        s.renameTo("Singer - Song Two");
        EXPECT_TRUE(s.dialogs.inputRequests.empty());
        EXPECT_EQ(s.dialogs.texts(), Texts{kMissingListMessage});
        EXPECT_TRUE(s.has("Music/Singer - Song One.mp3"));
    }
}

// The song list keeps its fields in double quotes, one to a line, so such a character in a path
// would break the record. The queued Yes would start a re-scan if the name were accepted, and the
// changed list would show it.
TEST(RenameSong, ANameTheSongListCannotHoldIsRefused)
{
    const std::string kNotStorable =
        "A file name cannot hold a double quote or a line break, as the song list could not name the file: the file "
        "keeps its old name.";
    for (const std::string& name : {std::string("Singer - \"Live\""), std::string("Singer - Two\nLines"),
                                    std::string("Singer - Two\rLines")}) {
        SCOPED_TRACE(name);
        Renaming s;
        s.renameTo(name, Answer::Yes);
        s.expectUnchanged();
#ifdef _WIN32
        // Windows itself forbids these characters in file names, so either rule may refuse them
        // and just the number of messages is checked.
        EXPECT_EQ(s.dialogs.texts().size(), 1u);
#else
        EXPECT_EQ(s.dialogs.texts(), Texts{kNotStorable});
#endif
    }
}

TEST(RenameSong, ASharedTitleRenamesTheSongOfTheTickedArtist)
{
    FileopsScenario s{{"Other - Song.mp3", "other"}, {"Band - Song.mp3", "band"}};
    // The other artist's song comes first in the list, so a lookup by title alone would rename the
    // wrong file.
    s.startLoading({"Other - Song.mp3", "Band - Song.mp3"});
    s.tick("BAND");
    s.choose(" Song");
    s.dialogs.inputs = {"Band - Renamed"};
    s.dialogs.answers = {Answer::No};
    s.user.click(s.form.rename);
    EXPECT_EQ(s.dialogs.inputRequests.at(0).defaultText, "Band- Song");
    EXPECT_EQ(s.bytesOf("Band - Renamed.mp3"), "band");
    EXPECT_EQ(s.bytesOf("Other - Song.mp3"), "other");
    EXPECT_FALSE(s.has("Band - Song.mp3"));
}

// "Band -.mp3" has nothing between the hyphen and the extension, so its title is empty. With no
// focused entry there is no text either, and a lookup by text alone could take the two for a
// match.
TEST(RenameSong, WithoutAFocusedEntryNoSongIsRenamedEvenOneOfAnEmptyTitle)
{
    FileopsScenario s{{"Band -.mp3", "untitled"}, {"Band - Song.mp3", "song"}};
    s.startLoading({"Band -.mp3", "Band - Song.mp3"});
    s.tick("BAND");
    ASSERT_EQ(entries(s.form.List1), (Texts{"", " Song"}));
    ASSERT_EQ(s.form.List1.listIndex(), -1);
    // Queued so that a rename wrongly begun would run to its end and show in the files.
    s.dialogs.inputs = {"Band - Renamed"};
    s.dialogs.answers = {Answer::No};
    s.user.click(s.form.rename);
    EXPECT_TRUE(s.dialogs.inputRequests.empty());
    EXPECT_EQ(s.bytesOf("Band -.mp3"), "untitled");
    EXPECT_FALSE(s.has("Band - Renamed.mp3"));
}

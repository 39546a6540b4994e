// A new user with a USB stick that the desktop mounts through FUSE as FAT:
// no unnamed files, no rename that never replaces, no hard links, no modes,
// and names that differ in letter case alone name one file.

#ifndef _WIN32

#include "tests/form/library_fixture.h"
#include "tests/support/fuse_drive.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

using namespace mubo;
using namespace mubo::test;

namespace {

using Texts = std::vector<std::string>;

const std::string kRenameRescan =
    "Would you like to Re-scan your hard drive to incorporate the changes (RECOMMENDED)?";
const std::string kDeleteQuestion = "You are gonna have to say goodbye to the selected files! You sure ??";
const std::string kDeleteRescan = "The Files have been deleted! Do you want to re-scan your hard drive for Mp3s? ";

// Every file on the stick with its bytes.
std::map<std::string, std::string> contentsOf(const std::string& folder)
{
    // Keyed by file name, so the comparison does not depend on the order in which the drive lists
    // its files. A name in another letter case is another key, which is how a change of spelling
    // shows.
    std::map<std::string, std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        out[e.path().filename().string()] = readBytes(e.path().string());
    return out;
}

// The scratch row that stands for the file given.
int rowOf(const ListBox& list, const std::string& file)
{
    for (int i = 0; i < list.count(); ++i)
        if (list.itemData(i) == file) return i;
    ADD_FAILURE() << "no row for " << file;
    return 0;
}

struct StickJourney : ::testing::Test {
    void SetUp() override
    {
        // A skip in SetUp also keeps the test body from running, so no test touches a stick that
        // is not mounted.
        if (!stick.mounted()) GTEST_SKIP() << "no FAT drive through FUSE: " << stick.whyNot();
        music.file("Band - Live - Intro.mp3", "intro").file("Band - Live - Outro.mp3", "outro");
        // The capital extension is the point of this song: a rename to "Band - Solo" yields "Band
        // - Solo.mp3", which differs from the old name in case alone.
        music.file("Band - Solo.MP3", "solo");
        s.fs.table.push_back(Drive{stick.path(), DriveType::Removable, true});
        // The first run: the welcome, then both drives chosen in the preferences.
        s.start();
        s.user.click(s.form.Command00);
        s.user.tick(s.form.List5, 0);
        s.user.tick(s.form.List5, 1);
        s.user.click(s.form.Command5);
        ASSERT_EQ(s.form.List2.texts(), Texts{"BAND"});
        s.user.tick(s.form.List2, 0);
    }
    std::string onStick(const std::string& name) const { return stick.path() + "/" + name; }
    // Renames one song and lets the re-scan run. The name is given without its extension. The
    // re-scan fills the lists again, so row numbers from before the call no longer hold, and
    // callers ask rowOf anew for each song.
    void renameRow(int row, const std::string& name)
    {
        s.user.click(s.form.List1, row);
        s.dialogs.inputs = {name};
        s.dialogs.answers = {Answer::Yes};
        s.user.click(s.form.rename);
        s.user.tick(s.form.List2, 0); // the re-scan left the artist unticked
    }

    // Declared first because music and stick are built from it. Members are destroyed in reverse
    // order, so the stick goes before the scenario whose root folder it uses.
    Scenario s;
    TestDrive& music = s.drive(DriveType::Fixed);
    FuseDrive stick{s.root.path()};
};

} // namespace

TEST_F(StickJourney, ThreeSongsCopiedOneRenamedOneInCaseAloneOneDeletedAndTheStickHoldsWhatWasSaid)
{
    ASSERT_EQ(s.form.List1.texts(), (Texts{" Intro", " Outro", " Solo"}));
    for (int i = 0; i < 3; ++i) s.user.click(s.form.List1, i);
    s.user.click(s.form.cop);
    s.form.Dir2.setPath(stick.path());
    s.user.click(s.form.Command6);
    EXPECT_TRUE(s.dialogs.messages.empty()) << ::testing::PrintToString(s.dialogs.texts());
    EXPECT_EQ(contentsOf(stick.path()), (std::map<std::string, std::string>{
                                            {"Band - Live - Intro.mp3", "intro"},
                                            {"Band - Live - Outro.mp3", "outro"},
                                            {"Band - Solo.MP3", "solo"}}));

    // The re-scan brings the copies on the stick into the song list; until then only the songs of
    // the fixed drive have rows.
    s.user.click(s.form.Scan);
    s.user.tick(s.form.List2, 0);
    renameRow(rowOf(s.form.List1, onStick("Band - Live - Intro.mp3")), "Band - Live - Opening");
    // On FAT the new name already leads to the old file, so a plain check for a taken name would
    // refuse this rename. One question for each rename and no other message shows that both went
    // through.
    renameRow(rowOf(s.form.List1, onStick("Band - Solo.MP3")), "Band - Solo");
    EXPECT_EQ(s.dialogs.texts(), (Texts{kRenameRescan, kRenameRescan}));

    s.dialogs.messages.clear();
    const int outro = rowOf(s.form.List1, onStick("Band - Live - Outro.mp3"));
    // Clears any selection left so far, since Delete Selected would take those songs too. Only
    // selected rows are clicked, because a click on another row would select it.
    for (int i = 0; i < s.form.List1.count(); ++i)
        if (s.form.List1.selected(i)) s.user.click(s.form.List1, i);
    s.user.click(s.form.List1, outro);
    s.dialogs.answers = {Answer::Yes, Answer::No};
    s.user.click(s.form.ds);
    EXPECT_EQ(s.dialogs.texts(), (Texts{kDeleteQuestion, kDeleteRescan}));

    EXPECT_EQ(contentsOf(stick.path()), (std::map<std::string, std::string>{{"Band - Live - Opening.mp3", "intro"},
                                                                            {"Band - Solo.mp3", "solo"}}));
    EXPECT_EQ(contentsOf(music.root()), (std::map<std::string, std::string>{{"Band - Live - Intro.mp3", "intro"},
                                                                              {"Band - Live - Outro.mp3", "outro"},
                                                                              {"Band - Solo.MP3", "solo"}}));
}

TEST_F(StickJourney, AChangeOfLetterCaseAloneIsOneRename)
{
    s.user.click(s.form.List1, 0);
    s.user.click(s.form.cop);
    s.form.Dir2.setPath(stick.path());
    s.user.click(s.form.Command6);
    s.user.click(s.form.Scan);
    s.user.tick(s.form.List2, 0);
    s.dialogs.messages.clear();
    renameRow(rowOf(s.form.List1, onStick("Band - Live - Intro.mp3")), "BAND - LIVE - INTRO");
    EXPECT_EQ(s.dialogs.texts(), Texts{kRenameRescan});
    // One entry with the new spelling and the old bytes: neither a second file nor a lost one. The
    // extension keeps its small letters.
    EXPECT_EQ(contentsOf(stick.path()), (std::map<std::string, std::string>{{"BAND - LIVE - INTRO.mp3", "intro"}}));
}

// NTFS with case folding knows one file by every spelling of its name.
TEST(CaseFoldingDisk, AChangeOfLetterCaseAloneIsOneRename)
{
    Scenario s;
    FuseDrive disk(s.root.path(), FuseFormat::NtfsIgnoringCase);
    if (!disk.mounted()) GTEST_SKIP() << "no NTFS drive through FUSE: " << disk.whyNot();
    writeBytes(disk.path() + "/Band - Intro.MP3", "intro");
    s.fs.table.push_back(Drive{disk.path(), DriveType::Fixed, true});
    // Written before start(), so that this drive is searched at once and the test needs no walk
    // through the preferences as in StickJourney.
    s.writeFile("mubo.ini", SettingsFile().searchAtStart(disk.path() + ":").bytes());
    s.start();
    s.user.tick(s.form.List2, 0);
    s.user.click(s.form.List1, 0);
    s.dialogs.inputs = {"Band - Intro"};
    s.user.click(s.form.rename);
    EXPECT_EQ(s.dialogs.texts(), Texts{kRenameRescan});
    // The drive lists names in small letters; the file answers to the new spelling.
    EXPECT_EQ(contentsOf(disk.path()).size(), 1u);
    EXPECT_EQ(readBytes(disk.path() + "/Band - Intro.mp3"), "intro");
}

#endif

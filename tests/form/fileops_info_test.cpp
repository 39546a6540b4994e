/*
 * Checks the message the info button gives about the focused scratch entry: its title part, the
 * size of its file and three list counts. Informing searches a drive of real files, ticks an
 * artist to fill the scratch list and focuses an entry, because the command works from the focus.
 * The cases then change one thing, such as the file, the record or the song list, and click info
 * to see how the message differs or whether one appears.
 */
#include "tests/form/fileops_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace mubo;
using namespace mubo::test;

namespace {

using Texts = std::vector<std::string>;

struct Informing : FileopsScenario {
    explicit Informing(std::size_t size)
        : FileopsScenario{{"Band - Intro.mp3", std::string(size, 'x')}, {"Band - Outro.mp3", "o"},
                          {"Other - Else.mp3", "e"}}
    {
        // The order matters: the search writes the song list and fills the artists, the tick
        // brings Band's two songs into the scratch list, and only then is there an entry to focus.
        startSearching();
        tick("BAND");
        choose(" Intro");
    }
    std::string countLines() const
    {
        return "Total Number of artists = " + std::to_string(form.List2.count()) +
               "\r\n\r\nTotal Number of songs in the Scratch playlist = " + std::to_string(form.List1.count()) +
               "\r\n\r\nTotal Number of Songs in the final playlist = " + std::to_string(form.List4.count());
    }
};

} // namespace

TEST(FileInformation, TheMessageGivesTheTitlePartTheSizeAndTheCounts)
{
    // Size 0 shows that an empty file still gets a size line, and 1234567 that no thousands
    // separators are put in.
    const struct {
        std::size_t size;
        const char* sizeText;
    } cases[] = {{750, "750"}, {1234567, "1234567"}, {0, "0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        Informing s{c.size};
        s.form.List4.addItem(" Intro");
        s.user.click(s.form.info);
        EXPECT_EQ(s.dialogs.messages,
                  (std::vector<Message>{{"The Selected file is  Intro.mp3\r\n\r\nThe Size of the file is " +
                                             std::string(c.sizeText) +
                                             " bytes\r\n\r\nTotal Number of artists = 2\r\n\r\n"
                                             "Total Number of songs in the Scratch playlist = 2\r\n\r\n"
                                             "Total Number of Songs in the final playlist = 1",
                                         Buttons::Ok, "mubo"}}));
    }
}

TEST(FileInformation, TheFinalCountIsList4sEvenWhenList6IsShown)
{
    Informing s{5};
    s.form.List4.setVisible(false);
    s.form.List6.setVisible(true);
    // Three entries in the shown List6 against none in List4: a count of 3 would mean that the
    // wrong box was read.
    for (const char* e : {" a", " b", " c"}) s.form.List6.addItem(e);
    s.user.click(s.form.info);
    ASSERT_EQ(s.dialogs.messages.size(), 1u);
    EXPECT_NE(s.dialogs.messages[0].text.find("final playlist = 0"), std::string::npos);
}

TEST(FileInformation, AVanishedSongFileIsNamedInsteadOfASize)
{
    Informing s{5};
    std::filesystem::remove(s.song("Band - Intro.mp3"));
    s.user.click(s.form.info);
    EXPECT_EQ(s.dialogs.texts(), Texts{"The Selected file is  Intro.mp3\r\n\r\nThe file " + s.song("Band - Intro.mp3") +
                                       " is not there any more\r\n\r\n" + s.countLines()});
}

TEST(FileInformation, NoRecordForTheFocusedEntryShowsNothing)
{
    Informing s{5};
    // No record has this title, as the entry is put straight into the list.
    s.form.List1.addItem(" Unknown");
    s.user.click(s.form.List1, s.form.List1.count() - 1);
    s.user.click(s.form.info);
    EXPECT_TRUE(s.dialogs.messages.empty());
}

TEST(FileInformation, AMissingSongListIsReported)
{
    Informing s{5};
    std::filesystem::remove(s.appPath("mubo.kel"));
    s.user.click(s.form.info);
    EXPECT_EQ(s.dialogs.texts(), Texts{kMissingListMessage});
}

TEST(FileInformation, ASharedTitleDescribesTheSongOfTheTickedArtist)
{
    // Other's record comes first in the list, so a match by title alone would report its 19 bytes
    // instead of Band's 4.
    FileopsScenario s{{"Other - Song.MP3", "other's longer file"}, {"Band - Song.mp3", "band"}};
    s.startLoading({"Other - Song.MP3", "Band - Song.mp3"});
    s.tick("BAND");
    s.choose(" Song");
    s.user.click(s.form.info);
    EXPECT_EQ(s.dialogs.texts(), Texts{"The Selected file is  Song.mp3\r\n\r\nThe Size of the file is 4 bytes\r\n\r\n"
                                       "Total Number of artists = 2\r\n\r\n"
                                       "Total Number of songs in the Scratch playlist = 1\r\n\r\n"
                                       "Total Number of Songs in the final playlist = 0"});
}

#include "library/song_index.h"
#include "tests/form/library_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace mubo;
using namespace mubo::test;

TEST(SongListWriting, ASearchWritesFourQuotedLinesPerSong)
{
    Scenario s;
    TestDrive& d = s.drive();
    d.file("Music/Band - Live - Intro.mp3");
    s.writeFile("mubo.ini", SettingsFile().searchAtStart(letters({&d})).bytes());
    s.start();
    EXPECT_EQ(s.readFile("mubo.kel"), crlf({"\"" + d.path("Music/Band - Live - Intro.mp3") + "\"", "\"Band\"",
                                            "\" Live \"", "\" Intro.mp3\""}));
    EXPECT_EQ(entries(s.form.List2), std::vector<std::string>{"BAND"});
}

TEST(SongListWriting, ProcessEmptiesTheFirstFinalListOnlyAndWritesTheFoundFilesInOrder)
{
    Scenario s;
    s.writeFile("mubo.ini", SettingsFile().neitherSearchNorLoad().bytes());
    s.writeFile("mubo.kel", "old contents that go");
    s.start();
    Form1& f = s.form;
    f.List4.addItem(" a");
    f.List6.addItem(" b");
    f.showFocusFrames(false);
    for (const char* path : {"/z/B - Two.mp3", "/a/Loose.mp3", "/z/B - Two.mp3"}) f.List3.addItem(path);
    f.process();
    EXPECT_EQ(f.List4.count(), 0);
    EXPECT_EQ(f.List6.count(), 1);
    EXPECT_TRUE(f.Shape1.visible() && f.Shape2.visible() && f.Shape3.visible());
    EXPECT_EQ(s.readFile("mubo.kel"),
              crlf({"\"/z/B - Two.mp3\"", "\"B\"", "\"Don't know!\"", "\" Two.mp3\"", "\"/a/Loose.mp3\"",
                    "\"Miscellaneous\"", "\"Don't Know!\"", "\"Loose.mp3\"", "\"/z/B - Two.mp3\"", "\"B\"",
                    "\"Don't know!\"", "\" Two.mp3\""}));
    EXPECT_FALSE(s.hasFile("mubo.kel.saving"));
}

TEST(SongListWriting, AFailedWriteKeepsTheOldListAndSaysSo)
{
    Scenario s;
    s.writeFile("mubo.ini", SettingsFile().neitherSearchNorLoad().bytes());
    s.writeFile("mubo.kel", crlf({"\"/old/A - Song.mp3\"", "\"A\"", "\"Don't know!\"", "\" Song.mp3\""}));
    s.start();
    s.dialogs.messages.clear();
    s.fs.unwritable.push_back(s.appPath("mubo.kel"));
    s.form.List3.addItem("/new/B - Other.mp3");
    s.form.process();
    EXPECT_EQ(s.dialogs.texts(), std::vector<std::string>{"Mubo could not save " + s.appPath("mubo.kel") +
                                                          "! Please check that its folder can be written to."});
    EXPECT_EQ(storedPaths(s), std::vector<std::string>{"/old/A - Song.mp3"});
}

TEST(SongListWriting, SongsWhosePathsTheFormatCannotHoldAreLeftOut)
{
    Scenario s;
    TestDrive& d = s.drive();
    d.file("The \"Best\" - Song.mp3").file("Two\nLines - Song.mp3").file("Fine - Song.mp3");
    s.writeFile("mubo.ini", SettingsFile().searchAtStart(letters({&d})).bytes());
    s.start();
    EXPECT_EQ(storedPaths(s), std::vector<std::string>{d.path("Fine - Song.mp3")});
    EXPECT_EQ(entries(s.form.List2), std::vector<std::string>{"FINE"});
}

TEST(SongListWriting, LookupFindsEveryRecordWithExactlyThatDisplayText)
{
    Scenario s;
    std::vector<SongRecord> records;
    for (const char* path : {"/one/A - Intro.mp3", "/two/B - Intro.mp3", "/m/A - B - Intro - x.mp3",
                             "/m/C - intro.mp3", "/m/D - Intro.live.mp3"})
        records.push_back(songlist::recordFor(path));
    s.writeFile("mubo.kel", songlist::encode(records));
    s.writeFile("mubo.ini", SettingsFile().bytes());
    s.start();
    const std::optional<SongIndex> index = s.form.readSongIndex();
    ASSERT_TRUE(index.has_value());
    const auto hits = index->matching(" Intro");
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0]->path, "/one/A - Intro.mp3");
    EXPECT_EQ(hits[1]->path, "/two/B - Intro.mp3");
    EXPECT_EQ(hits[2]->path, "/m/D - Intro.live.mp3");
    EXPECT_TRUE(index->matching(" Intro ").empty()); // the dotless title part never matches
    std::vector<SongRecord> read;
    for (const SongIndex::Song& song : index->records()) read.push_back(songlist::toRecord(song));
    EXPECT_EQ(read, records);
}

TEST(SongListWriting, ReadingAMissingSongListGivesNothing)
{
    Scenario s;
    s.writeFile("mubo.ini", SettingsFile().neitherSearchNorLoad().bytes());
    s.start();
    EXPECT_FALSE(s.form.readSongIndex().has_value());
}

// One fixture folder a search, tests/fixtures/songlist_<case>: "Drive", the
// files of the one drive searched at start; "mubo.kel", the song list the
// search writes, "{drive}/" standing for the drive's root and "/" for the
// system's separator; "artists.txt", the artist list then shown, one a line.
// Each folder there holds at most one song and one sub-folder, so the order
// found does not hang on the order the file system lists names in.
TEST(SongListWriting, EachFixtureDriveGivesItsSongListByteForByte)
{
    for (const char* name : {"songlist_file_names", "songlist_folders"}) {
        SCOPED_TRACE(name);
        const std::string fixture = fixturePath(name);
        Scenario s;
        TestDrive& d = s.drive();
        const std::filesystem::path drive = fixture + "/Drive";
        for (const auto& entry : std::filesystem::recursive_directory_iterator(drive))
            if (entry.is_regular_file()) d.file(entry.path().lexically_relative(drive).generic_string());
        s.writeFile("mubo.ini", SettingsFile().searchAtStart(letters({&d})).bytes());
        s.start();

        std::string expected = readBytes(fixture + "/mubo.kel");
        const std::string mark = "\"{drive}/";
        for (std::size_t at; (at = expected.find(mark)) != std::string::npos;) {
            const std::size_t end = expected.find('"', at + mark.size());
            expected.replace(at + 1, end - at - 1, d.path(expected.substr(at + mark.size(), end - at - mark.size())));
        }
        EXPECT_EQ(s.readFile("mubo.kel"), expected);
        EXPECT_EQ(entries(s.form.List2), linesOf(readBytes(fixture + "/artists.txt")));
    }
}

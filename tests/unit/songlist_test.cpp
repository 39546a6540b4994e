/*
 * Pins down how a path is split into a record of path, artist, middle part and title, and how
 * records are stored as quoted lines. The splitting tests start from recordFor and go on to the
 * texts made from its parts: the desktop name, the artist key and the display text. The file tests
 * run encode and decode against each other, feed the decoder cut or damaged bytes, and hold the
 * reading by views against the fields FieldReader makes. The last one follows a string as it is
 * lent out and handed back.
 */
#include "library/songlist.h"

#include <gtest/gtest.h>

using namespace mubo;
using namespace mubo::songlist;

// One hyphen gives artist and title, two give the middle part as well, and what follows a third is
// dropped: "A - B - C - D.mp3" has the title " C ", without an ending. With no hyphen the whole
// file name is the title, and the filler for the middle part is then spelt "Don't Know!" with a
// capital K, a difference the comparison keeps.
TEST(SongRecordSplit, ChoosesFieldsByTheNumberOfHyphens)
{
    struct Case {
        const char* path;
        const char* artist;
        const char* middle;
        const char* title;
    } cases[] = {
        {"/Music/Artist - Title.mp3", "Artist", "Don't know!", " Title.mp3"},
        {"/Music/Artist - Album - Title.mp3", "Artist", " Album ", " Title.mp3"},
        {"/Music/A - B - C - D.mp3", "A", " B ", " C "},
        {"/Music/Title.mp3", "Miscellaneous", "Don't Know!", "Title.mp3"},
        {"/Music/No. 5 - Song.mp3", "No. 5", "Don't know!", " Song.mp3"},
        {"/Music/Band - Vol. 2.mp3", "Band", "Don't know!", " Vol. 2.mp3"},
        {"/Music/-Song.mp3", "", "Don't know!", "Song.mp3"},
        {"/Music/  Band   - Live - Intro.mp3", "Band", " Live ", " Intro.mp3"},
        {"/Music/Band-Live-Intro.mp3", "Band", "Live", "Intro.mp3"},
        {"/Music/A--B.mp3", "A", "", "B.mp3"},
        {"/Music/A - B -.mp3", "A", " B ", ".mp3"},
        {"/Music/   - x.mp3", "", "Don't know!", " x.mp3"},
        // Only the file name is split: hyphens in folder names do not count.
        {"/my-music/old - songs/Title.mp3", "Miscellaneous", "Don't Know!", "Title.mp3"},
        {"Band - Song.mp3", "Band", "Don't know!", " Song.mp3"},
        // Only spaces are trimmed from the artist, and only from the artist.
        {"/m/\tBand - Song.mp3", "\tBand", "Don't know!", " Song.mp3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(recordFor(c.path), (SongRecord{c.path, c.artist, c.middle, c.title}));
    }
}

// The title is cut at its first dot and keeps its leading space: "Band - Vol. 2.mp3" has the title
// " Vol. 2.mp3" and so the name " Vol".
TEST(SongRecordSplit, TheDesktopNameIsTheListsTitleAndTheArtist)
{
    struct Case {
        const char* path;
        const char* title;
        const char* artist;
    } cases[] = {
        {"/Music/Band - Live - Intro.mp3", " Intro", "Band"},
        {"/Music/Title.mp3", "Title", "Miscellaneous"},
        {"/Music/Band - Vol. 2.mp3", " Vol", "Band"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const SongName name = songNameOf(c.path);
        EXPECT_EQ(name.title, c.title);
        EXPECT_EQ(name.artist, c.artist);
    }
}

// Spaces go from both ends but stay inside, tabs stay everywhere, and only a to z change. The
// literal "\xfc" "ber" is in two pieces because b and e are hex digits and would otherwise be read
// as part of the escape.
TEST(SongRecordSplit, ArtistKeyTrimsAndCapitalisesPlainLettersOnly)
{
    struct Case {
        std::string artist, key;
    } cases[] = {
        {"band", "BAND"},
        {"BAND", "BAND"},
        {"  Mixed Case  ", "MIXED CASE"},
        {"a1-z_9", "A1-Z_9"},
        {"", ""},
        {"   ", ""},
        {"\xfc" "ber", "\xfc" "BER"}, // a byte above 127 stays as it is
        {"\tabc\t", "\tABC\t"},
        {"No. 5", "NO. 5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.artist);
        EXPECT_EQ(artistKey(c.artist), c.key);
        // The old text is longer than any key here, so bytes left over from it would show.
        std::string reused = "something longer that was there before";
        assignArtistKey(reused, c.artist);
        EXPECT_EQ(reused, c.key);
    }
}

// Whether there is display text depends on the dot, not on the result: ".mp3" has one that is
// empty, while "" has none. Both give "" from displayText, so only hasDisplayText tells them
// apart.
TEST(SongRecordSplit, DisplayTextIsTheTitleUpToItsFirstDot)
{
    struct Case {
        std::string title;
        bool has;
        std::string display;
    } cases[] = {
        {" Intro.mp3", true, " Intro"},
        {" Vol. 2.mp3", true, " Vol"},
        {"Title.mp3", true, "Title"},
        {".mp3", true, ""},
        {" C ", false, " C "}, // no display text; the whole part serves untick matching
        {"", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        EXPECT_EQ(hasDisplayText(c.title), c.has);
        EXPECT_EQ(displayText(c.title), c.display);
    }
}

// A field is stored between quotes on a line of its own, so a quote or line break inside it would
// end it early. Only the characters are judged: an empty path passes here, though decode leaves
// out a record that has one.
TEST(SongListFile, PathsWithQuotesOrLineBreaksCannotBeStored)
{
    EXPECT_TRUE(storable("/Music/Band - Live - Intro.mp3"));
    EXPECT_TRUE(storable("/Music/it's, fine; (really).mp3"));
    EXPECT_TRUE(storable(""));
    EXPECT_FALSE(storable("/Music/The \"Best\".mp3"));
    EXPECT_FALSE(storable("/Music/two\nlines.mp3"));
    EXPECT_FALSE(storable("/Music/carriage\rreturn.mp3"));
}

TEST(SongListFile, EncodesFourQuotedLinesARecordInOrder)
{
    const std::vector<SongRecord> records = {recordFor("/Music/Band - Live - Intro.mp3"),
                                             recordFor("/Music/Title.mp3")};
    EXPECT_EQ(encode(records), "\"/Music/Band - Live - Intro.mp3\"\r\n"
                               "\"Band\"\r\n"
                               "\" Live \"\r\n"
                               "\" Intro.mp3\"\r\n"
                               "\"/Music/Title.mp3\"\r\n"
                               "\"Miscellaneous\"\r\n"
                               "\"Don't Know!\"\r\n"
                               "\"Title.mp3\"\r\n");
    // There is no header or closing line, so an empty list is an empty file.
    EXPECT_EQ(encode({}), "");
}

TEST(SongListFile, DecodeGivesBackWhatEncodeWrote)
{
    // The same record twice must come back twice, and commas inside the quotes must not split a
    // field. "/x/-.mp3" adds an empty artist.
    const std::vector<SongRecord> records = {
        recordFor("/Music/Band - Live - Intro.mp3"), recordFor("/Music/Band - Live - Intro.mp3"),
        recordFor("/x/-.mp3"),                       recordFor("/a, b/c , d - e.mp3"),
        recordFor("/  spaced/  lead - x.mp3"),
    };
    EXPECT_EQ(decode(encode(records)), records);
    EXPECT_TRUE(decode("").empty());
}

// A damaged or planted song list: "-evil.mp3" handed to a player is an option.
TEST(SongListFile, ARecordWhosePathDoesNotStartAtARootIsLeftOut)
{
    const SongRecord kept = recordFor("/Music/Band - Live - Intro.mp3");
    // The path is not trimmed before its first character is looked at, so " /x.mp3" is left out
    // too. Left-out records stand on both sides of the kept one: each must still use up its four
    // fields, or the next record would start at the wrong line.
    EXPECT_EQ(decode(encode({SongRecord{"-evil.mp3", "", "", "evil.mp3"}, recordFor("Music/Band - Two.mp3"),
                             SongRecord{"", "", "", ""}, kept, SongRecord{" /x.mp3", "", "", "x.mp3"}})),
              std::vector<SongRecord>{kept});
}

TEST(SongListFile, AFileCutOffInsideARecordGivesTheWholeRecordsBeforeIt)
{
    const std::vector<SongRecord> records = {recordFor("/Music/Band - Live - Intro.mp3"),
                                             recordFor("/Music/Other - Song.mp3")};
    const std::string bytes = encode(records);
    // A record is whole once the closing quote of its fourth field is there.
    const std::size_t firstWhole = encode({records[0]}).size() - 2;
    // The 2 is the closing "\r\n", which the last field can do without.
    const std::size_t secondWhole = bytes.size() - 2;
    // Every length is tried, so the cut falls in each field, at each quote and in each line break
    // once.
    for (std::size_t length = 0; length <= bytes.size(); ++length) {
        SCOPED_TRACE(length);
        // A fourth field without its closing quote gives no record; otherwise a shortened title
        // would pass for a whole one.
        const std::size_t expected = length >= secondWhole ? 2 : length >= firstWhole ? 1 : 0;
        const auto read = decode(std::string_view(bytes).substr(0, length));
        ASSERT_EQ(read.size(), expected);
        for (std::size_t i = 0; i < read.size(); ++i) EXPECT_EQ(read[i], records[i]);
    }
}

TEST(SongListFile, ReaderGivesEachRecordAsItStandsInTheBytes)
{
    const std::vector<SongRecord> records = {recordFor("/a/A - long middle part here - t.mp3"),
                                             recordFor("/b.mp3")};
    // Has to outlive the reader and r, whose views point into it.
    const std::string bytes = encode(records);
    Reader reader(bytes);
    SongView r;
    ASSERT_TRUE(reader.next(r));
    EXPECT_EQ(toRecord(r), records[0]);
    // The path lies within the encoded bytes themselves, which shows that it is a view and not a
    // copy.
    EXPECT_GE(r.path.data(), bytes.data());
    EXPECT_LT(r.path.data(), bytes.data() + bytes.size());
    ASSERT_TRUE(reader.next(r));
    EXPECT_EQ(toRecord(r), records[1]);
    EXPECT_FALSE(reader.next(r));
}

// hasArtistKey must agree with building the key and comparing it. "ban" and "bands" are a letter
// short and a letter long, so a match on the beginning alone would fail, and " b and" has a space
// inside that must not be skipped.
TEST(SongRecordSplit, HasArtistKeyComparesWithTheKeyUnmade)
{
    for (const char* artist : {"band", "  Band ", "BAND", "bAnD", "ban", "bands", " b and", "", "\tband", "b\xe1nd"}) {
        SCOPED_TRACE(artist);
        EXPECT_EQ(hasArtistKey(artist, "BAND"), artistKey(artist) == "BAND");
        // An empty key belongs to an artist with nothing left after trimming, not to every artist.
        EXPECT_EQ(hasArtistKey(artist, ""), artistKey(artist).empty());
    }
}

TEST(SongListFile, ADamagedBareLineIsReadAsItStands)
{
    // The bare line loses the spaces around it, and the blank line counts as an empty middle part.
    // Were it skipped, "a.mp3" would move up into the middle and the record would lack its fourth
    // field.
    const auto read = decode("\"/a.mp3\"\r\n  Band \r\n\r\n\"a.mp3\"\r\n");
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0], (SongRecord{"/a.mp3", "Band", "", "a.mp3"}));
}

// The song list reads fields as views; they must be what the field reader's
// own fields hold, whatever the line looks like.
TEST(SongListFile, FieldViewsMatchTheFieldsTheReaderMakes)
{
    for (std::string_view bytes : {"\"a\"\r\n\"b\"\r\n", "\"a\"\n\"b\"", "\"a\"", "  \"a\"  \r\n", "\"a\"junk\r\nx",
                                   "\"a\",\"b\"\r\n", "bare  \r\n\"q\"\r\n", "\r\n\r\n", "\"cut", "\"a\"\r", "",
                                   " \t5 \r\n#TRUE#\r\n"}) {
        // PrintToString shows line breaks and tabs as escapes, so a failing case can be
        // recognised.
        SCOPED_TRACE(::testing::PrintToString(std::string(bytes)));
        // Two readers over the same bytes, one for each way of reading, because every call moves
        // its reader on by a field.
        FieldReader fields(bytes), views(bytes);
        Field f;
        std::string_view v;
        for (;;) {
            const bool gotField = fields.next(f);
            // Both must run out at the same field; a line split differently by one of them shows
            // here.
            ASSERT_EQ(views.nextText(v), gotField);
            if (!gotField) break;
            // For fields of other types only the step is compared, not the content.
            if (f.type == Field::Type::Text) {
                EXPECT_EQ(v, f.text);
            } else if (f.type == Field::Type::Empty) {
                EXPECT_EQ(v, "");
            }
        }
    }
}

// Storage is lent to one holder at a time and comes back when it is done:
// a second read while the first holds it gets storage of its own.
TEST(SongListBytes, StorageIsLentToOneHolderAndComesBack)
{
    std::string storage;
    // Large enough to be held outside the string object, so the buffer keeps its address when the
    // string is moved. A short text could sit inside the object and change address with it.
    storage.reserve(1000);
    const char* lent = storage.data();
    {
        songlist::Bytes first = songlist::Bytes::borrowing(storage);
        EXPECT_EQ(first.storage().data(), lent);
        first.storage() = "record";
        // The owner's buffer is already out with the first holder, so this one starts with its
        // own.
        songlist::Bytes second = songlist::Bytes::borrowing(storage);
        EXPECT_NE(second.storage().data(), lent);
        second.storage() = "other";
        EXPECT_EQ(first.view(), "record");
    }
    // The second holder is destroyed before the first. Whatever it does with its own buffer,
    // storage must end up with the one it lent.
    EXPECT_EQ(storage.data(), lent);
    // The room comes back as well, so a later read of up to that size needs no new memory.
    EXPECT_GE(storage.capacity(), 1000u);
}

#include "library/song_index.h"

#include "platform/filesystem.h"

#include <gtest/gtest.h>

#include <utility>

using namespace mubo;

namespace {

std::vector<std::string> pathsOf(SongIndex::Songs hits)
{
    std::vector<std::string> out;
    for (const SongIndex::Song* r : hits) out.emplace_back(r->path);
    return out;
}

std::string sampleBytes()
{
    return songlist::encode({
        {"/a/Band - Intro.mp3", "Band", "Don't know!", " Intro.mp3"},
        {"/b/Other - Intro.mp3", "Other", "Don't know!", " Intro.mp3"},
        {"/a/NoDot", "Miscellaneous", "Don't Know!", "NoDot"},
        {"/a/Band - Intro.mp3", "Band", "Don't know!", " Intro.mp3"},
        {"/c/Band - Outro.MP3", "Band", "Don't know!", " Outro.MP3"},
    });
}

SongIndex sample() { return SongIndex(sampleBytes()); }

} // namespace

TEST(SongIndex, AnswersAsAPassOverTheFileWould)
{
    const SongIndex index = sample();
    struct Case {
        const char* entry;
        std::vector<std::string> paths;
    } cases[] = {
        {" Intro", {"/a/Band - Intro.mp3", "/b/Other - Intro.mp3", "/a/Band - Intro.mp3"}},
        {" Outro", {"/c/Band - Outro.MP3"}},
        {"Intro", {}},   // exact text: the leading space counts
        {" intro", {}},  // and so does letter case
        {"NoDot", {}},   // a title without "." has no display text
        {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        // " Intro" must give the records in file order, a, b, a, without grouping the two equal
        // ones.
        EXPECT_EQ(pathsOf(index.matching(c.entry)), c.paths);
        const SongIndex::Song* first = index.first(c.entry);
        // No hit is a null pointer, taken here as an empty text so that it can be compared with an
        // empty list of paths.
        EXPECT_EQ(first ? first->path : std::string_view(), c.paths.empty() ? "" : c.paths.front());
    }
}

TEST(SongIndex, FindsRecordsByPathAndSurvivesAMove)
{
    SongIndex moved = sample();
    const SongIndex index = std::move(moved);
    // Each path once per time it is asked for, its records in file order; the case of a path counts.
    const auto found = index.withPathEach({"/a/Band - Intro.mp3", "/a/NoDot", "/a/band - intro.mp3", "/a/NoDot"});
    ASSERT_EQ(found.size(), 4u);
    ASSERT_EQ(found.of(0).size(), 2u);
    EXPECT_LT(found.of(0)[0], found.of(0)[1]) << "in file order";
    ASSERT_EQ(found.of(1).size(), 1u);
    EXPECT_TRUE(found.of(2).empty());
    ASSERT_EQ(found.of(3).size(), 1u);
    EXPECT_EQ(found.of(3)[0], found.of(1)[0]);
    EXPECT_EQ(index.first(" Outro")->artist, "Band");
}

// Paths are compared as the system compares file names: on Windows in any
// letter case, ASCII or not, as long as one path of the song list names the
// file; on Linux exactly.
TEST(SongIndex, FindsTheRecordsOfTheSameFileAsTheSystemComparesNames)
{
    const SongIndex index(songlist::encode({
        {"/Music/ABBA - Gold - SOS.mp3", "ABBA", " Gold ", " SOS.mp3"},
        {"/Music/\xC3\x89" "dith Piaf - Best - Padam.mp3", "\xC3\x89" "dith Piaf", " Best ", " Padam.mp3"},
        {"/Twins/Band - Live - Intro.mp3", "Band", " Live ", " Intro.mp3"},
        {"/Twins/band - live - intro.mp3", "band", " live ", " intro.mp3"},
        {"/Music/ABBA - Gold - SOS.mp3", "ABBA", " Gold ", " SOS.mp3"},
        {"/Music/Die \xC3\x84rzte - Best - Stra\xC3\x9F" "e.mp3", "Die \xC3\x84rzte", " Best ", " Strasse.mp3"},
    }));
    struct Case {
        const char* path;
        std::vector<std::string> onWindows, onLinux;
    };
    const std::string sos = "/Music/ABBA - Gold - SOS.mp3", padam = "/Music/\xC3\x89" "dith Piaf - Best - Padam.mp3";
    const Case cases[] = {
        {"/Music/ABBA - Gold - SOS.mp3", {sos, sos}, {sos, sos}},
        {"/music/abba - gold - sos.MP3", {sos, sos}, {}},
        {"/Music/\xC3\xA9" "dith piaf - best - padam.mp3", {padam}, {}}, // "\xC3\xA9" is the small letter
        {"/MUSIC/\xC3\x89" "DITH PIAF - BEST - PADAM.MP3", {padam}, {}},
        // Two files that differ only in letter case: neither is the one meant.
        {"/Twins/BAND - LIVE - INTRO.mp3", {}, {}},
        // "ss" is no other letter case of the sharp s.
        {"/Music/Die \xC3\x84rzte - Best - Strasse.mp3", {}, {}},
        {"/Music/ABBA - Gold - SOS.mp", {}, {}},
        {"", {}, {}},
    };
    std::vector<std::string_view> paths;
    for (const Case& c : cases) paths.emplace_back(c.path);
    const auto found = index.withSameFileEach(paths);
    ASSERT_EQ(found.size(), paths.size());
    for (std::size_t i = 0; i < paths.size(); ++i) {
        SCOPED_TRACE(paths[i]);
        EXPECT_EQ(pathsOf(found.of(i)), kFileNamesIgnoreCase ? cases[i].onWindows : cases[i].onLinux);
    }
}

// An entry that keeps its song's path stands for that song alone; one
// without resolves by its text, as every record of that text.
TEST(SongIndex, AnEntryStandsForItsOwnSongOrElseForEveryRecordOfItsText)
{
    const SongIndex index = sample();
    struct Case {
        const char* name;
        ListEntry entry;
        std::vector<std::string> paths;
    } cases[] = {
        {"own song", {" Intro", "/b/Other - Intro.mp3"}, {"/b/Other - Intro.mp3"}},
        {"a song found twice, once", {" Intro", "/a/Band - Intro.mp3"}, {"/a/Band - Intro.mp3"}},
        {"no longer in the song list", {" Intro", "/gone/Band - Intro.mp3"}, {}},
        {"paths are exact", {" Intro", "/b/other - intro.mp3"}, {}},
        {"no item data", {" Intro", ""}, {"/a/Band - Intro.mp3", "/b/Other - Intro.mp3", "/a/Band - Intro.mp3"}},
        {"no item data, no record", {"none", ""}, {}},
    };
    std::vector<ListEntry> all;
    std::vector<std::string> oneByOne;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(pathsOf(index.songsOf(c.entry)), c.paths);
        const SongIndex::Song* first = index.songOf(c.entry);
        EXPECT_EQ(first ? first->path : std::string_view(), c.paths.empty() ? "" : c.paths.front());
        all.push_back(c.entry);
        oneByOne.insert(oneByOne.end(), c.paths.begin(), c.paths.end());
    }
    EXPECT_EQ(pathsOf(index.songsOfEach(all)), oneByOne);
    EXPECT_TRUE(index.songsOfEach({}).empty());

    // The same for a list's entries, their paths matched while the song list is read.
    ListBox list("L", ListStyle::Plain, false);
    for (const ListEntry& e : all) list.addItem(e.text, e.itemData);
    using Storage = songlist::Lent<std::vector<SongIndex::Song>>;
    const ListSongs listed = songsOfList(songlist::Bytes(sampleBytes()), Storage(), list);
    EXPECT_EQ(pathsOf(listed.songs), oneByOne);
    EXPECT_TRUE(songsOfList(songlist::Bytes(sampleBytes()), Storage(), ListBox("E", ListStyle::Plain, false)).songs.empty());
}

// The records of one index are kept in storage lent for the command and come
// back to the lender, so that the next index finds them in place; whatever
// the last index held there is not read again.
TEST(SongIndex, RecordsComeBackToTheirLenderAndHoldOnlyTheNewRead)
{
    std::vector<SongIndex::Song> storage;
    const auto lent = [&] { return songlist::Lent<std::vector<SongIndex::Song>>::borrowing(storage); };
    const SongIndex::Song* first = nullptr;
    {
        const SongIndex index(songlist::Bytes(songlist::encode({{"/a/A - One.mp3", "A", "Don't know!", " One.mp3"},
                                                                 {"/a/B - Two.mp3", "B", "Don't know!", " Two.mp3"}})),
                              lent());
        ASSERT_EQ(index.records().size(), 2u);
        first = index.records().data();
        EXPECT_TRUE(storage.empty()) << "lent out while the index lives";
    }
    EXPECT_EQ(storage.data(), first);
    const SongIndex next(songlist::Bytes(songlist::encode({{"/c/C - Three.mp3", "C", "Don't know!", " Three.mp3"}})),
                         lent());
    EXPECT_EQ(next.records().data(), first) << "the memory of the last read";
    ASSERT_EQ(next.records().size(), 1u);
    EXPECT_EQ(next.records()[0].path, "/c/C - Three.mp3");
}

// A lent value moved over another hands the other's storage back first.
TEST(SongListLent, AssigningOverALentValueHandsItsStorageBack)
{
    std::string a, b;
    a.reserve(500);
    b.reserve(700);
    const char* aData = a.data();
    const char* bData = b.data();
    {
        songlist::Lent<std::string> held = songlist::Lent<std::string>::borrowing(a);
        held = songlist::Lent<std::string>::borrowing(b);
        EXPECT_EQ(a.data(), aData) << "back as soon as it is replaced";
        EXPECT_EQ(held.value().data(), bData);
    }
    EXPECT_EQ(b.data(), bData);
}

#include "shell/form1.h"

#include "library/artist_positions.h"
#include "library/song_index.h"
#include "library/songlist.h"
#include "library/untick_removal.h"
#include "platform/text_index.h"

#include <algorithm>
#include <numeric>

namespace mubo {

namespace {

constexpr std::size_t kMaxArtists = 5000;

const char* const kNoSongs = "It looks like you don't have any Mp3s on this drive. Try another drive!";

std::string artistsLeftOut(std::size_t artists)
{
    return "The song list names " + std::to_string(artists) + " artists, but the artist list holds only " +
           std::to_string(kMaxArtists) + ": the " + std::to_string(artists - kMaxArtists) +
           " artists found last are not listed.";
}

// Each artist key once, in the order of first occurrence; the number of
// records left out is returned.
std::size_t collectArtists(std::string_view songList, TreeView& artists)
{
    songlist::Reader reader(songList);
    songlist::SongView record;
    std::string key;
    bool first = true;
    while (reader.next(record)) {
        // Songs of one artist mostly come together: the key just met needs no second look.
        if (!first && songlist::hasArtistKey(record.artist, key)) continue;
        first = false;
        songlist::assignArtistKey(key, record.artist);
        artists.addNode(key); // once: a key met before is not added again
    }
    return reader.leftOut();
}

// The artist's songs, in the order of the song list, after what the scratch
// playlist holds already. Scratch entries show the songs' display texts and
// keep their paths, so that songs of one title by several artists stay apart.
void appendSongsOf(std::string_view artist, std::string_view songList, ListBox& scratch)
{
    std::vector<ListEntryView> songs;
    songlist::Reader reader(songList);
    songlist::SongView record;
    while (reader.next(record)) {
        if (songlist::hasArtistKey(record.artist, artist) && songlist::hasDisplayText(record.title))
            songs.push_back({songlist::displayText(record.title), record.path});
    }
    scratch.addCopies(songs); // all at once
}

// For each song of the artist, one pass over the scratch playlist removes the
// entries of the same text; an entry moving up into a removed one's place is
// not looked at again in that pass.
void removeSongsOf(std::string_view artist, std::string_view songList, ListBox& scratch)
{
    std::vector<std::string_view> songs;
    songlist::Reader reader(songList);
    songlist::SongView record;
    while (reader.next(record))
        if (songlist::hasArtistKey(record.artist, artist)) songs.push_back(songlist::displayText(record.title));
    if (songs.empty()) return;
    std::vector<std::string_view> entries;
    entries.reserve(static_cast<std::size_t>(scratch.count()));
    for (int i = 0; i < scratch.count(); ++i) entries.push_back(scratch.text(i));
    scratch.removeItems(positionsRemovedByUntick(entries, songs));
}

} // namespace

void Form1::display()
{
    showFocusFrames(true);
    maximize();
    TreeView1.setVisible(false);
    for (ListBox* l : {&List1, &List2, &List3}) l->clear();
    TreeView1.clear();

    if (const std::optional<songlist::Bytes> bytes = readSongList()) {
        const std::size_t leftOut = collectArtists(bytes->view(), TreeView1);
        const std::vector<std::string>& artists = TreeView1.nodes();
        const auto taken = static_cast<std::ptrdiff_t>(std::min(artists.size(), kMaxArtists));
        List2.addItems({artists.begin(), artists.begin() + taken});

        for (Control* c : std::initializer_list<Control*>{&Picture1, &Picture2, &Picture3, &Picture7, &List1, &List2})
            c->setVisible(true);
        showFinalList(List6.count() > 0 ? List6 : List4);
        if (leftOut > 0) os.dialogs.message(songlist::leftOutMessage(leftOut, dataFile(songlist::kFileName)));
        if (artists.size() > kMaxArtists) os.dialogs.message(artistsLeftOut(artists.size()));
    } else {
        os.dialogs.message(songlist::kMissingMessage);
    }

    if (List2.count() == 0) os.dialogs.message(kNoSongs);
}

void Form1::list2ItemCheck(int position)
{
    if (colourEditing) return;
    const std::optional<songlist::Bytes> read = readSongList();
    std::optional<std::string_view> bytes;
    if (read) bytes = read->view();

    if (List2.ticked(position)) {
        List2.setListIndex(position);
        if (bytes) appendSongsOf(List2.text(position), *bytes, List1);
        List1.setTopIndex(List1.count() - 1);
    } else if (bytes) {
        // Only the user unticks, so the entry clicked is the current one.
        removeSongsOf(List2.currentText(), *bytes, List1);
    }
}

void Form1::tickArtists(const std::vector<int>& positions, const ArtistPositions& artists, const SongIndex& index,
                        const RecordArtists& recordArtists)
{
    // Each tick is handed the songs of its artist, found in the records' notes,
    // so that no tick reads or searches the song list again.
    std::vector<std::uint32_t> keyOfFirst(static_cast<std::size_t>(List2.count()), TextIndex::kNone);
    std::uint32_t keyCount = 0; // distinct artist keys ticked
    std::vector<std::uint32_t> keyOfPosition;
    keyOfPosition.reserve(positions.size());
    for (int position : positions) {
        std::uint32_t& k = keyOfFirst[artists.firstOf(position)];
        if (k == TextIndex::kNone) k = keyCount++;
        keyOfPosition.push_back(k);
    }
    // The songs of each key, chained in file order.
    const std::vector<SongIndex::Song>& records = index.records();
    std::vector<std::uint32_t> first(keyCount, TextIndex::kNone), last(first), next(records.size());
    for (std::uint32_t i = 0; i < records.size(); ++i) {
        const std::uint32_t at = recordArtists.artistOf(i);
        if (at == ArtistPositions::kNone) continue;
        const std::uint32_t key = keyOfFirst[at];
        if (key == TextIndex::kNone) continue;
        next[i] = TextIndex::kNone;
        if (first[key] == TextIndex::kNone) first[key] = i;
        else next[last[key]] = i;
        last[key] = i;
    }
    // The ticks in turn; their songs reach the scratch playlist all at once,
    // in the order one tick after another would leave them.
    struct Song {
        std::uint32_t record, textLength; // the record and the length of its display text
    };
    std::vector<Song> songs;
    songs.reserve(records.size());
    bool anyAdded = false;
    for (std::size_t p = 0; p < positions.size(); ++p) {
        const int position = positions[p];
        if (List2.ticked(position)) continue;
        {
            // The tick's own handler would read the song list again.
            const Event<int>::Quiet quiet(List2.itemCheck);
            List2.setTicked(position, true);
        }
        if (colourEditing) continue;
        List2.setListIndex(position);
        for (std::uint32_t i = first[keyOfPosition[p]]; i != TextIndex::kNone; i = next[i])
            if (const std::size_t length = songlist::displayTextLength(records[i].title); length != std::string_view::npos)
                songs.push_back({i, static_cast<std::uint32_t>(length)});
        anyAdded = true;
    }
    if (!anyAdded) return;
    List1.addCopies(songs.size(), [&](std::size_t s) {
        const SongIndex::Song& song = records[songs[s].record];
        return ListEntryView{song.title.substr(0, songs[s].textLength), song.path};
    });
    List1.setTopIndex(List1.count() - 1);
}

void Form1::selectAllArtists()
{
    closeArtistButtons();
    std::vector<int> all(static_cast<std::size_t>(List2.count()));
    std::iota(all.begin(), all.end(), 0);
    // Without a song list the ticks still happen; they find no songs.
    const SongIndex index = readSongIndex().value_or(SongIndex(std::string()));
    const ArtistPositions artists(List2);
    RecordArtists recordArtists(artists);
    for (const SongIndex::Song& r : index.records()) recordArtists.see(r);
    tickArtists(all, artists, index, recordArtists);
}

void Form1::deselectAllArtists()
{
    closeArtistButtons();
    List1.clear();
    List2.clear();
    display();
}

void Form1::list2MouseDown(MouseButton button)
{
    if (button == MouseButton::Right) os.dialogs.popup(pop3);
}

void Form1::list1MouseDown(MouseButton button)
{
    if (colourEditing) return;
    if (button == MouseButton::Middle) {
        if (List1.count() == 0) return;
        // Without a focused entry the current text is empty, and a song whose
        // display text is empty matches it.
        const std::optional<SongIndex> index = readSongIndex();
        if (!index) return;
        // The entry's own song; of an entry without one, the last record of its text.
        const std::vector<const SongIndex::Song*> hits = index->songsOf(List1.currentEntry());
        if (!hits.empty()) List1.setTooltip(std::string(hits.back()->artist));
    } else if (button == MouseButton::Right) {
        os.dialogs.popup(popy);
    }
}

} // namespace mubo

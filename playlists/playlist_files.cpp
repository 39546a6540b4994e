#include "shell/form1.h"

#include "library/artist_positions.h"
#include "library/song_index.h"
#include "playlists/m3u.h"
#include "playlists/playlist_lines.h"
#include "shell/data_files.h"
#include "shell/save_file.h"
#include "platform/filesystem.h"
#include "platform/text.h"

#include <algorithm>
#include <iterator>

namespace mubo {

namespace {

const std::string kCancelled = "*.m3u"; // the name preset in the dialog, still there when it is cancelled
const std::string kPlaylistFilter = "Playlists (*.m3u *.m3u8)|*.m3u;*.m3u8";
const std::string kOnlyPlaylists = "Sorry, you can only open a playlist! Try again!";
const std::string kMakeDefault = "Would you like to make this the default play list ?";
const std::string kOverwrite = "There is already a file by this name. Overwrite ?";

// Whether the text ends in the given ending (in capitals), letter case ignored.
bool endsInAnyCase(std::string_view text, std::string_view ending)
{
    return text.size() >= ending.size() && upperAscii(text.substr(text.size() - ending.size())) == ending;
}

std::string cannotRead(const std::string& path)
{
    return "Mubo could not read the playlist " + path + "! Please check that the file exists and can be read.";
}

std::string noneInSongList(const std::string& path)
{
    return "None of the songs in the playlist " + path +
           " is in the song list, so your lists were left as they were. You may need to scan again.";
}

std::string someNotInSongList(int missing, int songs, const std::string& path)
{
    const bool one = missing == 1;
    return std::to_string(missing) + " of the " + std::to_string(songs) + " songs in the playlist " + path +
           (one ? " is" : " are") + " not in the song list and " + (one ? "was" : "were") + " left out.";
}

// A playlist ends in "m3u" or, written as UTF-8 by other programs, "m3u8".
bool isPlaylistName(std::string_view name) { return endsInAnyCase(name, "M3U") || endsInAnyCase(name, "M3U8"); }

// The songs of a playlist that the song list holds, in playlist order.
struct PlaylistSongs {
    std::vector<const SongIndex::Song*> records;
    int songs = 0;   // the lines that name a song
    int missing = 0; // of those, the lines that name no song of the song list
};

using Songs = SongIndex::Songs;

// Gives each line still without songs those of the first of its paths, from
// the one at `from` on, for which `lookUp` finds any, asking about the paths
// of all such lines at once: one pass over the song list. What `lookUp`
// found is kept in `found`, which the songs given point into.
template <class LookUp>
void matchFirstPathOf(const std::vector<std::vector<std::string>>& pathsOfLine, std::size_t from,
                      const LookUp& lookUp, SongIndex::Found& found, std::vector<Songs>& matched)
{
    const auto asked = [&](std::size_t i) { return pathsOfLine[i].size() - std::min(from, pathsOfLine[i].size()); };
    std::vector<std::string_view> paths;
    for (std::size_t i = 0; i < matched.size(); ++i)
        if (matched[i].empty()) paths.insert(paths.end(), pathsOfLine[i].end() - asked(i), pathsOfLine[i].end());
    if (paths.empty()) return;
    found = lookUp(paths);
    std::size_t at = 0;
    for (std::size_t i = 0; i < matched.size(); ++i) {
        if (!matched[i].empty()) continue;
        const std::size_t end = at + asked(i);
        for (; at < end && matched[i].empty(); ++at) matched[i] = found.of(at);
        at = end;
    }
}

// Each song line stands for the records of the first path it may name that
// the song list holds. The first is the line as it stands, as the program
// writes it: every line is matched so as the records are read. Only
// the lines that match nothing are read the other ways they may be meant,
// in a second pass; where the system takes names in any letter case for
// one, the lines that still match nothing are compared so, in every
// reading, in a third.
PlaylistSongs songsOf(const std::vector<std::string_view>& lines, const SongIndex::Found& asWritten,
                      const std::string& folder, const SongIndex& index)
{
    std::vector<Songs> matched(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) matched[i] = asWritten.of(i);
    std::vector<std::vector<std::string>> readings(lines.size()); // the line itself first
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (matched[i].empty() && m3u::namesSong(lines[i])) readings[i] = m3u::pathsNamedBy(lines[i], folder);
    SongIndex::Found readOtherWays, sameFile;
    matchFirstPathOf(readings, 1, [&](const auto& paths) { return index.withPathEach(paths); }, readOtherWays, matched);
    if (kFileNamesIgnoreCase)
        matchFirstPathOf(readings, 0, [&](const auto& paths) { return index.withSameFileEach(paths); }, sameFile,
                         matched);

    PlaylistSongs out;
    out.records.reserve(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!m3u::namesSong(lines[i])) continue;
        ++out.songs;
        if (matched[i].empty()) ++out.missing;
        else out.records.insert(out.records.end(), matched[i].begin(), matched[i].end());
    }
    return out;
}

// A panel covers both final-playlist boxes.
bool finalListsCovered(const Form1& f) { return !f.List4.visible() && !f.List6.visible(); }

// Closes the final button group; beside a panel that hid its picture button
// the group stays without one, as the panel left it.
void closeFinalGroup(Form1& f)
{
    const bool hiddenByPanel = finalListsCovered(f) && !f.Picture3.visible() && !f.Picture6.visible();
    if (hiddenByPanel) setShown({&f.Command11, &f.Command12, &f.Command3, &f.Command4}, false);
    else f.closeFinalButtons();
}

// Replaces the lists and ticks by the playlist's songs: the final list gets
// their display texts, the artist list ticks their artists. Gives how many
// songs the full final list could not take.
int fillFromPlaylist(Form1& f, const std::vector<const SongIndex::Song*>& records, const SongIndex& index,
                     const ArtistPositions& artists, const RecordArtists& recordArtists)
{
    for (ListBox* l : {&f.List4, &f.List6, &f.List1}) l->clear();
    {
        // The scratch playlist is empty now: no untick has anything left to take out of it.
        const Event<int>::Quiet quiet(f.List2.itemCheck);
        for (int i = 0; i < f.List2.count(); ++i)
            if (f.List2.ticked(i)) f.List2.setTicked(i, false);
    }

    // The artists' keys side by side in one text, each entry a view of its own.
    std::string artistFields;
    for (const SongIndex::Song* r : records) artistFields += r->artist;
    const std::string keys = upperAscii(artistFields);
    std::vector<ListEntryView> artistKeys, songs;
    artistKeys.reserve(records.size());
    songs.reserve(records.size());
    std::size_t at = 0;
    for (const SongIndex::Song* r : records) {
        artistKeys.push_back({std::string_view(keys).substr(at, r->artist.size()), {}});
        at += r->artist.size();
        if (!songlist::hasDisplayText(r->title)) continue;
        // The entry keeps the song it was opened as, which its text alone may not name.
        songs.push_back({songlist::displayText(r->title), r->path});
    }
    // All at once, as one by one would leave them.
    f.List3.addCopies(artistKeys);
    ListBox& final = f.activeFinalList();
    const int before = final.count();
    const int opened = static_cast<int>(songs.size());
    final.addCopies(songs);
    // The artists of the songs whose keys the hidden artist list took.
    f.tickArtistsOf(std::span(records).first(static_cast<std::size_t>(f.List3.count())), index, artists, recordArtists);
    return opened - (final.count() - before);
}

} // namespace

void Form1::openPlaylist()
{
    // A panel that covers the lists keeps the picture buttons as it set them,
    // so that none is offered beside it; only an open final group closes.
    const bool covered = finalListsCovered(*this);
    if (covered) closeFinalGroup(*this);
    else setShown({&Picture1, &Picture2, &Picture3, &Picture4, &Picture5, &Picture6, &Picture7}, false);
    List3.clear();
    setShown({&Picture6, &Command11, &Command12, &Command3, &Command4}, false);

    const std::string chosen = os.dialogs
                                   .fileDialog({.save = false,
                                                .title = "Open your play list file",
                                                .filter = kPlaylistFilter,
                                                .initialFolder = joinPath(appFolder, ""),
                                                .fileName = kCancelled})
                                   .value_or(kCancelled);
    if (chosen != kCancelled) {
        std::optional<std::string> playlist;
        std::optional<songlist::Bytes> songList;
        const std::size_t refusedBefore = os.fs.refusalsReported();
        if (!isPlaylistName(chosen)) os.dialogs.message(kOnlyPlaylists);
        else if (!(playlist = os.fs.readFile(chosen))) {
            // A file refused for what it is has been named with the reason already.
            if (os.fs.refusalsReported() == refusedBefore) os.dialogs.message(cannotRead(chosen));
        }
        else if (!(songList = readSongList())) os.dialogs.message(songlist::kMissingMessage);
        else {
            const std::vector<std::string_view> lines = m3u::lines(*playlist);
            // The one pass that reads the song list matches every line as it
            // stands and notes the artist of every record.
            SongIndex::Finder asWritten(lines);
            const ArtistPositions artists(List2);
            RecordArtists recordArtists(artists);
            const SongIndex index(std::move(*songList), lentRecordStorage(),
                                  [&](const SongIndex::Song& r, std::uint32_t at) {
                                      asWritten.see(r.path, at);
                                      recordArtists.see(r);
                                  });
            const PlaylistSongs found = songsOf(lines, asWritten.found(index), folderOf(chosen), index);
            // A playlist of which nothing is known here would only wipe the user's lists.
            if (found.songs > 0 && found.missing == found.songs) os.dialogs.message(noneInSongList(chosen));
            else {
                if (!covered && !lines.empty()) Picture7.setVisible(true);
                const int notAdded = fillFromPlaylist(*this, found.records, index, artists, recordArtists);
                if (notAdded > 0) os.dialogs.message(finalListFull(notAdded));
                if (found.missing > 0) os.dialogs.message(someNotInSongList(found.missing, found.songs, chosen));
            }
        }
    }
    if (!covered) setShown({&Picture1, &Picture2, &Picture3}, true);
}

void Form1::tickArtistsOf(std::span<const SongIndex::Song* const> songs, const SongIndex& index,
                          const ArtistPositions& artists, const RecordArtists& recordArtists)
{
    // Each song's artist as the pass that read the song list noted it.
    std::vector<int> toTick;
    toTick.reserve(songs.size());
    const SongIndex::Song* const firstRecord = index.records().data();
    for (const SongIndex::Song* song : songs)
        if (const std::uint32_t at = recordArtists.artistOf(static_cast<std::size_t>(song - firstRecord));
            at != ArtistPositions::kNone)
            toTick.push_back(static_cast<int>(at));
    tickArtists(toTick, artists, index, recordArtists);
}

void Form1::savePlaylist()
{
    const bool makeDefault = os.dialogs.message(kMakeDefault, Buttons::YesNo) == Answer::Yes;
    std::string target;
    for (;;) {
        closeFinalGroup(*this);
        const std::string chosen = os.dialogs
                                       .fileDialog({.save = true,
                                                    .title = {},
                                                    .filter = {},
                                                    .initialFolder = joinPath(appFolder, ""),
                                                    .fileName = kCancelled})
                                       .value_or(kCancelled);
        if (chosen == kCancelled) return;
        target = endsInAnyCase(chosen, ".M3U") ? chosen : chosen + ".m3u";
        // Yes deletes nothing yet: the new file replaces the old one only once it is written.
        if (!os.fs.exists(target) || os.dialogs.message(kOverwrite, Buttons::YesNo) == Answer::Yes) break;
    }

    const std::optional<ListSongs> listed = readSongsOf(activeFinalList());
    if (!listed) {
        os.dialogs.message(songlist::kMissingMessage);
        return;
    }
    const std::string bytes = m3u::playlistOf(listed->songs);
    if (!saveFile(os, target, bytes)) return;
    const std::string defaultPlaylist = dataFile(kDefaultPlaylist);
    if (makeDefault && !os.fs.sameFile(target, defaultPlaylist)) saveFile(os, defaultPlaylist, bytes);
}

} // namespace mubo

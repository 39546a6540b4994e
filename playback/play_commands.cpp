#include "shell/form1.h"

#include "library/songlist.h"
#include "playlists/m3u.h"

#include <algorithm>
#include <numeric>
#include <optional>
#include <string_view>
#include <unordered_map>

namespace mubo {

namespace {

const char* const kNothingSelected = "Nothing is selected! I'll start playing from the beginning!";
const char* const kSelectFirst = "Please select a file first by left-clicking it and then try playing";
const std::string kTemporaryPlaylist = "list.m3u";
const std::string kCannotWritePlaylist = "Mubo could not write the playlist to play, ";
// A folder is no media: handing the player one makes it let go of the playlist file.
const std::string kNoMedia = "/";

// How a command makes the player let go of "list.m3u" before it is written anew.
enum class Release { NameThenStop, StopNameStop };

// The bytes of the song list, read once for this command; nothing, after
// telling the user, when the file is missing or cannot be read.
std::optional<std::string> songListFor(Form1& f)
{
    auto bytes = f.os.fs.readFile(f.dataFile(songlist::kFileName));
    if (!bytes) f.os.dialogs.message(songlist::kMissingMessage);
    return bytes;
}

// For each entry in order, the path of every record whose display text is
// the entry, in file order: what reading the song list anew for every entry
// gives, from one pass over its bytes that copies no record it does not need.
std::vector<std::string> pathsOf(std::string_view songList, const std::vector<std::string>& entries)
{
    std::unordered_map<std::string_view, std::size_t> slotOf; // each text once
    slotOf.max_load_factor(0.25F); // most records are no entry's: let most buckets be empty
    slotOf.reserve(entries.size());
    for (const std::string& e : entries) slotOf.try_emplace(e, slotOf.size());
    std::vector<std::pair<std::size_t, std::string_view>> hits; // slot and path, in file order
    songlist::Reader reader(songList);
    songlist::SongView song;
    while (reader.next(song)) {
        if (!songlist::hasDisplayText(song.title)) continue;
        const auto it = slotOf.find(songlist::displayText(song.title));
        if (it != slotOf.end()) hits.emplace_back(it->second, song.path);
    }
    // The hits of each text together, still in file order.
    std::vector<std::size_t> first(slotOf.size() + 1, 0);
    for (const auto& hit : hits) ++first[hit.first + 1];
    std::partial_sum(first.begin(), first.end(), first.begin());
    std::vector<std::string_view> grouped(hits.size());
    std::vector<std::size_t> next(first.begin(), first.end() - 1);
    for (const auto& hit : hits) grouped[next[hit.first]++] = hit.second;

    std::vector<std::string> paths;
    for (const std::string& e : entries) {
        const std::size_t slot = slotOf.find(e)->second;
        for (std::size_t i = first[slot]; i < first[slot + 1]; ++i) paths.emplace_back(grouped[i]);
    }
    return paths;
}

// The path of the first record whose display text is the text; nothing when none is.
std::optional<std::string> firstPathOf(std::string_view songList, std::string_view text)
{
    songlist::Reader reader(songList);
    songlist::SongView song;
    while (reader.next(song))
        if (songlist::hasDisplayText(song.title) && songlist::displayText(song.title) == text)
            return std::string(song.path);
    return std::nullopt;
}

std::vector<std::string> entriesFrom(const ListBox& list, int first)
{
    std::vector<std::string> out;
    out.reserve(static_cast<std::size_t>(std::max(0, list.count() - first)));
    for (int i = first; i < list.count(); ++i) out.push_back(list.text(i));
    return out;
}

void deselectAll(ListBox& list)
{
    for (int i = 0; i < list.count(); ++i) list.setSelected(i, false);
}

void release(Form1& f, Release how)
{
    if (how == Release::StopNameStop) f.os.player.stop();
    f.os.player.setFileName(kNoMedia);
    f.os.player.stop();
}

void playSongEmbedded(Form1& f, const std::string& song)
{
    f.MediaPlayer1.setVisible(true);
    f.os.player.setSwitch('B', true);
    f.os.player.stop();
    f.os.player.open(song);
    f.os.player.setActivation(true);
    f.os.player.setSwitch('A', true);
    f.os.player.setSwitch('B', true);
    f.os.player.setSwitch('C', true);
}

void playPlaylistEmbedded(Form1& f, const std::string& playlist)
{
    f.MediaPlayer1.setVisible(true);
    f.os.player.setSwitch('B', true);
    f.os.player.stop();
    f.os.player.open(playlist);
    f.os.player.setActivation(true);
    f.os.player.setSwitch('A', true);
}

// Writes "list.m3u" from the entries and starts it in the chosen player. The
// file is written beside and renamed over, so a failed write leaves the old
// list whole; the player is then not started on it, and this says false. It
// is rewritten at every play, so nothing waits for it to reach the disk.
bool playEntries(Form1& f, const std::vector<std::string>& entries, std::string_view songList, Release how)
{
    const std::string bytes = m3u::encode(pathsOf(songList, entries));
    release(f, how);
    const std::string playlist = f.dataFile(kTemporaryPlaylist);
    if (!f.os.fs.replaceFile(playlist, bytes)) {
        f.os.dialogs.message(kCannotWritePlaylist + playlist + "! Please check that its folder can be written to.");
        return false;
    }
    if (f.winampSetting)
        f.playlistHandoff();
    else
        playPlaylistEmbedded(f, playlist);
    return true;
}

// The first entry whose text is the list's current text; the first entry
// when nothing is focused, as the message about it promises.
int startEntry(const ListBox& list)
{
    if (list.listIndex() < 0) return 0;
    const std::string current = list.currentText();
    for (int i = 0; i < list.count(); ++i)
        if (list.text(i) == current) return i;
    return list.count();
}

void playAll(Form1& f, ListBox& list, Release how)
{
    const auto songList = songListFor(f);
    if (!songList) return;
    playEntries(f, entriesFrom(list, 0), *songList, how);
}

// The song of the current text, alone; false when the song list is missing.
bool playCurrentAlone(Form1& f, const ListBox& list)
{
    if (list.listIndex() < 0) return true;
    const auto songList = songListFor(f);
    if (!songList) return false;
    const auto song = firstPathOf(*songList, list.currentText());
    if (!song) return true;
    if (f.winampSetting)
        f.songHandoff(*song);
    else
        playSongEmbedded(f, *song);
    return true;
}

void playAloneThenDeselect(Form1& f, ListBox& list)
{
    if (playCurrentAlone(f, list)) deselectAll(list);
}

void playSelectedAlone(Form1& f, ListBox& list)
{
    if (list.selCount() == 0) {
        f.os.dialogs.message(kSelectFirst);
        return;
    }
    playAloneThenDeselect(f, list);
}

} // namespace

void Form1::playOnwards(ListBox& list)
{
    if (list.selCount() == 0) os.dialogs.message(kNothingSelected);
    const auto songList = songListFor(*this);
    if (!songList) return;
    List3.clear();
    const std::vector<std::string> entries = entriesFrom(list, startEntry(list));
    for (const std::string& entry : entries) List3.addItem(entry);
    if (playEntries(*this, entries, *songList, Release::NameThenStop)) deselectAll(list);
}

void Form1::picture7Click()
{
    if (!List4.visible()) {
        list6play();
        return;
    }
    playAll(*this, List4, Release::NameThenStop);
}

void Form1::list6play() { playAll(*this, List6, Release::StopNameStop); }

void Form1::palClick()
{
    if (List4.visible())
        list4playalone();
    else
        playSelectedAlone(*this, List6);
}

void Form1::list4playalone() { playSelectedAlone(*this, List4); }

void Form1::playClick() { playAloneThenDeselect(*this, List1); }

void Form1::playAlone(ListBox& list) { playCurrentAlone(*this, list); }

} // namespace mubo

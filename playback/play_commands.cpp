#include "shell/form1.h"

#include "library/song_index.h"
#include "library/songlist.h"
#include "playlists/m3u.h"
#include "shell/data_files.h"

#include <optional>

namespace mubo {

namespace {

const char* const kNothingSelected = "Nothing is selected! I'll start playing from the beginning!";
const char* const kSelectFirst = "Please select a file first by left-clicking it and then try playing";
const std::string kCannotWritePlaylist = "Mubo could not write the playlist to play, ";
// A folder is no media: handing the player one makes it let go of the playlist file.
const std::string kNoMedia = "/";

// How a command makes the player let go of "list.m3u" before it is written anew.
enum class Release { NameThenStop, StopNameStop };

// The song list, read once for this command; nothing, after telling the
// user, when the file is missing or cannot be read.
std::optional<SongIndex> songListFor(Form1& f)
{
    auto index = f.readSongIndex();
    if (!index) f.os.dialogs.message(songlist::kMissingMessage);
    return index;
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

// Writes "list.m3u" and starts it in the chosen player. The file is written
// beside and renamed over, so a failed write leaves the old list whole; the
// player is then not started on it. It is rewritten at every play, so nothing
// waits for it to reach the disk.
void playPlaylist(Form1& f, const std::string& bytes, Release how)
{
    release(f, how);
    const std::string playlist = f.dataFile(kTemporaryPlaylist);
    if (!f.os.fs.replaceFile(playlist, bytes)) {
        f.os.dialogs.message(kCannotWritePlaylist + playlist + "! Please check that its folder can be written to.");
        return;
    }
    if (f.winampSetting)
        f.playlistHandoff();
    else
        playPlaylistEmbedded(f, playlist);
}

// The same, with the songs of the entries.
void playEntries(Form1& f, const std::vector<ListEntry>& entries, const SongIndex& songList, Release how)
{
    playPlaylist(f, m3u::playlistOf(entries, songList), how);
}

// The first entry that is the focused one, its text and its song; the first
// entry when nothing is focused, as the message about it promises.
int startEntry(const ListBox& list)
{
    if (list.listIndex() < 0) return 0;
    const ListEntry current = list.currentEntry();
    for (int i = 0; i < list.count(); ++i)
        if (list.holds(i, current)) return i;
    return list.count();
}

void playAll(Form1& f, ListBox& list, Release how)
{
    const std::optional<ListSongs> listed = f.readSongsOf(list); // the entries as they stand, copied nowhere
    if (!listed) {
        f.os.dialogs.message(songlist::kMissingMessage);
        return;
    }
    playPlaylist(f, m3u::playlistOf(listed->songs), how);
}

// The focused entry's song, alone; false when the song list is missing.
bool playCurrentAlone(Form1& f, const ListBox& list)
{
    if (list.listIndex() < 0) return true;
    const auto songList = songListFor(f);
    if (!songList) return false;
    const SongIndex::Song* found = songList->songOf(list.currentEntry());
    if (!found) return true;
    const std::string song(found->path);
    if (f.winampSetting)
        f.songHandoff(song);
    else
        playSongEmbedded(f, song);
    return true;
}

void playAloneThenDeselect(Form1& f, ListBox& list)
{
    if (playCurrentAlone(f, list)) Form1::deselectAll(list);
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
    const std::vector<ListEntry> entries = list.entries(startEntry(list));
    for (const ListEntry& entry : entries) List3.addItem(entry.text, entry.itemData);
    playEntries(*this, entries, *songList, Release::NameThenStop);
    deselectAll(list);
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

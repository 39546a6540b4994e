#include "shell/form1.h"

#include "library/song_index.h"
#include "library/songlist.h"
#include "playlists/m3u.h"
#include "shell/save_file.h"

#include <algorithm>
#include <optional>

namespace mubo {

namespace {

const char* const kNothingSelected = "Nothing is selected! I'll start playing from the beginning!";
const char* const kSelectFirst = "Please select a file first by left-clicking it and then try playing";
const std::string kTemporaryPlaylist = "list.m3u";
// A folder is no media: handing the player one makes it let go of the playlist file.
const std::string kNoMedia = "/";

// How a command makes the player let go of "list.m3u" before it is written anew.
enum class Release { NameThenStop, StopNameStop };

// The song list for this command; nothing, after telling the user, when it is missing.
std::optional<SongIndex> songIndexFor(Form1& f)
{
    auto index = f.readSongIndex();
    if (!index) f.os.dialogs.message(songlist::kMissingMessage);
    return index;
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
// list whole; the player is then not started on it, and this says false.
bool playEntries(Form1& f, const std::vector<std::string>& entries, const SongIndex& index, Release how)
{
    const std::string bytes = m3u::encode(m3u::pathsOf(entries, index));
    release(f, how);
    const std::string playlist = f.dataFile(kTemporaryPlaylist);
    if (!saveFile(f.os, playlist, bytes)) return false;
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
    const auto index = songIndexFor(f);
    if (!index) return;
    playEntries(f, entriesFrom(list, 0), *index, how);
}

// The song of the current text, alone; false when the song list is missing.
bool playCurrentAlone(Form1& f, const ListBox& list)
{
    if (list.listIndex() < 0) return true;
    const auto index = songIndexFor(f);
    if (!index) return false;
    const SongRecord* song = index->first(list.currentText());
    if (!song) return true;
    if (f.winampSetting)
        f.songHandoff(song->path);
    else
        playSongEmbedded(f, song->path);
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
    const auto index = songIndexFor(*this);
    if (!index) return;
    List3.clear();
    for (std::string& entry : entriesFrom(list, startEntry(list))) List3.addItem(std::move(entry));
    if (playEntries(*this, entriesFrom(List3, 0), *index, Release::NameThenStop)) deselectAll(list);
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

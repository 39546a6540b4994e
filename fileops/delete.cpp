#include "fileops/rescan.h"
#include "fileops/scratch_song.h"
#include "library/song_index.h"
#include "shell/form1.h"

#include <string>
#include <unordered_set>
#include <vector>

namespace mubo {

namespace {

struct DeleteTexts {
    const char* question;
    const char* failure;
};

const DeleteTexts kDeleteSelected{"You are gonna have to say goodbye to the selected files! You sure ??",
                                  "The File(s) could not be deleted due to some mysterical problem!"};
const DeleteTexts kDeleteAll{"You are gonna have to say goodbye to all the files in this list! You sure ??",
                             "The file(s) could not be deleted due to some mysterical problem!"};
const char* const kRescanQuestion = "The Files have been deleted! Do you want to re-scan your hard drive for Mp3s? ";
const char* const kSeveralFilesNote =
    "\r\n\r\nSome of these songs stand for more than one file, and each of these files will be deleted:";
// More would not fit on the screen; the rest are counted.
constexpr std::size_t kFilesShown = 20;

// The files of one scratch entry, each once.
using EntryFiles = std::vector<std::string>;

// An entry stands for its own song. One that keeps none stands for the songs
// the scratch playlist shows for its text: those of its records whose artist
// is ticked. A same-titled song of an artist that is not ticked is never the
// user's choice here.
std::vector<EntryFiles> filesOf(const Form1& f, const SongIndex& index, const std::vector<ListEntry>& entries)
{
    const std::unordered_set<std::string> ticked = fileops::tickedArtists(f.List2);
    std::vector<EntryFiles> out;
    out.reserve(entries.size());
    for (const ListEntry& entry : entries) {
        EntryFiles files;
        std::unordered_set<std::string> seen;
        const bool ownSong = !entry.itemData.empty();
        for (const SongIndex::Song* r : index.songsOf(entry))
            if ((ownSong || ticked.count(songlist::artistKey(r->artist))) && seen.emplace(r->path).second)
                files.emplace_back(r->path);
        out.push_back(std::move(files));
    }
    return out;
}

// The question, followed by the files of every entry that stands for more
// than one, so that none of them goes unannounced.
std::string confirmation(const char* question, const std::vector<EntryFiles>& plan)
{
    std::string text = question;
    std::unordered_set<std::string> named;
    std::size_t unlisted = 0;
    for (const EntryFiles& files : plan) {
        if (files.size() < 2) continue;
        if (named.empty()) text += kSeveralFilesNote;
        for (const std::string& path : files) {
            if (named.count(path)) continue;
            if (named.size() == kFilesShown) {
                ++unlisted;
                continue;
            }
            text += "\r\n" + path;
            named.insert(path);
        }
    }
    if (unlisted > 0) text += "\r\n... and " + std::to_string(unlisted) + " more";
    return text;
}

// Deletes file after file and stops at the first that cannot be found or
// deleted. A file met twice in one command is deleted once.
bool deleteFiles(FileSystem& fs, const std::vector<EntryFiles>& plan)
{
    std::unordered_set<std::string> deleted;
    for (const EntryFiles& files : plan) {
        for (const std::string& path : files) {
            if (deleted.count(path)) continue;
            if (!fs.exists(path) || !fs.removeForced(path)) return false;
            deleted.insert(path);
        }
    }
    return true;
}

void askToRescan(Form1& f)
{
    if (f.os.dialogs.message(kRescanQuestion, Buttons::YesNo) != Answer::Yes) return;
    if (f.Option4.value()) f.os.dialogs.message(fileops::kNoScanNotice);
    f.scanClick();
}

// Both delete commands: confirm, delete, then offer the re-scan. Without a
// song list there is nothing to tell which files the entries are.
void deleteSongs(Form1& f, const std::vector<ListEntry>& entries, const DeleteTexts& texts, bool listInWorkList)
{
    f.closeScratchButtons();
    const std::optional<SongIndex> index = f.readSongIndex();
    if (!index) {
        f.os.dialogs.message(songlist::kMissingMessage);
        return;
    }
    const std::vector<EntryFiles> plan = filesOf(f, *index, entries);
    if (f.os.dialogs.message(confirmation(texts.question, plan), Buttons::YesNoDefaultNo) != Answer::Yes) return;
    if (listInWorkList) { // Delete Selected keeps its entries in List3 while it runs
        f.List3.clear();
        for (const ListEntry& entry : entries) f.List3.addItem(entry.text, entry.itemData);
    }
    if (!deleteFiles(f.os.fs, plan)) f.os.dialogs.message(texts.failure);
    askToRescan(f);
}

std::vector<ListEntry> selectedEntries(const ListBox& list)
{
    std::vector<ListEntry> out;
    for (int i = 0; i < list.count(); ++i)
        if (list.selected(i)) out.push_back(list.entry(i));
    return out;
}

} // namespace

void Form1::command10Click() { deleteSongs(*this, selectedEntries(List1), kDeleteSelected, true); }

void Form1::command15Click() { deleteSongs(*this, List1.entries(), kDeleteAll, false); }

} // namespace mubo

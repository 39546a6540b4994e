#include "fileops/rescan.h"
#include "fileops/scratch_song.h"
#include "library/song_index.h"
#include "library/songlist.h"
#include "shell/form1.h"
#include "platform/text.h"

#include <string>
#include <string_view>

namespace mubo {

namespace {

const char* const kTitle = "Rename";
const char* const kPrompt =
    "Please enter the new name for this file (without the extension) \r\n"
    "EXISTING FILES WILL BE OVERWRITTEN SO DON'T BLAME ME LATER!";
const char* const kRescanQuestion = "Would you like to Re-scan your hard drive to incorporate the changes (RECOMMENDED)?";
const char* const kExtension = ".mp3";

#ifdef _WIN32
// Names Windows gives to devices, with any extension: "CON.mp3" is the console.
bool isDeviceName(const std::string& name)
{
    std::string upper = upperAscii(name);
    upper.erase(upper.find_last_not_of(' ') + 1);
    for (const char* device : {"CON", "PRN", "AUX", "NUL"})
        if (upper == device) return true;
    return upper.size() == 4 && (upper.compare(0, 3, "COM") == 0 || upper.compare(0, 3, "LPT") == 0) &&
           upper[3] >= '1' && upper[3] <= '9';
}

bool holdsControlCharacter(const std::string& name)
{
    for (unsigned char c : name)
        if (c < 32) return true;
    return false;
}
#endif

// Why a typed name cannot be a file name in the song's folder; empty when it can.
std::string refusalOf(const std::string& name)
{
#ifdef _WIN32
    if (name.find_first_of("\\/:*?\"<>|") != std::string::npos || holdsControlCharacter(name))
        return "A file name cannot hold \\ / : * ? \" < > | or a control character: the file keeps its old name.";
    if (isDeviceName(name)) return "\"" + name + "\" names a device, not a file: the file keeps its old name.";
#else
    if (name.find('/') != std::string::npos || name.find('\0') != std::string::npos)
        return "A file name cannot hold \"/\" or a NUL character: the file keeps its old name.";
#endif
    // The next search would leave such a file out of the song list, and the song out of every list.
    if (!songlist::storable(name))
        return "A file name cannot hold a double quote or a line break, as the song list could not name the file: "
               "the file keeps its old name.";
    if (name.find_first_not_of(' ') == std::string::npos)
        return "A file name needs more than spaces: the file keeps its old name.";
    if (name == "." || name == "..") return "\"" + name + "\" names a folder, not a file: the file keeps its old name.";
    // The search takes the title from the third hyphen-separated piece alone,
    // so after a third hyphen the ".mp3" is lost, and with it the song's entry.
    if (!songlist::hasDisplayText(songlist::recordFor(name + kExtension).title))
        return "With more than two hyphens in it, the name cannot be split into artist, middle part and title: the "
               "song would drop out of every list after the next search. The file keeps its old name.";
    return {};
}

// The folder part of the short path, every component but the last followed
// by its separator, then the new name and the extension in small letters.
std::string newPathFor(const std::string& shortPath, const std::string& name)
{
    return shortPath.substr(0, shortPath.find_last_of(kSeparators) + 1) + name + kExtension;
}

enum class Outcome { Renamed, Kept, BothKept };

// One rename(2) where the file system allows it; otherwise a copy that
// replaces whatever stands at the new path, and only then the forced deletion.
Outcome giveNewName(FileSystem& fs, const std::string& from, const std::string& to)
{
    if (fs.renameFile(from, to)) return Outcome::Renamed;
    if (!fs.copyFile(from, to)) return Outcome::Kept;
    return fs.removeForced(from) ? Outcome::Renamed : Outcome::BothKept;
}

// The entries of the renamed song: those of its old text that keep its path,
// and those that keep no song of their own. Another song of that title stays.
void removeEntriesOf(ListBox& list, const std::string& text, const std::string& path)
{
    for (int i = list.count() - 1; i >= 0; --i)
        if (list.text(i) == text && (list.itemData(i).empty() || list.itemData(i) == path)) list.removeItem(i);
}

void offerRescan(Form1& f)
{
    if (f.os.dialogs.message(kRescanQuestion, Buttons::YesNo) != Answer::Yes) return;
    const std::string songList = f.dataFile(songlist::kFileName);
    if (!f.Option4.value() && f.os.fs.exists(songList)) f.os.fs.removeForced(songList);
    if (f.Option4.value()) f.os.dialogs.message(fileops::kNoScanNotice);
    f.List2.clear();
    f.scanClick();
}

void tellKept(Form1& f, const std::string& oldPath, const std::string& newPath)
{
    f.os.dialogs.message("The file could not be given the new name " + newPath + ". It keeps its old name " + oldPath +
                         ".");
}

// Another spelling of the file's own name on a drive that folds letter case
// ("Intro.MP3" to "Intro.mp3" on FAT, exFAT or NTFS): the new name finds the
// old file, and the folder lists no entry of that very spelling. Drives
// through FUSE number each spelling apart, so there the name is taken to find
// the old file when no other entry of the folder folds to it.
bool isOtherSpellingOfItself(FileSystem& fs, const std::string& oldPath, const std::string& newPath)
{
    const std::string oldName = fileNameOf(oldPath), newName = fileNameOf(newPath);
    if (newName == oldName || upperAscii(newName) != upperAscii(oldName) || !fs.exists(newPath)) return false;
    FolderEntries entries;
    if (!fs.readFolder(folderOf(newPath), entries)) return false;
    bool otherFolds = false;
    for (const std::string& entry : entries.files) {
        if (entry == newName) return false;
        otherFolds = otherFolds || (entry != oldName && upperAscii(entry) == upperAscii(newName));
    }
    return fs.sameFile(oldPath, newPath) || !otherFolds;
}

// Another song of the new name is replaced only when the user says so; Enter keeps it.
bool replaceAgreed(Form1& f, const std::string& oldPath, const std::string& newPath)
{
    return f.os.dialogs.message("There is a file named " + newPath + " already. Do you want to replace it with " +
                                    oldPath + "? The file that is there now would be lost.",
                                Buttons::YesNoDefaultNo) == Answer::Yes;
}

// Tells what went wrong and whether the disk changed at all.
bool renamed(Form1& f, const std::string& oldPath, const std::string& newPath)
{
    // Only a rename gives a file another spelling of its name: a copy onto
    // the file itself and the deletion would lose it.
    if (isOtherSpellingOfItself(f.os.fs, oldPath, newPath)) {
        if (f.os.fs.renameFile(oldPath, newPath)) return true;
        tellKept(f, oldPath, newPath);
        return false;
    }
    if (newPath == oldPath || f.os.fs.sameFile(oldPath, newPath)) {
        f.os.dialogs.message("The new name is the name the file already has: " + oldPath + " stays as it is.");
        return false;
    }
    if (f.os.fs.exists(newPath) && !replaceAgreed(f, oldPath, newPath)) return false;
    switch (giveNewName(f.os.fs, oldPath, newPath)) {
    case Outcome::Renamed: return true;
    case Outcome::Kept: tellKept(f, oldPath, newPath); return false;
    case Outcome::BothKept:
        f.os.dialogs.message("The file was copied to " + newPath + ", but the old file " + oldPath +
                             " could not be deleted. Both files are on the disk now.");
        return true;
    }
    return false;
}

} // namespace

void Form1::renameClick()
{
    // Without a focused entry the current text is empty, which a song of an
    // empty display text would match: a file the user never pointed at.
    if (List1.listIndex() < 0) return;
    const ListEntry old = List1.currentEntry();
    const std::optional<SongIndex> index = readSongIndex();
    if (!index) {
        os.dialogs.message(songlist::kMissingMessage);
        return;
    }
    const std::optional<SongRecord> record = fileops::songOfEntry(*index, List2, old);
    if (!record) return;
    const std::optional<std::string> name = os.dialogs.inputBox(kPrompt, kTitle, record->artist + "-" + old.text);
    if (!name || name->empty()) return;
    if (const std::string refusal = refusalOf(*name); !refusal.empty()) {
        os.dialogs.message(refusal);
        return;
    }
    if (!os.fs.exists(record->path)) {
        os.dialogs.message("The song file " + record->path + " is not there any more, so it cannot be renamed.");
        return;
    }
    if (!renamed(*this, record->path, newPathFor(os.fs.shortPath(record->path), *name))) return;
    removeEntriesOf(List1, old.text, record->path);
    offerRescan(*this);
}

} // namespace mubo

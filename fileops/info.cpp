/*
 * Tells the user about the current entry of List1 in one message: the song index gives the entry's
 * record, the file system gives the size for its path, and the lists give the totals.
 */
#include "fileops/scratch_song.h"
#include "library/song_index.h"
#include "shell/form1.h"

#include <string>

namespace mubo {

namespace {

const char* const kBreak = "\r\n\r\n";

std::string sizeLine(FileSystem& fs, const std::string& path)
{
    // Tests whether there is a size, not its value, so an empty file still reads "0 bytes".
    if (const std::optional<std::uint64_t> size = fs.fileSize(fs.shortPath(path)))
        return "The Size of the file is " + std::to_string(*size) + " bytes";
    return "The file " + path + " is not there any more";
}

} // namespace

void Form1::infoClick()
{
    const std::optional<SongIndex> index = readSongIndex();
    if (!index) {
        os.dialogs.message(songlist::kMissingMessage);
        return;
    }
    const std::optional<SongRecord> record = fileops::songOfEntry(*index, List2, List1.currentEntry());
    // An entry that leads to no song ends the command silently, before the record is dereferenced
    // below.
    if (!record) return;
    os.dialogs.message("The Selected file is " + record->title + kBreak + sizeLine(os.fs, record->path) + kBreak +
                       "Total Number of artists = " + std::to_string(List2.count()) + kBreak +
                       "Total Number of songs in the Scratch playlist = " + std::to_string(List1.count()) + kBreak +
                       "Total Number of Songs in the final playlist = " + std::to_string(List4.count()));
}

} // namespace mubo

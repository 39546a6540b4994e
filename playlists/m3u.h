#pragma once

// The playlist line format: one song path a line, as stored in its song
// record, each line ended by CR LF, nothing else. Saved playlists and the
// temporary "list.m3u" are written the same way.

#include "library/songlist.h"
#include "platform/controls.h"

#include <string>
#include <string_view>
#include <vector>

namespace mubo {

class SongIndex;

namespace m3u {

// The bytes of a playlist of the given paths; an empty list gives no bytes.
std::string encode(const std::vector<std::string>& paths);
// The playlist of the given list entries: for each entry, in order, the path
// of each record it stands for (its own song, or without one every record of
// its display text, in song-list order).
std::string playlistOf(const std::vector<ListEntry>& entries, const SongIndex& index);
// The playlist of the songs, in order.
std::string playlistOf(const std::vector<const songlist::SongView*>& songs);
// The lines of a playlist another program may have written: CR LF, LF or CR
// line ends, and a UTF-8 byte-order mark before the first line. Views into the bytes.
std::vector<std::string_view> lines(std::string_view bytes);

} // namespace m3u
} // namespace mubo

#pragma once

// What a line of a playlist names when another program wrote it: a path as
// the song list stores it, a "file:" URL, a path relative to the playlist's
// own folder, or any of these in Windows-1252 rather than UTF-8.

#include <string>
#include <string_view>
#include <vector>

namespace mubo::m3u {

// The paths a playlist line may stand for, best first, each once: the line
// as it stands; the path its "file:" URL names, or the line made absolute
// against the playlist's folder, with "." and ".." taken out; and the same
// again for the line read as Windows-1252 where it is not UTF-8. None for a
// blank line or a comment or header line (one beginning with "#"), which
// names no song.
std::vector<std::string> pathsNamedBy(std::string_view line, const std::string& playlistFolder);
// Whether the line names a song at all: it is neither blank nor a comment or header line.
bool namesSong(std::string_view line);

// The text of Windows-1252 bytes as UTF-8; bytes that code page leaves
// undefined stand for the control characters of the same number.
std::string utf8FromWindows1252(std::string_view bytes);

} // namespace mubo::m3u

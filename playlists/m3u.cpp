#include "playlists/m3u.h"

#include "library/song_index.h"

namespace mubo::m3u {

std::string encode(const std::vector<std::string>& paths)
{
    std::string out;
    for (const std::string& p : paths) {
        out += p;
        out += "\r\n";
    }
    return out;
}

std::string playlistOf(const std::vector<ListEntry>& entries, const SongIndex& index)
{
    const std::vector<const SongIndex::Song*> songs = index.songsOfEach(entries);
    std::size_t size = 0;
    for (const SongIndex::Song* r : songs) size += r->path.size() + 2;
    std::string out;
    out.reserve(size);
    for (const SongIndex::Song* r : songs) {
        out += r->path;
        out += "\r\n";
    }
    return out;
}

std::vector<std::string> lines(std::string_view bytes)
{
    constexpr std::string_view kBom = "\xEF\xBB\xBF";
    if (bytes.substr(0, kBom.size()) == kBom) bytes.remove_prefix(kBom.size());
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = start;
        while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n') ++end;
        out.emplace_back(bytes.substr(start, end - start));
        if (end == bytes.size()) break;
        start = end + (bytes.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    return out;
}

} // namespace mubo::m3u

#include "playlists/m3u.h"

#include "library/song_index.h"

#include <algorithm>

namespace mubo::m3u {

namespace {

// The one playlist line: the path, then CR LF.
constexpr std::string_view kLineEnd = "\r\n";

template <typename Items, typename PathOf>
std::string linesOf(const Items& items, PathOf pathOf)
{
    std::size_t size = 0;
    for (const auto& item : items) size += std::string_view(pathOf(item)).size() + kLineEnd.size();
    std::string out;
    out.reserve(size);
    for (const auto& item : items) {
        out += pathOf(item);
        out += kLineEnd;
    }
    return out;
}

} // namespace

std::string encode(const std::vector<std::string>& paths)
{
    return linesOf(paths, [](const std::string& p) -> const std::string& { return p; });
}

std::string playlistOf(const std::vector<ListEntry>& entries, const SongIndex& index)
{
    return playlistOf(index.songsOfEach(entries));
}

std::string playlistOf(const std::vector<const songlist::SongView*>& songs)
{
    return linesOf(songs, [](const songlist::SongView* r) -> const auto& { return r->path; });
}

std::vector<std::string_view> lines(std::string_view bytes)
{
    constexpr std::string_view kBom = "\xEF\xBB\xBF";
    if (bytes.substr(0, kBom.size()) == kBom) bytes.remove_prefix(kBom.size());
    std::vector<std::string_view> out;
    std::size_t start = 0;
    // The next CR and the next LF, each sought again only once the lines have passed it,
    // so that a file of one kind of line end is not searched to its end for the other at every line.
    std::size_t cr = std::min(bytes.find('\r'), bytes.size()), lf = std::min(bytes.find('\n'), bytes.size());
    const auto next = [&](std::size_t& at, char c, std::size_t from) {
        if (at < from) at = std::min(bytes.find(c, from), bytes.size());
        return at;
    };
    while (start < bytes.size()) {
        const std::size_t end = std::min(next(cr, '\r', start), next(lf, '\n', start));
        out.push_back(bytes.substr(start, end - start));
        if (end == bytes.size()) break;
        start = end + (bytes.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    return out;
}

} // namespace mubo::m3u

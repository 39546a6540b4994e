/*
 * Resolves a scratch entry to a full song record through the song index, by the entry's item data
 * or else by its text.
 */
#include "fileops/scratch_song.h"

#include <vector>

namespace mubo::fileops {

std::unordered_set<std::string> tickedArtists(const ListBox& artists)
{
    std::unordered_set<std::string> keys;
    for (int i = 0; i < artists.count(); ++i)
        if (artists.ticked(i)) keys.emplace(artists.text(i));
    return keys;
}

std::optional<SongRecord> songOfEntry(const SongIndex& index, const ListBox& artists, const ListEntry& entry)
{
    // Item data settles the matter: if the index finds no song for it, the text is not tried.
    if (!entry.itemData.empty()) {
        const SongIndex::Song* own = index.songOf(entry);
        return own ? std::optional(songlist::toRecord(*own)) : std::nullopt;
    }
    const std::vector<const SongIndex::Song*> songs = index.matching(entry.text);
    if (songs.empty()) return std::nullopt;
    const std::unordered_set<std::string> ticked = tickedArtists(artists);
    // With several ticked artists, the order of the matches decides.
    for (const SongIndex::Song* song : songs)
        if (ticked.count(songlist::artistKey(song->artist))) return songlist::toRecord(*song);
    return songlist::toRecord(*songs.front());
}

} // namespace mubo::fileops

#pragma once

// The artist list's positions, found by an artist key: built once for a
// command that ticks many artists, so that every tick and every record of
// the song list is matched to its artist by one table. RecordArtists notes
// that match for each record of the song list, record by record.

#include "library/songlist.h"
#include "platform/controls.h"
#include "platform/text_index.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace mubo {

class ArtistPositions {
public:
    static constexpr std::uint32_t kNone = TextIndex::kNone;

    explicit ArtistPositions(const ListBox& artists) : artists_(artists)
    {
        const auto count = static_cast<std::uint32_t>(artists.count());
        index_.reserve(count);
        first_.reserve(count);
        for (std::uint32_t i = 0; i < count; ++i)
            first_.push_back(index_.insert(artists.text(static_cast<int>(i)), i, TextAt{artists_}));
    }
    // The first position whose text is the key; kNone when none is.
    std::uint32_t find(std::string_view key) const { return index_.find(key, TextAt{artists_}); }
    // The first position holding the same text as the one given.
    std::uint32_t firstOf(int position) const { return first_[static_cast<std::size_t>(position)]; }

private:
    struct TextAt {
        const ListBox& artists;
        std::string_view operator()(std::uint32_t i) const { return artists.text(static_cast<int>(i)); }
    };

    const ListBox& artists_;
    TextIndex index_;
    std::vector<std::uint32_t> first_;
};

class RecordArtists {
public:
    explicit RecordArtists(const ArtistPositions& artists) : artists_(artists) {}
    // Notes the next record of the song list.
    void see(const songlist::SongView& r)
    {
        // Songs of one artist mostly come together: the key just met needs no second look.
        if (!keyMade_ || !songlist::hasArtistKey(r.artist, key_)) {
            songlist::assignArtistKey(key_, r.artist);
            keyMade_ = true;
            artistOfRun_ = artists_.find(key_);
        }
        artistOfRecord_.push_back(artistOfRun_);
    }
    // Of the record at that place: the artist list's first position of its
    // artist; kNone when the list has none.
    std::uint32_t artistOf(std::size_t record) const { return artistOfRecord_[record]; }

private:
    const ArtistPositions& artists_;
    std::string key_;
    bool keyMade_ = false;
    std::uint32_t artistOfRun_ = ArtistPositions::kNone;
    std::vector<std::uint32_t> artistOfRecord_;
};

} // namespace mubo

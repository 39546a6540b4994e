#include "library/song_index.h"

#include "shell/form1.h"

namespace mubo {

SongIndex::SongIndex(std::vector<SongRecord> records) : records_(std::move(records))
{
    // The views point into records_, which never changes after this.
    for (std::size_t i = 0; i < records_.size(); ++i) {
        const SongRecord& r = records_[i];
        if (songlist::hasDisplayText(r.title)) byDisplayText_[songlist::displayText(r.title)].push_back(i);
        byPath_[r.path].push_back(i);
    }
}

std::vector<const SongRecord*> SongIndex::at(const Positions* positions) const
{
    std::vector<const SongRecord*> out;
    if (!positions) return out;
    out.reserve(positions->size());
    for (std::size_t i : *positions) out.push_back(&records_[i]);
    return out;
}

std::vector<const SongRecord*> SongIndex::matching(const std::string& entry) const
{
    const auto it = byDisplayText_.find(entry);
    return at(it == byDisplayText_.end() ? nullptr : &it->second);
}

const SongRecord* SongIndex::first(const std::string& entry) const
{
    const auto it = byDisplayText_.find(entry);
    return it == byDisplayText_.end() ? nullptr : &records_[it->second.front()];
}

std::vector<const SongRecord*> SongIndex::withPath(const std::string& path) const
{
    const auto it = byPath_.find(path);
    return at(it == byPath_.end() ? nullptr : &it->second);
}

std::optional<SongIndex> Form1::readSongIndex()
{
    auto records = readSongList();
    if (!records) return std::nullopt;
    return SongIndex(std::move(*records));
}

} // namespace mubo

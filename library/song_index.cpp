#include "library/song_index.h"

#include "platform/filesystem.h"
#include "platform/text_index.h"
#include "shell/form1.h"

#include <algorithm>
#include <optional>

namespace mubo {

namespace {

bool displayKey(const SongIndex::Song& r, std::string_view& key)
{
    if (!songlist::hasDisplayText(r.title)) return false;
    key = songlist::displayText(r.title);
    return true;
}

bool pathKey(const SongIndex::Song& r, std::string_view& key)
{
    key = r.path;
    return true;
}

} // namespace

SongIndex::SongIndex(std::string bytes) : SongIndex(songlist::Bytes(std::move(bytes))) {}

SongIndex::SongIndex(songlist::Bytes bytes) : SongIndex(std::move(bytes), songlist::Lent<std::vector<Song>>()) {}

SongIndex::SongIndex(songlist::Bytes bytes, songlist::Lent<std::vector<Song>> recordStorage)
    : bytes_(std::make_unique<const songlist::Bytes>(std::move(bytes))), records_(std::move(recordStorage))
{
    std::vector<Song>& records = records_.storage();
    records.clear(); // lent storage still holds the views of the last read
    songlist::Reader reader(bytes_->view());
    Song song;
    while (reader.next(song)) records.push_back(song);
    byDisplayText_.keyOf = displayKey;
    byPath_.keyOf = pathKey;
}

// The keys are views into bytes_, which never changes after construction.
void SongIndex::build(Chains& chains) const
{
    chains.built = true;
    chains.firsts.reserve(records().size());
    chains.next.assign(records().size(), kEnd);
    chains.keys.assign(records().size(), {});
    std::vector<std::uint32_t> tail(records().size(), kEnd); // by the key's first record
    const auto keyOfRecord = [&](std::uint32_t r) { return chains.keys[r]; };
    for (std::uint32_t i = 0; i < records().size(); ++i) {
        std::string_view& key = chains.keys[i];
        if (!chains.keyOf(records()[i], key)) continue;
        const std::uint32_t first = chains.firsts.insert(key, i, keyOfRecord);
        if (first != i) chains.next[tail[first]] = i;
        tail[first] = i;
    }
}

std::uint32_t SongIndex::head(Chains& chains, std::string_view key) const
{
    if (!chains.built) build(chains);
    return chains.firsts.find(key, [&](std::uint32_t r) { return chains.keys[r]; });
}

std::vector<const SongIndex::Song*> SongIndex::follow(Chains& chains, std::string_view key) const
{
    std::vector<const Song*> out;
    for (std::uint32_t i = head(chains, key); i != kEnd; i = chains.next[i]) out.push_back(&records()[i]);
    return out;
}

std::vector<const SongIndex::Song*> SongIndex::matching(const std::string& entry) const
{
    return follow(byDisplayText_, entry);
}

const SongIndex::Song* SongIndex::first(const std::string& entry) const
{
    const std::uint32_t i = head(byDisplayText_, entry);
    return i == kEnd ? nullptr : &records()[i];
}


std::vector<const SongIndex::Song*> SongIndex::songsOf(const ListEntry& entry) const
{
    if (entry.itemData.empty()) return matching(entry.text);
    const std::uint32_t i = head(byPath_, entry.itemData);
    if (i == kEnd) return {};
    return {&records()[i]};
}

template <class Key, class KeyOfRecord>
SongIndex::Found SongIndex::withKeyEach(const std::vector<Key>& keys, const KeyOfRecord& keyOfRecord) const
{
    Found out;
    std::vector<std::size_t> firstKeyOf; // of each distinct key, its first place
    TextIndex distinct;
    distinct.reserve(keys.size());
    const auto keyText = [&](std::uint32_t d) { return std::string_view(keys[firstKeyOf[d]]); };
    out.groupOf_.resize(keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const auto next = static_cast<std::uint32_t>(firstKeyOf.size());
        out.groupOf_[i] = distinct.insert(keys[i], next, keyText);
        if (out.groupOf_[i] == next) firstKeyOf.push_back(i);
    }
    // One pass over the records notes each hit; the hits are then laid out
    // key by key, each key's in file order.
    std::vector<std::uint32_t> hitKey, hitRecord;
    for (std::uint32_t r = 0; r < records().size(); ++r)
        if (const std::uint32_t d = distinct.find(keyOfRecord(records()[r]), keyText); d != TextIndex::kNone) {
            hitKey.push_back(d);
            hitRecord.push_back(r);
        }
    out.begin_.assign(firstKeyOf.size() + 1, 0);
    for (const std::uint32_t d : hitKey) ++out.begin_[d + 1];
    for (std::size_t d = 1; d < out.begin_.size(); ++d) out.begin_[d] += out.begin_[d - 1];
    out.end_.assign(out.begin_.begin(), out.begin_.end() - 1);
    out.begin_.pop_back();
    out.songs_.resize(hitKey.size());
    for (std::size_t h = 0; h < hitKey.size(); ++h) out.songs_[out.end_[hitKey[h]]++] = &records()[hitRecord[h]];
    return out;
}

SongIndex::Found SongIndex::withPathEach(const std::vector<std::string_view>& paths) const
{
    return withKeyEach(paths, [](const Song& r) { return r.path; });
}

SongIndex::Found SongIndex::withSameFileEach(const std::vector<std::string_view>& paths) const
{
    std::vector<std::string> keys;
    keys.reserve(paths.size());
    for (const std::string_view path : paths) keys.push_back(fileNameKey(path));
    Found out = withKeyEach(keys, [](const Song& r) { return fileNameKey(r.path); });
    for (std::size_t g = 0; g < out.begin_.size(); ++g) {
        const Songs same = Songs(out.songs_).subspan(out.begin_[g], out.end_[g] - out.begin_[g]);
        if (std::any_of(same.begin(), same.end(), [&](const Song* r) { return r->path != same.front()->path; }))
            out.end_[g] = out.begin_[g];
    }
    return out;
}

// Defined before its callers, which are all in this file.
template <class EntryAt>
std::vector<const SongIndex::Song*> SongIndex::songsOfEach(std::size_t entries, const EntryAt& entryAt) const
{
    // The songs of the entries with item data: the first record of each path,
    // found in one pass over the records against a table of those paths.
    std::vector<std::size_t> entryOf; // of each distinct path, its first entry
    TextIndex paths;
    const auto pathText = [&](std::uint32_t d) { return entryAt(entryOf[d]).itemData; };
    std::vector<std::uint32_t> pathOf(entries, kEnd);
    for (std::size_t i = 0; i < entries; ++i) {
        const std::string_view path = entryAt(i).itemData;
        if (path.empty()) continue;
        if (entryOf.empty()) paths.reserve(entries);
        const auto next = static_cast<std::uint32_t>(entryOf.size());
        pathOf[i] = paths.insert(path, next, pathText);
        if (pathOf[i] == next) entryOf.push_back(i);
    }
    std::vector<std::uint32_t> firstRecordOf(entryOf.size(), kEnd);
    for (std::uint32_t r = 0; r < records().size() && !entryOf.empty(); ++r)
        if (const std::uint32_t d = paths.find(records()[r].path, pathText); d != kEnd && firstRecordOf[d] == kEnd)
            firstRecordOf[d] = r;

    std::vector<const Song*> out;
    out.reserve(entries);
    for (std::size_t i = 0; i < entries; ++i) {
        if (const ListEntryView entry = entryAt(i); entry.itemData.empty()) {
            for (std::uint32_t r = head(byDisplayText_, entry.text); r != kEnd; r = byDisplayText_.next[r])
                out.push_back(&records()[r]);
        } else if (const std::uint32_t r = firstRecordOf[pathOf[i]]; r != kEnd) {
            out.push_back(&records()[r]);
        }
    }
    return out;
}

std::vector<const SongIndex::Song*> SongIndex::songsOfEach(const std::vector<ListEntry>& entries) const
{
    return songsOfEach(entries.size(), [&](std::size_t i) { return ListEntryView{entries[i].text, entries[i].itemData}; });
}

std::vector<const SongIndex::Song*> SongIndex::songsOfEach(const ListBox& list) const
{
    return songsOfEach(static_cast<std::size_t>(list.count()), [&](std::size_t i) {
        return ListEntryView{list.text(static_cast<int>(i)), list.itemData(static_cast<int>(i))};
    });
}

const SongIndex::Song* SongIndex::songOf(const ListEntry& entry) const
{
    const std::uint32_t i = entry.itemData.empty() ? head(byDisplayText_, entry.text) : head(byPath_, entry.itemData);
    return i == kEnd ? nullptr : &records()[i];
}

std::optional<songlist::Bytes> Form1::readSongList()
{
    songlist::Bytes bytes = songlist::Bytes::borrowing(songListStorage);
    if (!os.fs.readFileInto(dataFile(songlist::kFileName), bytes.storage())) return std::nullopt;
    return bytes;
}

std::optional<SongIndex> Form1::readSongIndex()
{
    std::optional<songlist::Bytes> bytes = readSongList();
    if (!bytes) return std::nullopt;
    return SongIndex(std::move(*bytes), songlist::Lent<std::vector<SongIndex::Song>>::borrowing(songRecordStorage));
}

} // namespace mubo

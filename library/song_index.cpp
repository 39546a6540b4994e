/*
 * Answers which song records belong to a display text or a path without rescanning the records for
 * each question. Single lookups go through two chained tables, each built from all the records at
 * its first use. Batches number their distinct keys first, then pass once over the records and
 * group the hits. Both ways work with record numbers and at the end hand out pointers into the
 * index's records, so a result is usable only while those records live. The form's methods read
 * the song-list file into lent storage and build an index from it.
 */
#include "library/song_index.h"

#include "platform/filesystem.h"
#include "platform/text_index.h"
#include "shell/form1.h"

#include <algorithm>
#include <optional>

namespace mubo {

// A record without display text yields no key, so build leaves it out of the chains and no entry
// text can find it.
bool SongIndex::displayKey(const Song& r, std::string_view& key)
{
    if (!songlist::hasDisplayText(r.title)) return false;
    key = songlist::displayText(r.title);
    return true;
}

bool SongIndex::pathKey(const Song& r, std::string_view& key)
{
    key = r.path;
    return true;
}

SongIndex::SongIndex(std::string bytes) : SongIndex(songlist::Bytes(std::move(bytes))) {}

SongIndex::SongIndex(songlist::Bytes bytes) : SongIndex(std::move(bytes), songlist::Lent<std::vector<Song>>()) {}

SongIndex::SongIndex(songlist::Bytes bytes, songlist::Lent<std::vector<Song>> recordStorage)
    : SongIndex(std::move(bytes), std::move(recordStorage), [](const Song&, std::uint32_t) {})
{
}

// The keys are views into bytes_, which never changes after construction.
void SongIndex::build(Chains& chains) const
{
    chains.built = true;
    chains.firsts.reserve(records().size());
    chains.next.assign(records().size(), kEnd);
    chains.keys.assign(records().size(), {});
    // Holds the last record so far of each chain, so that appending needs no walk along it. With
    // records 0, 2 and 5 sharing a key, tail[0] goes 0, 2, 5 while next[0] becomes 2 and next[2]
    // becomes 5; next[5] stays kEnd.
    std::vector<std::uint32_t> tail(records().size(), kEnd); // by the key's first record
    const auto keyOfRecord = [&](std::uint32_t r) { return chains.keys[r]; };
    for (std::uint32_t i = 0; i < records().size(); ++i) {
        // A reference, so that the key is in chains.keys before the insert: keyOfRecord reads the
        // texts to compare from there.
        std::string_view& key = chains.keys[i];
        if (!chains.keyOf(records()[i], key)) continue;
        const std::uint32_t first = chains.firsts.insert(key, i, keyOfRecord);
        if (first != i) chains.next[tail[first]] = i;
        tail[first] = i;
    }
}

std::uint32_t SongIndex::head(Chains& chains, std::string_view key) const
{
    // The first lookup fills the table inside a const call, so two threads must not make it at
    // once.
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
    // A path the song list no longer has gives nothing; there is no falling back to the display
    // text.
    if (i == kEnd) return {};
    return {&records()[i]};
}

SongIndex::Finder::Finder(std::vector<std::string_view> keys) : keys_(std::move(keys))
{
    distinct_.reserve(keys_.size());
    groupOf_.resize(keys_.size());
    for (std::size_t i = 0; i < keys_.size(); ++i) {
        // The number a new key would get. Keys a, b, a give groupOf_ 0, 1, 0 and firstKeyOf_ 0, 1:
        // the second a gets back 0 instead of 2, so nothing is added for it.
        const auto next = static_cast<std::uint32_t>(firstKeyOf_.size());
        groupOf_[i] = distinct_.insert(keys_[i], next, KeyText{*this});
        if (groupOf_[i] == next) firstKeyOf_.push_back(static_cast<std::uint32_t>(i));
    }
}

// The records seen are laid out key by key, each key's in file order.
SongIndex::Found SongIndex::Finder::found(const SongIndex& index) const
{
    Found out;
    out.groupOf_ = groupOf_;
    // A counting sort, which keeps file order within each key. Hits for keys 1, 0, 1 are counted
    // one place up and summed to begin_ 0, 1, 3. end_ starts as 0, 1 and moves on with each record
    // placed, ending as 1, 3. The extra last element also keeps end() - 1 valid when there are no
    // keys.
    out.begin_.assign(firstKeyOf_.size() + 1, 0);
    for (const std::uint32_t d : hitKey_) ++out.begin_[d + 1];
    for (std::size_t d = 1; d < out.begin_.size(); ++d) out.begin_[d] += out.begin_[d - 1];
    out.end_.assign(out.begin_.begin(), out.begin_.end() - 1);
    out.begin_.pop_back();
    out.songs_.resize(hitKey_.size());
    for (std::size_t h = 0; h < hitKey_.size(); ++h) out.songs_[out.end_[hitKey_[h]]++] = &index.records()[hitRecord_[h]];
    return out;
}

template <class KeyOfRecord>
SongIndex::Found SongIndex::withKeyEach(std::vector<std::string_view> keys, const KeyOfRecord& keyOfRecord) const
{
    Finder finder(std::move(keys));
    // The key may be a temporary string: see only compares it and keeps numbers, so it need not
    // outlive the call.
    for (std::uint32_t r = 0; r < records().size(); ++r) finder.see(keyOfRecord(records()[r]), r);
    return finder.found(*this);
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
    Found out = withKeyEach({keys.begin(), keys.end()}, [](const Song& r) { return fileNameKey(r.path); });
    for (std::size_t g = 0; g < out.begin_.size(); ++g) {
        const Songs same = Songs(out.songs_).subspan(out.begin_[g], out.end_[g] - out.begin_[g]);
        // Repeated records of one path pass this test. One differing path empties the whole group
        // by closing its range; its pointers stay in songs_ but are no longer reachable through
        // of.
        if (std::any_of(same.begin(), same.end(), [&](const Song* r) { return r->path != same.front()->path; }))
            out.end_[g] = out.begin_[g];
    }
    return out;
}

// Defined before its callers, which are all in this file.
template <class EntryAt>
std::vector<const SongIndex::Song*> SongIndex::songsOfEntries(std::size_t entries, const EntryAt& entryAt,
                                                              const Found& byItemData) const
{
    std::vector<const Song*> out;
    out.reserve(entries);
    for (std::size_t i = 0; i < entries; ++i) {
        if (const ListEntryView entry = entryAt(i); entry.itemData.empty()) {
            // head must run before next is read, since it may be what builds the table. Following
            // the chain here avoids a vector for each entry.
            for (std::uint32_t r = head(byDisplayText_, entry.text); r != kEnd; r = byDisplayText_.next[r])
                out.push_back(&records()[r]);
        } else if (const Songs found = byItemData.of(i); !found.empty()) {
            out.push_back(found.front());
        }
    }
    return out;
}

std::vector<const SongIndex::Song*> SongIndex::songsOfEach(const std::vector<ListEntry>& entries) const
{
    // Entries without item data get a place too, because songsOfEntries asks for results by entry
    // position.
    std::vector<std::string_view> itemData;
    itemData.reserve(entries.size());
    for (const ListEntry& e : entries) itemData.emplace_back(e.itemData);
    return songsOfEntries(
        entries.size(), [&](std::size_t i) { return ListEntryView{entries[i].text, entries[i].itemData}; },
        withPathEach(itemData));
}

std::vector<const SongIndex::Song*> SongIndex::songsOfEach(const ListBox& list, const Found& byItemData) const
{
    return songsOfEntries(
        static_cast<std::size_t>(list.count()),
        [&](std::size_t i) {
            return ListEntryView{list.text(static_cast<int>(i)), list.itemData(static_cast<int>(i))};
        },
        byItemData);
}

ListSongs songsOfList(songlist::Bytes bytes, songlist::Lent<std::vector<SongIndex::Song>> recordStorage,
                      const ListBox& list)
{
    std::vector<std::string_view> itemData(static_cast<std::size_t>(list.count()));
    for (std::size_t i = 0; i < itemData.size(); ++i) itemData[i] = list.itemData(static_cast<int>(i));
    SongIndex::Finder byItemData(std::move(itemData));
    // The finder notes record numbers, not addresses, because the record vector may still move its
    // elements while it grows.
    SongIndex index(std::move(bytes), std::move(recordStorage),
                    [&](const SongIndex::Song& r, std::uint32_t at) { byItemData.see(r.path, at); });
    // Pointers are taken only now that all records are read, and before the index is moved from
    // below.
    std::vector<const SongIndex::Song*> songs = index.songsOfEach(list, byItemData.found(index));
    // Moving the index keeps its records where they are.
    return {std::move(index), std::move(songs)};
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
    // No value means the file could not be read; the record storage is then not borrowed at all.
    if (!bytes) return std::nullopt;
    return SongIndex(std::move(*bytes), lentRecordStorage());
}

std::optional<ListSongs> Form1::readSongsOf(const ListBox& list)
{
    std::optional<songlist::Bytes> bytes = readSongList();
    if (!bytes) return std::nullopt;
    return songsOfList(std::move(*bytes), lentRecordStorage(), list);
}

} // namespace mubo

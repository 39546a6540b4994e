#pragma once

// Positions of distinct texts, found by the text: an open-addressing table
// that keeps only each text's position and hash. The texts stay where their
// owner keeps them (the owner says how to get the text of a position), so a
// text costs no allocation of its own, and emptying the table frees nothing.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace mubo {

// A hash of the bytes for tables in memory (not stable from build to build):
// four lanes over each 32 bytes, so that long texts such as paths cost about
// a multiplication per 8 bytes that does not wait for the one before.
inline std::uint64_t hashText(std::string_view text)
{
    constexpr std::uint64_t k1 = 0x9E3779B185EBCA87ULL, k2 = 0xC2B2AE3D27D4EB4FULL, k3 = 0x165667B19E3779F9ULL;
    const auto rotl = [](std::uint64_t x, int r) { return (x << r) | (x >> (64 - r)); };
    const auto word = [](const char* p) {
        std::uint64_t w;
        std::memcpy(&w, p, sizeof w);
        return w;
    };
    const auto round = [&](std::uint64_t acc, std::uint64_t w) { return rotl(acc + w * k2, 31) * k1; };
    const char* p = text.data();
    const char* const end = p + text.size();
    std::uint64_t h;
    if (text.size() >= 32) {
        std::uint64_t a = k1 + k2, b = k2, c = 0, d = 0 - k1;
        for (; end - p >= 32; p += 32) {
            a = round(a, word(p));
            b = round(b, word(p + 8));
            c = round(c, word(p + 16));
            d = round(d, word(p + 24));
        }
        h = rotl(a, 1) + rotl(b, 7) + rotl(c, 12) + rotl(d, 18);
        for (std::uint64_t lane : {a, b, c, d}) h = (h ^ round(0, lane)) * k1 + k3;
    } else {
        h = k3;
    }
    h += text.size();
    for (; end - p >= 8; p += 8) h = rotl(h ^ round(0, word(p)), 27) * k1 + k3;
    if (p < end) {
        std::uint64_t tail = 0;
        std::memcpy(&tail, p, static_cast<std::size_t>(end - p));
        h = rotl(h ^ round(0, tail), 27) * k1 + k3;
    }
    h ^= h >> 33;
    h *= k2;
    h ^= h >> 29;
    h *= k3;
    return h ^ (h >> 32);
}

class TextIndex {
public:
    static constexpr std::uint32_t kNone = UINT32_MAX;

    // Room for so many texts without growing.
    void reserve(std::size_t texts)
    {
        std::size_t size = 16;
        while (size < 2 * texts) size *= 2;
        if (size > slots_.size()) rehash(size);
    }
    std::size_t size() const { return used_; }
    // Forgets every text; keeps the room.
    void clear()
    {
        if (used_ == 0) return;
        std::fill(slots_.begin(), slots_.end(), Slot{});
        std::fill(glanced_.begin(), glanced_.end(), 0);
        used_ = 0;
    }

    // The position of the text, kNone when none was added; textOf(position)
    // is the text added at a position.
    template <class TextOf>
    std::uint32_t find(std::string_view text, const TextOf& textOf) const
    {
        if (used_ == 0 || !mayHold(glanceOf(text))) return kNone;
        const std::uint32_t hash = hashOf(text);
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t s = hash & mask;; s = (s + 1) & mask) {
            const Slot& slot = slots_[s];
            if (slot.position == kNone) return kNone;
            if (slot.hash == hash && textOf(slot.position) == text) return slot.position;
        }
    }

    // Adds the text at the position unless an equal text is there already;
    // gives the position the text has.
    template <class TextOf>
    std::uint32_t insert(std::string_view text, std::uint32_t position, const TextOf& textOf)
    {
        if (2 * (used_ + 1) > slots_.size()) rehash(slots_.empty() ? 16 : 2 * slots_.size());
        const std::uint32_t hash = hashOf(text);
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t s = hash & mask;; s = (s + 1) & mask) {
            Slot& slot = slots_[s];
            if (slot.position == kNone) {
                slot = {position, hash};
                note(glanceOf(text));
                ++used_;
                return position;
            }
            if (slot.hash == hash && textOf(slot.position) == text) return slot.position;
        }
    }

private:
    struct Slot {
        std::uint32_t position = kNone;
        std::uint32_t hash = 0;
    };
    static std::uint32_t hashOf(std::string_view text) { return static_cast<std::uint32_t>(hashText(text)); }
    // A glance at a text: its length, its last eight bytes and eight from its
    // middle. A text at whose glance no added text was seen is not in the
    // table, so a table asked mostly about texts it lacks (the records of a
    // song list against the lines of a playlist) hashes few of them in full.
    static std::uint32_t glanceOf(std::string_view text)
    {
        std::uint64_t last = 0, middle = 0;
        const std::size_t n = std::min<std::size_t>(text.size(), sizeof last);
        if (n > 0) std::memcpy(&last, text.data() + text.size() - n, n);
        if (text.size() > 2 * sizeof middle) std::memcpy(&middle, text.data() + text.size() / 2, sizeof middle);
        const std::uint64_t h = (last ^ (text.size() * 0x9E3779B97F4A7C15ULL)) * 0xC2B2AE3D27D4EB4FULL;
        return static_cast<std::uint32_t>(((h ^ middle) * 0x165667B19E3779F9ULL) >> 32);
    }
    // The glances seen are bits indexed by a glance's top bits: four a slot
    // of the table's first size, which later growth leaves as they are.
    std::size_t glanceBit(std::uint32_t glance) const { return glance >> glanceShift_; }
    bool mayHold(std::uint32_t glance) const
    {
        const std::size_t bit = glanceBit(glance);
        return (glanced_[bit / 64] >> (bit % 64)) & 1;
    }
    void note(std::uint32_t glance)
    {
        const std::size_t bit = glanceBit(glance);
        glanced_[bit / 64] |= std::uint64_t{1} << (bit % 64);
    }
    void rehash(std::size_t size)
    {
        std::vector<Slot> old(size);
        old.swap(slots_);
        if (glanced_.empty()) {
            glanced_.assign(size * 4 / 64, 0);
            int bits = 0;
            while ((std::size_t{1} << bits) < size * 4) ++bits;
            glanceShift_ = 32 - bits;
        }
        const std::size_t mask = size - 1;
        for (const Slot& slot : old) {
            if (slot.position == kNone) continue;
            std::size_t s = slot.hash & mask;
            while (slots_[s].position != kNone) s = (s + 1) & mask;
            slots_[s] = slot;
        }
    }

    std::vector<Slot> slots_;
    std::vector<std::uint64_t> glanced_; // which glances the added texts have
    int glanceShift_ = 32;
    std::size_t used_ = 0;
};

} // namespace mubo

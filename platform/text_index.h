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

// A hash of the bytes for tables in memory (not stable from build to build).
// Each step folds the two halves of a 64-by-64-bit product, 16 bytes at a
// time; long texts such as paths go 48 bytes a step in three chains that do
// not wait for one another, and the last 16 bytes are read in one piece.
inline std::uint64_t hashText(std::string_view text)
{
    constexpr std::uint64_t k0 = 0x9E3779B185EBCA87ULL, k1 = 0xC2B2AE3D27D4EB4FULL, k2 = 0x165667B19E3779F9ULL,
                            k3 = 0x27D4EB2F165667C5ULL;
    __extension__ using Wide = unsigned __int128;
    const auto mix = [](std::uint64_t a, std::uint64_t b) {
        const Wide product = static_cast<Wide>(a) * b;
        return static_cast<std::uint64_t>(product) ^ static_cast<std::uint64_t>(product >> 64);
    };
    const auto word = [](const char* p) {
        std::uint64_t w;
        std::memcpy(&w, p, sizeof w);
        return w;
    };
    const auto half = [](const char* p) {
        std::uint32_t w;
        std::memcpy(&w, p, sizeof w);
        return std::uint64_t{w};
    };
    const auto byte = [](char c) { return std::uint64_t{static_cast<unsigned char>(c)}; };
    const char* p = text.data();
    const std::size_t n = text.size();
    std::uint64_t seed = mix(k0 ^ n, k1);
    std::uint64_t a = 0, b = 0;
    if (n >= 4 && n <= 16) {
        // Four overlapping reads cover every byte.
        const std::size_t step = (n >> 3) << 2;
        a = (half(p) << 32) | half(p + step);
        b = (half(p + n - 4) << 32) | half(p + n - 4 - step);
    } else if (n > 0 && n < 4) {
        a = (byte(p[0]) << 16) | (byte(p[n >> 1]) << 8) | byte(p[n - 1]);
    } else if (n > 16) {
        std::size_t left = n;
        if (left > 48) {
            std::uint64_t second = seed, third = seed;
            do {
                seed = mix(word(p) ^ k1, word(p + 8) ^ seed);
                second = mix(word(p + 16) ^ k2, word(p + 24) ^ second);
                third = mix(word(p + 32) ^ k3, word(p + 40) ^ third);
                p += 48;
                left -= 48;
            } while (left > 48);
            seed ^= second ^ third;
        }
        for (; left > 16; p += 16, left -= 16) seed = mix(word(p) ^ k1, word(p + 8) ^ seed);
        a = word(p + left - 16);
        b = word(p + left - 8);
    }
    return mix(k0 ^ n, mix(a ^ k1, b ^ seed) ^ k3);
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

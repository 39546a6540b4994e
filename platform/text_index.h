#pragma once

// Positions of distinct texts, found by the text: an open-addressing table
// that keeps only each text's position and hash. The texts stay where their
// owner keeps them (the owner says how to get the text of a position), so a
// text costs no allocation of its own, and emptying the table frees nothing.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace mubo {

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
        used_ = 0;
    }

    // The position of the text, kNone when none was added; textOf(position)
    // is the text added at a position.
    template <class TextOf>
    std::uint32_t find(std::string_view text, const TextOf& textOf) const
    {
        if (used_ == 0) return kNone;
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
    static std::uint32_t hashOf(std::string_view text)
    {
        const std::uint64_t h = std::hash<std::string_view>{}(text);
        return static_cast<std::uint32_t>(h ^ (h >> 32));
    }
    void rehash(std::size_t size)
    {
        std::vector<Slot> old(size);
        old.swap(slots_);
        const std::size_t mask = size - 1;
        for (const Slot& slot : old) {
            if (slot.position == kNone) continue;
            std::size_t s = slot.hash & mask;
            while (slots_[s].position != kNone) s = (s + 1) & mask;
            slots_[s] = slot;
        }
    }

    std::vector<Slot> slots_;
    std::size_t used_ = 0;
};

} // namespace mubo

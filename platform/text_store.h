#pragma once

// The bytes of many short texts kept together in a few large blocks: a list
// of tens of thousands of entries costs a few dozen allocations to fill and
// to empty, not one or two per entry. A stored text stays where it is until
// the store is emptied or dropped, however much is stored after it.

#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

namespace mubo {

class TextStore {
public:
    // A copy of the text, kept here; an empty text takes no room.
    std::string_view store(std::string_view text)
    {
        if (text.empty()) return {};
        held_ += text.size();
        // A long text would waste much of a block: it gets one of its own,
        // and the block being filled goes on being filled.
        if (text.size() >= kOwnBlockFrom) return copyInto(newBlock(text.size()), text);
        if (text.size() > left_) {
            free_ = newBlock(kBlock);
            left_ = kBlock;
        }
        char* at = free_;
        free_ += text.size();
        left_ -= text.size();
        return copyInto(at, text);
    }

    // The bytes of the texts stored since the store was last emptied.
    std::size_t held() const { return held_; }

    void clear()
    {
        blocks_.clear();
        free_ = nullptr;
        left_ = 0;
        held_ = 0;
    }

private:
    static constexpr std::size_t kBlock = 64 * 1024;
    static constexpr std::size_t kOwnBlockFrom = kBlock / 4;

    char* newBlock(std::size_t size)
    {
        blocks_.push_back(std::make_unique_for_overwrite<char[]>(size));
        return blocks_.back().get();
    }
    static std::string_view copyInto(char* at, std::string_view text)
    {
        std::memcpy(at, text.data(), text.size());
        return {at, text.size()};
    }

    std::vector<std::unique_ptr<char[]>> blocks_;
    char* free_ = nullptr;
    std::size_t left_ = 0;
    std::size_t held_ = 0;
};

} // namespace mubo

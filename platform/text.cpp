/*
 * Decides whether bytes are well-formed UTF-8 in one forward pass: each lead byte gives its
 * sequence's length, the bytes after it are checked, and the first failure ends the pass.
 */
#include "platform/text.h"

#include <cstddef>

namespace mubo {

namespace {

// The length of the UTF-8 sequence a lead byte starts, 0 for a byte that
// cannot lead one.
int sequenceLength(unsigned char lead)
{
    if (lead < 0x80) return 1;
    // C0 and C1 could only spell values below 0x80, overlong in two bytes.
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

bool isContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

bool secondByteInRange(unsigned char lead, unsigned char second)
{
    // For example, ED A0 80 would be the surrogate U+D800, and F4 90 80 80 would be U+110000.
    switch (lead) {
    case 0xE0: return second >= 0xA0;
    case 0xED: return second <= 0x9F;
    case 0xF0: return second >= 0x90;
    case 0xF4: return second <= 0x8F;
    default: return true;
    }
}

} // namespace

bool isValidUtf8(std::string_view bytes)
{
    std::size_t i = 0;
    const std::size_t n = bytes.size();
    while (i < n) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        const int length = sequenceLength(lead);
        // Must precede the reads below: E2 82 at the end needs three bytes but has two.
        if (length == 0 || i + static_cast<std::size_t>(length) > n) return false;
        for (int k = 1; k < length; ++k)
            if (!isContinuation(static_cast<unsigned char>(bytes[i + static_cast<std::size_t>(k)]))) return false;
        if (length > 2 && !secondByteInRange(lead, static_cast<unsigned char>(bytes[i + 1]))) return false;
        i += static_cast<std::size_t>(length);
    }
    // Empty input also ends here.
    return true;
}

} // namespace mubo

#pragma once

// Text as the program's files and names hold it: bytes. Letter case changes
// only a to z and A to Z, every other byte stays as it is.

#include <string>
#include <string_view>

namespace mubo {

constexpr char upperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

inline std::string upperAscii(std::string_view text)
{
    std::string out(text);
    for (char& c : out) c = upperAscii(c);
    return out;
}

// Whether the bytes are UTF-8: overlong forms, surrogates and code points
// above U+10FFFF are not.
bool isValidUtf8(std::string_view bytes);

} // namespace mubo

#pragma once

// Letter case as the program's files and names know it: only a to z and
// A to Z change, every other byte stays as it is.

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

} // namespace mubo

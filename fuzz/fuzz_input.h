#pragma once

// The start-up target's input: "mubo.ini", the separator, then "mubo.kel".

#include <string_view>
#include <utility>

namespace mubo::fuzz {

inline constexpr std::string_view kFileSeparator = "\n--mubo.kel--\n";

// Without the separator all of the input is the settings file.
inline std::pair<std::string_view, std::string_view> splitDataFiles(std::string_view input)
{
    const auto at = input.find(kFileSeparator);
    if (at == std::string_view::npos) return {input, {}};
    return {input.substr(0, at), input.substr(at + kFileSeparator.size())};
}

} // namespace mubo::fuzz

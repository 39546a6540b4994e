#pragma once

// The program's files as the real-window tests write them.

#include <string>
#include <vector>

namespace mubo::test {

// A song list record as "mubo.kel" holds it: four quoted lines.
inline std::string songRecord(const std::string& path, const std::string& artist, const std::string& middle,
                              const std::string& title)
{
    std::string out;
    for (const std::string* field : {&path, &artist, &middle, &title}) out += "\"" + *field + "\"\r\n";
    return out;
}

// A settings file: load the stored song list, no scan, and the six list colours.
inline std::string loadOnlySettings(const std::vector<std::string>& colours)
{
    std::string out = "0\r\n#TRUE#\r\n#FALSE#\r\n\"\"\r\n0\r\n0\r\n";
    for (std::size_t i = 0; i < colours.size(); ++i)
        out += (i + 1 == colours.size() ? "\"" + colours[i] + "\"" : colours[i]) + "\r\n";
    return out;
}

} // namespace mubo::test

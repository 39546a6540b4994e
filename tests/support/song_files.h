#pragma once

// The program's files as the real-window tests write them.

#include <string>

namespace mubo::test {

// A song list record as "mubo.kel" holds it: four quoted lines.
inline std::string songRecord(const std::string& path, const std::string& artist, const std::string& middle,
                              const std::string& title)
{
    std::string out;
    for (const std::string* field : {&path, &artist, &middle, &title}) out += "\"" + *field + "\"\r\n";
    return out;
}

} // namespace mubo::test

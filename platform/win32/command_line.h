#pragma once

#include <string>
#include <vector>

namespace mubo::win32 {

// One command line from an argument vector, each part in double quotes so
// that the started program's runtime splits it back into the same parts:
// backslashes before a quote are doubled and the quote escaped.
std::string quotedCommandLine(const std::vector<std::string>& argv);

} // namespace mubo::win32

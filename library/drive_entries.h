#pragma once

// Drive entries of the drive lists ("/home: Hard Drive") and the drive field
// of the settings ("/:/home:"): a drive's letter is its text before a ":".

#include <string>
#include <vector>

namespace mubo {

// The drive letter of an entry: its text up to the first ":".
std::string driveLetterOf(const std::string& entry);
// The letters of a drive field, split at every ":"; empty pieces name no drive and are left out.
std::vector<std::string> driveLettersIn(const std::string& field);

} // namespace mubo

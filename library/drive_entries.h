#pragma once

// Drive entries of the drive lists ("/home: Hard Drive") and the drive field
// of the settings ("/:/home:"): a drive's letter is its text before the ":"
// that ends it.

#include "platform/controls.h"
#include "platform/filesystem.h"

#include <string>
#include <string_view>
#include <vector>

namespace mubo {

// The drive letter of an entry: its text up to its last ":" ("/media/a:b: REMOVABLE" is "/media/a:b").
std::string driveLetterOf(std::string_view entry);
// The letters of a drive field, split at every ":"; empty pieces name no drive and are left out.
std::vector<std::string> driveLettersIn(const std::string& field);
// Lists every drive of the table in a drive list ("/home:"). Like a toolkit's
// drive and folder lists, the pair starts out at the given folder and then
// stays wherever the user or the program moved it.
void showDrives(DriveList& drives, FolderList& folders, const std::vector<Drive>& table, const std::string& startFolder);

} // namespace mubo

#pragma once

// What deleting and renaming tell the user before a re-scan that only
// reloads the stored song list.

#include <string>

namespace mubo::fileops {

inline const std::string kNoScanNotice =
    "You have chosen not to scan any drive in 'Preferences'. Please choose to scan this drive in preferences to "
    "incorporate the changes";

} // namespace mubo::fileops

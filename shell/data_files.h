#pragma once

// The names of the files Mubo keeps in its application folder.

#include <string>

namespace mubo {

inline const std::string kSettingsFile = "mubo.ini";       // the twelve settings fields
inline const std::string kSettingsTwin = "mubo2.ini";      // the settings while they are rebuilt
inline const std::string kPlayerPathFile = "path.kel";     // where the Winamp program is
inline const std::string kDefaultPlaylist = "default.m3u"; // the playlist Default plays
inline const std::string kTemporaryPlaylist = "list.m3u";  // the playlist handed to the player

} // namespace mubo

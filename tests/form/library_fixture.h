#pragma once

// Helpers of the song-library scenarios: the drives a settings file names,
// and the records of the song-list file as the program wrote it.

#include "library/songlist.h"
#include "tests/support/scenario.h"

#include <string>
#include <vector>

namespace mubo::test {

// Field 4 naming the drives in the order given: "<letter>:<letter>:".
inline std::string letters(std::initializer_list<const TestDrive*> drives)
{
    std::string field;
    for (const TestDrive* d : drives) field += d->letter() + ":";
    return field;
}

inline std::vector<SongRecord> storedSongs(const Scenario& s) { return songlist::decode(s.readFile(songlist::kFileName)); }

inline std::vector<std::string> storedPaths(const Scenario& s)
{
    std::vector<std::string> paths;
    for (const SongRecord& r : storedSongs(s)) paths.push_back(r.path);
    return paths;
}

inline const std::string kNoSongsMessage = "It looks like you don't have any Mp3s on this drive. Try another drive!";
inline const std::string kMissingListMessage = "You need to scan again as the song list file is missing";

} // namespace mubo::test

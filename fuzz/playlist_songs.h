#pragma once

// The song list the playlist target opens its playlists against, and the
// seeds are written from: every display text stands once, so a playlist
// saved from an opened one opens to the same final playlist.

#include <string>
#include <vector>

namespace mubo::fuzz {

inline const std::vector<std::string> kPlaylistSongs = {
    "/m/Alpha - One.mp3",        "/m/Beta - Two.mp3",        "/m/Gamma - Three.mp3",
    "/m/Alpha - A - B - C.mp3",  "/one/Alpha - Twin.mp3",    "/m/No. 5 - Song.mp3",
    "/m/caf\xE9 - Latin.mp3",    "/m/Caf\xC3\xA9 - Utf.mp3", "/m/with space/- Nobody.mp3",
    "/m/#Hash - Tag.mp3"};

} // namespace mubo::fuzz

#pragma once

// The depth-limited, depth-first walk of a drive's folders that a search
// makes, apart from the window so that a benchmark runs the very same code.

#include "platform/filesystem.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace mubo {

struct WalkResult {
    bool stopped = false;           // onMp3 asked to stop
    std::size_t foldersRead = 0;    // folders whose files were examined
    std::size_t unreadableFolders = 0;
    // The paths of files and folders left out of the folders read, because
    // the program's text cannot hold their names exactly (shown with a stand-in).
    std::vector<std::string> leftOut;
};

// A song file: the last three characters of the name are exactly "mp3",
// "Mp3" or "MP3"; the dot is not tested.
bool isMp3Name(std::string_view name);

// Level 0 is the root. Each folder's own files come first, then each
// sub-folder completely, in the order the file system lists them. Files in
// folders of levels 0 to maxDepth are examined; the sub-folders of a
// level-maxDepth folder are never opened. onFolder is told each folder
// before its files are examined. A folder that cannot be read is skipped and
// the walk goes on. onMp3 gets each song file's full path and returns false
// to end the walk.
WalkResult walkFolders(FileSystem& fs, const std::string& root, int maxDepth,
                       const std::function<void(const std::string& folder)>& onFolder,
                       const std::function<bool(const std::string& path)>& onMp3);

// The most folders the parallel walk lists before the walk comes to them,
// so that its memory stays small on any tree.
inline constexpr std::size_t kMostFoldersReadAhead = 4096;

// The same walk, with the same calls in the same order, while `readers`
// threads list the folders the walk will come to next. The file system must
// allow readFolder from several threads at once. With no readers it is the
// plain walk.
WalkResult walkFoldersInParallel(FileSystem& fs, const std::string& root, int maxDepth, unsigned readers,
                                 const std::function<void(const std::string& folder)>& onFolder,
                                 const std::function<bool(const std::string& path)>& onMp3);

} // namespace mubo

#include "library/folder_walk.h"

#include <vector>

namespace mubo {

namespace {

class Walker {
public:
    Walker(FileSystem& fs, int maxDepth, const std::function<void(const std::string&)>& onFolder,
           const std::function<bool(const std::string&)>& onMp3)
        : fs_(fs), maxDepth_(maxDepth), onFolder_(onFolder), onMp3_(onMp3),
          levels_(static_cast<std::size_t>(maxDepth) + 1)
    {
    }

    WalkResult run(const std::string& root)
    {
        folder_ = root;
        walk(0);
        return result_;
    }

private:
    // folder_ holds the path of the folder of this level; false ends the walk.
    bool walk(int level)
    {
        // Each level keeps its lists, so their storage is reused from folder to folder.
        FolderEntries& entries = levels_[static_cast<std::size_t>(level)];
        if (!fs_.readFolder(folder_, entries)) {
            ++result_.unreadableFolders;
            return true;
        }
        ++result_.foldersRead;
        onFolder_(folder_);
        if (!examineFiles(entries)) return false;
        if (level == maxDepth_) return true;
        const std::size_t length = folder_.size();
        for (const std::string& name : entries.folders) {
            appendName(folder_, name);
            const bool goOn = walk(level + 1);
            folder_.resize(length);
            if (!goOn) return false;
        }
        return true;
    }

    bool examineFiles(const FolderEntries& entries)
    {
        for (const std::string& name : entries.files) {
            if (!isMp3Name(name)) continue;
            file_ = folder_;
            appendName(file_, name);
            if (!onMp3_(file_)) {
                result_.stopped = true;
                return false;
            }
        }
        return true;
    }

    // The same joining as joinPath, in place.
    static void appendName(std::string& path, const std::string& name)
    {
        if (path.empty() || path.back() != '/') path += '/';
        path += name;
    }

    FileSystem& fs_;
    const int maxDepth_;
    const std::function<void(const std::string&)>& onFolder_;
    const std::function<bool(const std::string&)>& onMp3_;
    std::vector<FolderEntries> levels_;
    std::string folder_;
    std::string file_;
    WalkResult result_;
};

} // namespace

bool isMp3Name(std::string_view name)
{
    if (name.size() < 3) return false;
    std::string_view last = name.substr(name.size() - 3);
    return last == "mp3" || last == "Mp3" || last == "MP3";
}

WalkResult walkFolders(FileSystem& fs, const std::string& root, int maxDepth,
                       const std::function<void(const std::string& folder)>& onFolder,
                       const std::function<bool(const std::string& path)>& onMp3)
{
    if (maxDepth < 0) return {};
    return Walker(fs, maxDepth, onFolder, onMp3).run(root);
}

} // namespace mubo

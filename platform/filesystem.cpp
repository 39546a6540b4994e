#include "platform/filesystem.h"

namespace mubo {

bool FileSystem::isRootFolder(const std::string& path)
{
    for (const Drive& d : drives())
        if (d.root() == path) return true;
    return path == "/";
}

void FileSystem::reportRefusal(const std::string& path, const std::string& why) const
{
    if (refusalReport_) refusalReport_("Mubo did not read " + path + ": " + why);
}

std::string joinPath(const std::string& folder, const std::string& name)
{
    if (!folder.empty() && folder.back() == '/') return folder + name;
    return folder + '/' + name;
}

std::string fileNameOf(const std::string& path)
{
    auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string folderOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return {};
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string driveOf(const std::string& path, const std::vector<Drive>& drives)
{
    std::string best;
    for (const Drive& d : drives) {
        const std::string& m = d.letter;
        bool holds = path == m || (path.compare(0, m.size(), m) == 0 &&
                                   (m.back() == '/' || (path.size() > m.size() && path[m.size()] == '/')));
        if (holds && m.size() > best.size()) best = m;
    }
    return best;
}

} // namespace mubo

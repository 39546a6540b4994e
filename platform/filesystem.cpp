#include "platform/filesystem.h"

namespace mubo {

bool FileSystem::isRootFolder(const std::string& path)
{
    for (const Drive& d : drives())
        if (d.root() == path) return true;
    return path == "/";
}

bool FileSystem::readFileInto(const std::string& path, std::string& into, std::uint64_t limit)
{
    std::optional<std::string> bytes = readFile(path, limit);
    if (!bytes) return false;
    into = std::move(*bytes);
    return true;
}

void FileSystem::reportRefusal(const std::string& path, const std::string& why) const
{
    ++refusals_;
    if (refusalReport_) refusalReport_("Mubo did not read " + path + ": " + why);
}

std::string joinPath(const std::string& folder, const std::string& name)
{
    if (!folder.empty() && isSeparator(folder.back())) return folder + name;
    return folder + kSeparator + name;
}

std::string fileNameOf(const std::string& path)
{
    auto slash = path.find_last_of(kSeparators);
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string folderOf(const std::string& path)
{
    const auto slash = path.find_last_of(kSeparators);
    if (slash == std::string::npos) return {};
    // A root folder keeps its separator: "/" and "C:\".
    const bool inRoot = slash == 0 || (slash == 2 && path[1] == ':');
    return path.substr(0, inRoot ? slash + 1 : slash);
}

std::string driveOf(const std::string& path, const std::vector<Drive>& drives)
{
    std::string best;
    std::size_t bestRoot = 0;
    for (const Drive& d : drives) {
        const std::string m = d.root();
        bool holds = !m.empty() && (path == m || (path.compare(0, m.size(), m) == 0 &&
                                   (isSeparator(m.back()) || (path.size() > m.size() && isSeparator(path[m.size()])))));
        if (holds && m.size() > bestRoot) {
            best = d.letter;
            bestRoot = m.size();
        }
    }
    return best;
}

std::string rootPathOf(const std::string& letter, const std::vector<Drive>& drives)
{
    for (const Drive& d : drives)
        if (d.letter == letter) return d.root();
    return letter;
}

} // namespace mubo

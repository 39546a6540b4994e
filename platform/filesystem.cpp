/*
 * Splits, joins and compares paths as text, and supplies the FileSystem behaviour that needs
 * nothing but the virtual drives and readFile. An implementation that refuses a read takes its
 * reason from tooLarge, cannotOpen or kNotOrdinaryFile and hands it to reportRefusal, which counts
 * it and passes a full sentence on. The drive lookups search a list that the caller has already
 * fetched.
 */
#include "platform/filesystem.h"

#ifdef _WIN32
#include "platform/win32/ansi_text.h"
#include "platform/win32/file_name_case.h"
#endif

namespace mubo {

bool FileSystem::isRootFolder(const std::string& path)
{
    for (const Drive& d : drives())
        if (d.root() == path) return true;
    // "/" counts as a root even when drives() does not list it.
    return path == "/";
}

bool FileSystem::readFileInto(const std::string& path, std::string& into, std::uint64_t limit)
{
    std::optional<std::string> bytes = readFile(path, limit);
    // A failed read leaves the caller's buffer as it was.
    if (!bytes) return false;
    into = std::move(*bytes);
    return true;
}

namespace {

std::string sizeText(std::uint64_t bytes)
{
    constexpr std::uint64_t kMegabyte = std::uint64_t{1} << 20;
    // Only whole megabytes are shortened: 268435456 gives "256 MB", 1048577 stays "1048577 bytes".
    if (bytes >= kMegabyte && bytes % kMegabyte == 0) return std::to_string(bytes / kMegabyte) + " MB";
    return std::to_string(bytes) + " bytes";
}

} // namespace

const char* const FileSystem::kNotOrdinaryFile = "it is not an ordinary file.";

std::string FileSystem::tooLarge(std::uint64_t limit)
{
    return "it is larger than " + sizeText(limit) + ", more than such a file ever holds.";
}

std::string FileSystem::cannotOpen(const std::string& reason) { return "it cannot be opened (" + reason + ")."; }

void FileSystem::reportRefusal(const std::string& path, const std::string& why) const
{
    // Counted even with no report function set, so refusalsReported() still moves.
    ++refusals_;
    if (refusalReport_) refusalReport_("Mubo did not read " + path + ": " + why);
}

bool isSaveTemporaryName(std::string_view name)
{
    constexpr std::string_view kMark = ".saving-";
    constexpr std::size_t kDigits = 16;
    // The mark and digits take 24 characters, so the shortest match has 25. This check also keeps
    // the subtractions below from wrapping around.
    if (name.size() <= kMark.size() + kDigits) return false; // a save's target has a name
    if (name.substr(name.size() - kDigits - kMark.size(), kMark.size()) != kMark) return false;
    for (char c : name.substr(name.size() - kDigits))
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

bool isAbsolutePath(std::string_view path)
{
#ifdef _WIN32
    // "C:a" does not count: without the separator it depends on the current folder of drive C.
    const bool driveLetter = path.size() >= 3 && path[1] == ':' && isSeparator(path[2]) &&
                             ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
    return driveLetter || (!path.empty() && isSeparator(path[0]));
#else
    return !path.empty() && path[0] == '/';
#endif
}

std::string fileNameKey(std::string_view path)
{
#ifdef _WIN32
    // The path as the system opens it, upper-cased; the key is its UTF-16 units as bytes.
    const std::wstring upper = win32::fileSystemUpperCase(win32::wideOf(std::string(path)));
    return std::string(reinterpret_cast<const char*>(upper.data()), upper.size() * sizeof(wchar_t));
#else
    return std::string(path);
#endif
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
    // For "C:\a" the separator is at 2, so three characters are kept; "C:" alone would not name
    // the root.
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
        // A prefix must end at a separator: "/home" holds "/home/a" but not "/homes". A root such
        // as "/" already ends in one.
        bool holds = !m.empty() && (path == m || (path.compare(0, m.size(), m) == 0 &&
                                   (isSeparator(m.back()) || (path.size() > m.size() && isSeparator(path[m.size()])))));
        // The longest root wins in any list order: "/home/a" lies on "/home", not on "/".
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

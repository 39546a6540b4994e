#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace mubo {

// Removable, fixed and CD-ROM drives are listed to the user; network and
// memory drives are drives of other types.
enum class DriveType { Removable, Fixed, CDRom, Network, RamDisk, Other };

// The separator of the system's paths. Windows takes '/' in a path as well.
#ifdef _WIN32
inline constexpr char kSeparator = '\\';
inline constexpr const char* kSeparators = "\\/";
#else
inline constexpr char kSeparator = '/';
inline constexpr const char* kSeparators = "/";
#endif
constexpr bool isSeparator(char c) { return c == kSeparator || c == '/'; }

// Whether names that differ only in letter case name one file: on Windows
// they do, on Linux they are different names.
#ifdef _WIN32
inline constexpr bool kFileNamesIgnoreCase = true;
#else
inline constexpr bool kFileNamesIgnoreCase = false;
#endif

struct Drive {
    Drive() = default;
    Drive(std::string l, DriveType t, bool r = true, std::string root = {})
        : letter(std::move(l)), type(t), ready(r), rootPath(std::move(root))
    {
    }

    std::string letter; // "C" on Windows; on Linux the mount point: "/", "/home", "/media/usb"
    DriveType type = DriveType::Fixed;
    bool ready = true;
    std::string rootPath; // "C:\" on Windows; empty where the letter is the root path
    std::string root() const { return rootPath.empty() ? letter : rootPath; } // the folder a walk starts at
};

enum class CopyResult { Copied, TargetExists, Failed };

struct FolderEntries {
    std::vector<std::string> files;   // names, in the order the system gives them
    std::vector<std::string> folders; // names of sub-folders on the same file system, links excluded
    // Files and folders left out because the program's text cannot hold
    // their names exactly, each shown with a stand-in for what it lacks.
    std::vector<std::string> leftOut = {};
};

class FileSystem {
public:
    // More than any file Mubo reads ever holds: 32,767 songs of the longest
    // paths make a song list of about 160 MB, and a playlist of them less.
    static constexpr std::uint64_t kReadLimit = std::uint64_t{256} << 20;

    virtual ~FileSystem() = default;

    virtual std::string currentFolder() = 0;
    // Drives in mount-point order.
    virtual std::vector<Drive> drives() = 0;
    // True when the folder is the root folder of a drive.
    virtual bool isRootFolder(const std::string& path);

    // Lists a folder; false when it cannot be read.
    virtual bool readFolder(const std::string& path, FolderEntries& out) = 0;
    virtual bool folderExists(const std::string& path) = 0;

    virtual bool exists(const std::string& path) = 0; // a file
    // Anything at all at the path: a file, a folder, a pipe.
    bool somethingAt(const std::string& path) { return exists(path) || folderExists(path); }
    // The bytes of a regular file of at most `limit` bytes; nothing when the
    // file is missing or unreadable. A file that is there but is no regular
    // file (a folder, a pipe, a device) or is larger is refused, and the
    // refusal is reported to the function given to reportRefusalsTo.
    virtual std::optional<std::string> readFile(const std::string& path, std::uint64_t limit = kReadLimit) = 0;
    // The same into a buffer that keeps its storage from one read to the
    // next, so that a large file is not read into fresh memory each time.
    virtual bool readFileInto(const std::string& path, std::string& into, std::uint64_t limit = kReadLimit);
    // Writes beside the file and renames it over the old one.
    virtual bool writeFileAtomic(const std::string& path, const std::string& data) = 0;
    // The same without waiting for the data to reach the disk, for a file
    // rewritten at every use: a failed write still leaves the old file whole.
    virtual bool replaceFile(const std::string& path, const std::string& data) { return writeFileAtomic(path, data); }
    // Removes read-only files too; a missing file is no error.
    virtual bool removeForced(const std::string& path) = 0;
    virtual bool copyFile(const std::string& from, const std::string& to) = 0; // overwrites
    virtual bool renameFile(const std::string& from, const std::string& to) = 0;
    virtual std::optional<std::uint64_t> fileSize(const std::string& path) = 0;
    // Copies to a path where no file stands, and never replaces one that
    // appears meanwhile; a copy that fails leaves nothing at the target.
    virtual CopyResult copyFileNoReplace(const std::string& from, const std::string& to) = 0;
    // True when both paths exist and name one and the same file.
    virtual bool sameFile(const std::string& a, const std::string& b) = 0;
    // Removes the temporary files that saves broken off (by a crash or a kill)
    // left in the folder: only names of the form a save gives them, only
    // regular files, never through a link, and none that a save is writing.
    virtual void removeLeftoverSaves(const std::string& folder) { static_cast<void>(folder); }
    // The short (8.3) form of a path; on Linux the path itself.
    virtual std::string shortPath(const std::string& path) { return path; }

    // Where a plain sentence about each refused file goes: the user must learn
    // which of the files was not read, and why.
    void reportRefusalsTo(std::function<void(const std::string&)> report) { refusalReport_ = std::move(report); }
    // How many refusals were reported so far: a caller whose read failed can
    // tell whether the user has been told why already.
    std::size_t refusalsReported() const { return refusals_; }

protected:
    void reportRefusal(const std::string& path, const std::string& why) const;
    // Why a read was refused, as reportRefusal tells it.
    static const char* const kNotOrdinaryFile;
    static std::string tooLarge(std::uint64_t limit);
    static std::string cannotOpen(const std::string& reason);

private:
    std::function<void(const std::string&)> refusalReport_;
    mutable std::size_t refusals_ = 0;
};

// Whether a file name is of the form a save gives its temporary file: the
// target's name, ".saving-" and 16 small hexadecimal digits.
bool isSaveTemporaryName(std::string_view name);
// Whether a path starts at the root of a drive: "/" on Linux; a drive
// letter, a colon and a separator, or a separator on Windows.
bool isAbsolutePath(std::string_view path);

// The key by which the system compares paths: two paths whose keys are equal
// name one file. On Windows every character upper-cased as the file system
// compares names (ordinally, in no locale's rules); on Linux the path itself.
std::string fileNameKey(std::string_view path);

// The folder path joined with a name: "/" + "a" is "/a", "/home" + "a" is "/home/a";
// on Windows "C:\" + "a" is "C:\a".
std::string joinPath(const std::string& folder, const std::string& name);
// The part of a path after its last separator.
std::string fileNameOf(const std::string& path);
// The folder part of a path: "/a/b" gives "/a", "/a" gives "/"; empty when it has no separator.
std::string folderOf(const std::string& path);
// The letter of the drive a path lies on: the longest root path that holds it; empty when none.
std::string driveOf(const std::string& path, const std::vector<Drive>& drives);
// The root path of the drive with this letter; the letter itself when there is none.
std::string rootPathOf(const std::string& letter, const std::vector<Drive>& drives);

} // namespace mubo

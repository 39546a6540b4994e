#include "platform/posix/posix_filesystem.h"

#include "platform/posix/mounts.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <unordered_set>

namespace mubo {

namespace {

struct Fd {
    int fd = -1;
    explicit Fd(int f) : fd(f) {}
    ~Fd()
    {
        if (fd >= 0) ::close(fd);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
};

bool writeAll(int fd, std::string_view data)
{
    std::size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Large enough that most folders are read in one call.
constexpr std::size_t kListingBufferSize = 32 * 1024;

// Fills a list of names, reusing the strings already in it, so that a walk
// that lists folder after folder into the same lists seldom allocates.
class NameList {
public:
    explicit NameList(std::vector<std::string>& names) : names_(names) {}
    ~NameList() { names_.resize(count_); }
    NameList(const NameList&) = delete;
    NameList& operator=(const NameList&) = delete;

    void add(const char* name)
    {
        if (count_ < names_.size())
            names_[count_].assign(name);
        else
            names_.emplace_back(name);
        ++count_;
    }
    void clear() { count_ = 0; }

private:
    std::vector<std::string>& names_;
    std::size_t count_ = 0;
};

bool isDotOrDotDot(const char* name)
{
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

enum class EntryKind { File, Folder, Skipped };

// The names of the folder's entries that are mount points: other drives.
using MountedNames = std::unordered_set<std::string>;

EntryKind folderKind(const char* name, const MountedNames* mounted)
{
    return mounted && mounted->count(name) ? EntryKind::Skipped : EntryKind::Folder;
}

// A link to a file is a file; a link to a folder is never followed, and
// devices, pipes and sockets are no files.
EntryKind kindOf(int folderFd, const dirent64& e, const MountedNames* mounted)
{
    struct stat st {};
    switch (e.d_type) {
    case DT_REG: return EntryKind::File;
    case DT_DIR: return folderKind(e.d_name, mounted);
    case DT_UNKNOWN:
        if (::fstatat(folderFd, e.d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) return EntryKind::Skipped;
        if (S_ISREG(st.st_mode)) return EntryKind::File;
        if (S_ISDIR(st.st_mode)) return folderKind(e.d_name, mounted);
        if (!S_ISLNK(st.st_mode)) return EntryKind::Skipped;
        [[fallthrough]];
    case DT_LNK:
        if (::fstatat(folderFd, e.d_name, &st, 0) != 0 || !S_ISREG(st.st_mode)) return EntryKind::Skipped;
        return EntryKind::File;
    default: return EntryKind::Skipped;
    }
}

// Lists with getdents64 straight into a large buffer, in the order the kernel gives.
bool listFolder(const std::string& path, const MountedNames* mounted, NameList& files, NameList& folders)
{
    Fd dir(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.fd < 0) return false;
    alignas(dirent64) char buffer[kListingBufferSize];
    for (;;) {
        ssize_t n = ::getdents64(dir.fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        for (ssize_t pos = 0; pos < n;) {
            const auto* e = reinterpret_cast<const dirent64*>(buffer + pos);
            pos += e->d_reclen;
            if (isDotOrDotDot(e->d_name)) continue;
            switch (kindOf(dir.fd, *e, mounted)) {
            case EntryKind::File: files.add(e->d_name); break;
            case EntryKind::Folder: folders.add(e->d_name); break;
            case EntryKind::Skipped: break;
            }
        }
    }
}

// The kernel copies (or clones) where it can; plain reads and writes elsewhere.
bool copyContents(int from, int to)
{
    for (;;) {
        ssize_t n = ::copy_file_range(from, nullptr, to, nullptr, std::size_t{1} << 30, 0);
        if (n == 0) return true;
        if (n > 0 || errno == EINTR) continue;
        if (errno != EXDEV && errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) return false;
        break;
    }
    char buf[1 << 16];
    for (;;) {
        ssize_t n = ::read(from, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        if (!writeAll(to, std::string_view(buf, static_cast<std::size_t>(n)))) return false;
    }
}

// A name for a temporary file beside the target that nobody can guess, so
// that neither another save nor a planted file takes it.
std::string unguessableNameBeside(const std::string& target, const char* purpose)
{
    std::uint64_t random = 0;
    if (::getrandom(&random, sizeof random, 0) != sizeof random) random ^= static_cast<std::uint64_t>(::getpid());
    char suffix[17];
    std::snprintf(suffix, sizeof suffix, "%016llx", static_cast<unsigned long long>(random));
    return target + "." + purpose + "-" + suffix;
}

// Makes a new file beside the target, owned by this call alone: O_EXCL never
// opens a file that is there already, nor follows a link planted there.
int createBeside(const std::string& target, const char* purpose, mode_t mode, std::string& temp)
{
    constexpr int kAttempts = 16;
    for (int i = 0; i < kAttempts; ++i) {
        temp = unguessableNameBeside(target, purpose);
        int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// Whether the open file still stands under the name it was made with.
bool stillNamed(int fd, const std::string& name)
{
    struct stat opened {};
    struct stat named {};
    return ::fstat(fd, &opened) == 0 && ::lstat(name.c_str(), &named) == 0 && opened.st_dev == named.st_dev &&
           opened.st_ino == named.st_ino;
}

// A save's file beside the target, locked until it has the target's name, so
// that a start-up cleaning up after a crash leaves it alone. A clean-up that
// came between making the file and locking it takes the file: the save then
// starts again under a fresh name. Where the file system has no locks, the
// file is used unlocked.
int createLockedBeside(const std::string& target, std::string& temp)
{
    constexpr int kAttempts = 16;
    for (int i = 0; i < kAttempts; ++i) {
        const int fd = createBeside(target, "saving", 0644, temp);
        if (fd < 0) return fd;
        const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
        const bool taken = locked ? !stillNamed(fd, temp) : errno == EWOULDBLOCK;
        if (!taken) return fd;
        ::close(fd);
    }
    return -1;
}

// The folder a file of the path is made in; a bare name is in the current folder.
std::string folderFor(const std::string& path)
{
    const std::string folder = folderOf(path);
    return folder.empty() ? "." : folder;
}

// A rename is only kept across a power cut once its folder is written out.
void syncFolder(const std::string& folder)
{
    Fd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.fd >= 0) ::fsync(dir.fd);
}

// Renames a finished temporary file over the target, or drops it.
bool replaceWith(const std::string& temp, const std::string& target, bool finished)
{
    if (finished && ::rename(temp.c_str(), target.c_str()) == 0) return true;
    ::unlink(temp.c_str());
    return false;
}

// A file system without modes (FAT through some FUSE drivers) is no reason
// to fail: its files simply have none.
bool setModeWherePossible(FileSystemCalls& calls, int fd, mode_t mode)
{
    return calls.setMode(fd, mode) == 0 || errno == ENOSYS || errno == EOPNOTSUPP || errno == EPERM;
}

FileSystemCalls& systemCalls()
{
    static FileSystemCalls calls;
    return calls;
}

} // namespace

int FileSystemCalls::openUnnamed(const char* folder, mode_t mode)
{
    return ::open(folder, O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
}

int FileSystemCalls::renameNoReplace(const char* from, const char* to)
{
    return ::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE);
}

int FileSystemCalls::link(const char* from, const char* to) { return ::link(from, to); }

int FileSystemCalls::setMode(int fd, mode_t mode) { return ::fchmod(fd, mode); }

PosixFileSystem::PosixFileSystem() : calls_(systemCalls()) {}

std::string PosixFileSystem::currentFolder()
{
    char buf[PATH_MAX];
    return ::getcwd(buf, sizeof buf) ? std::string(buf) : std::string();
}

std::vector<Drive> PosixFileSystem::drives() { return mountedDrives(); }

bool PosixFileSystem::readFolder(const std::string& path, FolderEntries& out)
{
    const MountPoints& mountPoints = mounts_.current();
    out.leftOut.clear(); // the bytes of every name are the program's text
    NameList files(out.files);
    NameList folders(out.folders);
    if (listFolder(path, mountPoints.inside(path), files, folders)) return true;
    files.clear();
    folders.clear();
    return false;
}

bool PosixFileSystem::folderExists(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool PosixFileSystem::exists(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

// A pipe would block the open, a device may never end or may act on being
// opened: only a regular file is opened, without waiting, and read up to the limit.
std::optional<std::string> PosixFileSystem::readFile(const std::string& path, std::uint64_t limit)
{
    std::string data;
    if (!readFileInto(path, data, limit)) return std::nullopt;
    return data;
}

bool PosixFileSystem::readFileInto(const std::string& path, std::string& into, std::uint64_t limit)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return false;
    if (!S_ISREG(st.st_mode)) {
        reportRefusal(path, kNotOrdinaryFile);
        return false;
    }
    Fd f(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (f.fd < 0) {
        if (errno != ENOENT) reportRefusal(path, cannotOpen(std::strerror(errno)));
        return false;
    }
    // The name may have been given to something else since it was looked at.
    if (::fstat(f.fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        reportRefusal(path, kNotOrdinaryFile);
        return false;
    }
    if (static_cast<std::uint64_t>(st.st_size) > limit) {
        reportRefusal(path, tooLarge(limit));
        return false;
    }
    // Straight into the buffer: only what it did not hold before is cleared first.
    into.resize(static_cast<std::size_t>(st.st_size));
    std::size_t size = 0;
    for (;;) {
        if (size == into.size()) // a file that grows while it is read is held to the same limit
            into.resize(static_cast<std::size_t>(std::min<std::uint64_t>(limit, size + (1u << 16)) + 1));
        const ssize_t n = ::read(f.fd, into.data() + size, into.size() - size);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) break;
        size += static_cast<std::size_t>(n);
        if (size > limit) {
            reportRefusal(path, tooLarge(limit));
            return false;
        }
    }
    into.resize(size);
    return true;
}

namespace {

enum class Durability { Synced, Unsynced };

// The new content goes to an unguessable file of its own beside the old one,
// with the old file's permissions, and replaces it in one rename: a save that
// breaks off leaves the old file, and two saves at once each write a whole
// file. A synced save waits until data and name are on the disk.
bool saveBeside(FileSystemCalls& calls, const std::string& path, const std::string& data, Durability durability)
{
    const bool synced = durability == Durability::Synced;
    struct stat old {};
    const bool replacing = ::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode);
    std::string temp;
    int fd = createLockedBeside(path, temp);
    if (fd < 0) return false;
    const Fd locked(::dup(fd)); // the lock stays until the file has its name
    bool written = (!replacing || setModeWherePossible(calls, fd, old.st_mode & 0777)) && writeAll(fd, data) &&
                   (!synced || ::fsync(fd) == 0);
    written = ::close(fd) == 0 && written;
    if (!replaceWith(temp, path, written)) return false;
    if (synced) syncFolder(folderFor(path));
    return true;
}

} // namespace

bool PosixFileSystem::writeFileAtomic(const std::string& path, const std::string& data)
{
    return saveBeside(calls_, path, data, Durability::Synced);
}

bool PosixFileSystem::replaceFile(const std::string& path, const std::string& data)
{
    return saveBeside(calls_, path, data, Durability::Unsynced);
}

bool PosixFileSystem::removeForced(const std::string& path)
{
    if (::unlink(path.c_str()) == 0 || errno == ENOENT) return true;
    return false;
}

// Copies beside the target and renames over it, so a copy that breaks off
// leaves an old file of that name as it was.
bool PosixFileSystem::copyFile(const std::string& from, const std::string& to)
{
    Fd source(::open(from.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat st {};
    if (source.fd < 0 || ::fstat(source.fd, &st) != 0 || !S_ISREG(st.st_mode)) return false;
    std::string temp;
    int fd = createBeside(to, "copying", st.st_mode & 0777, temp);
    if (fd < 0) return false;
    bool copied = copyContents(source.fd, fd);
    copied = ::close(fd) == 0 && copied;
    return replaceWith(temp, to, copied);
}

bool PosixFileSystem::renameFile(const std::string& from, const std::string& to)
{
    return ::rename(from.c_str(), to.c_str()) == 0;
}

std::optional<std::uint64_t> PosixFileSystem::fileSize(const std::string& path)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return std::nullopt;
    return static_cast<std::uint64_t>(st.st_size);
}

} // namespace mubo

namespace mubo {

namespace {

CopyResult failureOf(int error) { return error == EEXIST ? CopyResult::TargetExists : CopyResult::Failed; }

// Names a finished unnamed file; linkat never replaces a file that stands there.
CopyResult nameUnnamed(int fd, const std::string& to)
{
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, to.c_str(), AT_SYMLINK_FOLLOW) == 0) return CopyResult::Copied;
    return failureOf(errno);
}

// How a finished part file can reach its name without replacing a file that
// stands there meanwhile.
enum class PartMove { RenameNoReplace, Link, None };

// Tried on the still empty part file, moved to a second name of its own, so
// that the song's name is never touched by the trial.
PartMove partMoveOffered(FileSystemCalls& calls, std::string& part)
{
    const std::string trial = part + "-moved";
    if (calls.renameNoReplace(part.c_str(), trial.c_str()) == 0) {
        part = trial;
        return PartMove::RenameNoReplace;
    }
    if (errno == EEXIST) return PartMove::RenameNoReplace;
    if (errno != EINVAL && errno != ENOSYS) return PartMove::None;
    if (calls.link(part.c_str(), trial.c_str()) == 0) {
        ::unlink(trial.c_str());
        return PartMove::Link;
    }
    return errno == EEXIST ? PartMove::Link : PartMove::None;
}

CopyResult movePartNoReplace(FileSystemCalls& calls, PartMove move, const std::string& part, const std::string& to)
{
    if (move == PartMove::RenameNoReplace)
        return calls.renameNoReplace(part.c_str(), to.c_str()) == 0 ? CopyResult::Copied : failureOf(errno);
    if (calls.link(part.c_str(), to.c_str()) != 0) return failureOf(errno);
    ::unlink(part.c_str());
    return CopyResult::Copied;
}

bool copyWhole(FileSystemCalls& calls, int source, int fd, mode_t mode)
{
    bool copied = copyContents(source, fd) && setModeWherePossible(calls, fd, mode) && ::fsync(fd) == 0;
    return ::close(fd) == 0 && copied;
}

// The last way, where a file system can neither: the target itself, made new
// (O_EXCL never opens a file that stands there, nor follows a link), and
// removed again whenever the copy fails, so that no part of a copy is left
// under the song's name.
CopyResult copyStraightToTarget(FileSystemCalls& calls, int source, mode_t mode, const std::string& to)
{
    const int fd = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd < 0) return failureOf(errno);
    if (copyWhole(calls, source, fd, mode)) return CopyResult::Copied;
    ::unlink(to.c_str());
    return CopyResult::Failed;
}

// Where unnamed files are not offered (FAT sticks, some network file systems):
// a hidden part file beside the target, removed whenever the copy fails.
CopyResult copyThroughPartFile(FileSystemCalls& calls, int source, mode_t mode, const std::string& to)
{
    std::string part = joinPath(folderFor(to), "." + fileNameOf(to) + ".part-XXXXXX");
    const int fd = ::mkostemp(part.data(), O_CLOEXEC);
    if (fd < 0) return CopyResult::Failed;
    const PartMove move = partMoveOffered(calls, part);
    if (move == PartMove::None) {
        ::close(fd);
        ::unlink(part.c_str());
        return copyStraightToTarget(calls, source, mode, to);
    }
    const CopyResult result =
        copyWhole(calls, source, fd, mode) ? movePartNoReplace(calls, move, part, to) : CopyResult::Failed;
    if (result != CopyResult::Copied) ::unlink(part.c_str());
    return result;
}

} // namespace

CopyResult PosixFileSystem::copyFileNoReplace(const std::string& from, const std::string& to)
{
    struct stat target {};
    if (::lstat(to.c_str(), &target) == 0) return CopyResult::TargetExists;
    Fd source(::open(from.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat st {};
    if (source.fd < 0 || ::fstat(source.fd, &st) != 0 || !S_ISREG(st.st_mode)) return CopyResult::Failed;
    const mode_t mode = st.st_mode & 0777;
    // An unnamed file gets its name only once it is whole, so not even a
    // crash leaves part of a copy at the destination.
    Fd unnamed(calls_.openUnnamed(folderFor(to).c_str(), mode));
    if (unnamed.fd < 0) {
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return CopyResult::Failed;
        return copyThroughPartFile(calls_, source.fd, mode, to);
    }
    if (!copyContents(source.fd, unnamed.fd) || ::fsync(unnamed.fd) != 0) return CopyResult::Failed;
    return nameUnnamed(unnamed.fd, to);
}

namespace {

// Only a regular file, opened without following a link, and only when no save
// holds its lock: a save that is still writing it.
void removeIfLeftOver(int folder, const std::string& name)
{
    struct stat seen {};
    if (::fstatat(folder, name.c_str(), &seen, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(seen.st_mode)) return;
    const Fd file(::openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat opened {};
    if (file.fd < 0 || ::fstat(file.fd, &opened) != 0 || !S_ISREG(opened.st_mode) || opened.st_ino != seen.st_ino)
        return;
    if (::flock(file.fd, LOCK_EX | LOCK_NB) != 0) return;
    ::unlinkat(folder, name.c_str(), 0);
}

} // namespace

void PosixFileSystem::removeLeftoverSaves(const std::string& folder)
{
    const Fd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.fd < 0) return;
    std::vector<std::string> names;
    if (DIR* listing = ::fdopendir(::dup(dir.fd))) {
        while (const dirent* e = ::readdir(listing))
            if (isSaveTemporaryName(e->d_name)) names.emplace_back(e->d_name);
        ::closedir(listing);
    }
    for (const std::string& name : names) removeIfLeftOver(dir.fd, name);
}

bool PosixFileSystem::sameFile(const std::string& a, const std::string& b)
{
    struct stat first {};
    struct stat second {};
    return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 && first.st_dev == second.st_dev &&
           first.st_ino == second.st_ino;
}

} // namespace mubo

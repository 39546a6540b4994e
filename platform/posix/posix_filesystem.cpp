#include "platform/posix/posix_filesystem.h"

#include "platform/posix/mounts.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <memory>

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

bool writeAll(int fd, const std::string& data)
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

} // namespace

std::string PosixFileSystem::currentFolder()
{
    char buf[PATH_MAX];
    return ::getcwd(buf, sizeof buf) ? std::string(buf) : std::string();
}

std::vector<Drive> PosixFileSystem::drives() { return mountedDrives(); }

bool PosixFileSystem::readFolder(const std::string& path, FolderEntries& out)
{
    out.files.clear();
    out.folders.clear();
    Fd dir(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.fd < 0) return false;
    struct stat self {};
    if (::fstat(dir.fd, &self) != 0) return false;
    DIR* d = ::fdopendir(::dup(dir.fd));
    if (!d) return false;
    std::unique_ptr<DIR, int (*)(DIR*)> guard(d, ::closedir);
    while (dirent* e = ::readdir(d)) {
        std::string_view name(e->d_name);
        if (name == "." || name == "..") continue;
        unsigned char type = e->d_type;
        struct stat st {};
        if (type == DT_UNKNOWN || type == DT_DIR) {
            if (::fstatat(dir.fd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
            type = S_ISDIR(st.st_mode) ? DT_DIR : (S_ISLNK(st.st_mode) ? DT_LNK : DT_REG);
        }
        if (type == DT_DIR) {
            if (st.st_dev == self.st_dev) out.folders.emplace_back(name); // other mounts are other drives
        } else if (type != DT_LNK) {
            out.files.emplace_back(name);
        } else if (::fstatat(dir.fd, e->d_name, &st, 0) == 0 && !S_ISDIR(st.st_mode)) {
            out.files.emplace_back(name); // a link to a file is a file; a link to a folder is never followed
        }
    }
    return true;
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

std::optional<std::string> PosixFileSystem::readFile(const std::string& path)
{
    Fd f(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (f.fd < 0) return std::nullopt;
    struct stat st {};
    if (::fstat(f.fd, &st) != 0 || S_ISDIR(st.st_mode)) return std::nullopt;
    std::string data;
    data.reserve(static_cast<std::size_t>(st.st_size));
    char buf[1 << 16];
    for (;;) {
        ssize_t n = ::read(f.fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return std::nullopt;
        if (n == 0) break;
        data.append(buf, static_cast<std::size_t>(n));
    }
    return data;
}

bool PosixFileSystem::writeFileAtomic(const std::string& path, const std::string& data)
{
    std::string temp = path + ".saving";
    {
        Fd f(::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
        if (f.fd < 0) return false;
        if (!writeAll(f.fd, data) || ::fsync(f.fd) != 0) {
            ::unlink(temp.c_str());
            return false;
        }
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

bool PosixFileSystem::removeForced(const std::string& path)
{
    if (::unlink(path.c_str()) == 0 || errno == ENOENT) return true;
    return false;
}

bool PosixFileSystem::copyFile(const std::string& from, const std::string& to)
{
    auto data = readFile(from);
    if (!data) return false;
    Fd f(::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    return f.fd >= 0 && writeAll(f.fd, *data);
}

bool PosixFileSystem::renameFile(const std::string& from, const std::string& to)
{
    return ::rename(from.c_str(), to.c_str()) == 0;
}

std::optional<std::uint64_t> PosixFileSystem::fileSize(const std::string& path)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return std::nullopt;
    return static_cast<std::uint64_t>(st.st_size);
}

} // namespace mubo

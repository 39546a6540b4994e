// Runs the search's folder walk on one folder, as the program does, and
// prints how many song files it met. With --list it prints their paths, one
// a line; --parallel N walks with N reader threads (--list-parallel N lists
// that walk's paths); with --raw it makes a bare openat/getdents64 walk
// under the same rules instead, as the floor the real walk is measured
// against.
//
//   walk_driver [--list | --raw | --parallel N | --list-parallel N] FOLDER

#include "library/folder_walk.h"
#include "platform/posix/posix_filesystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr int kMaxDepth = 10;
constexpr std::size_t kListLimit = 32767;

void mubosWalk(const std::string& root, unsigned readers, std::vector<std::string>& found)
{
    mubo::PosixFileSystem fs;
    mubo::walkFoldersInParallel(
        fs, root, kMaxDepth, readers, [](const std::string&) {},
        [&](const std::string& path) {
            found.push_back(path);
            return found.size() < kListLimit;
        });
}

// Opens each folder relative to its parent and trusts d_type: no stat, no
// strings kept beyond the path of the current folder.
std::size_t rawWalk(int parentFd, const char* name, int level)
{
    int fd = ::openat(parentFd, name, O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return 0;
    std::size_t count = 0;
    std::vector<std::string> folders;
    alignas(dirent64) char buffer[32 * 1024];
    for (;;) {
        ssize_t n = ::getdents64(fd, buffer, sizeof buffer);
        if (n <= 0) break;
        for (ssize_t pos = 0; pos < n;) {
            const auto* e = reinterpret_cast<const dirent64*>(buffer + pos);
            pos += e->d_reclen;
            if (e->d_type == DT_REG && mubo::isMp3Name(e->d_name))
                ++count;
            else if (e->d_type == DT_DIR && level < kMaxDepth && std::strcmp(e->d_name, ".") != 0 &&
                     std::strcmp(e->d_name, "..") != 0)
                folders.emplace_back(e->d_name);
        }
    }
    for (const std::string& f : folders) count += rawWalk(fd, f.c_str(), level + 1);
    ::close(fd);
    return count;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: walk_driver [--list | --raw | --parallel N | --list-parallel N] FOLDER\n");
        return 2;
    }
    const std::string_view mode = argc > 2 ? argv[1] : "";
    const std::string root = argv[argc - 1];
    if (mode == "--raw") {
        std::printf("%zu\n", rawWalk(AT_FDCWD, root.c_str(), 0));
        return 0;
    }
    const bool parallel = mode == "--parallel" || mode == "--list-parallel";
    const unsigned readers = parallel && argc > 3 ? static_cast<unsigned>(std::atoi(argv[2])) : 0;
    std::vector<std::string> found;
    mubosWalk(root, readers, found);
    if (mode == "--list" || mode == "--list-parallel")
        for (const std::string& p : found) std::printf("%s\n", p.c_str());
    else
        std::printf("%zu\n", found.size());
    return 0;
}

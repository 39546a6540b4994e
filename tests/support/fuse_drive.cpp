/*
 * Builds a file system inside an ordinary file and mounts it through FUSE, with outside programs
 * doing the formatting and mounting. The constructor sizes the image; mount then checks for FUSE,
 * formats, mounts and waits until the folder is a mount point. A step that fails there leaves its
 * reason in whyNot_ and mounted_ false, so a test asks mounted() before it relies on path(). The
 * destructor unmounts only what was mounted.
 */
#ifndef _WIN32

#include "tests/support/fuse_drive.h"
#include "tests/support/patience.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <thread>

extern char** environ;

namespace mubo::test {

namespace {

// A mounted folder lies on another device than its parent: with st_dev 50 for the path and 8 for
// its "..", the answer is true. A stat that fails counts as not mounted.
bool isMountPoint(const std::string& path)
{
    struct stat inner {}, outer {};
    return ::stat(path.c_str(), &inner) == 0 && ::stat((path + "/..").c_str(), &outer) == 0 &&
           inner.st_dev != outer.st_dev;
}

// The driver may still be setting up when the mounting program returns.
bool becomesMountPoint(const std::string& path)
{
    const auto cutOff = std::chrono::steady_clock::now() + std::chrono::milliseconds(kPatienceMs);
    while (!isMountPoint(path)) {
        if (std::chrono::steady_clock::now() > cutOff) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

} // namespace

int runQuietly(const std::vector<std::string>& argv)
{
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int started = ::posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawnp returns the error itself. Where a program that cannot be run shows up only as a
    // child ending with 127, the caller gets the same number.
    if (started != 0) return 127;
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return 127;
    // A program ended by a signal has no exit status; 128 keeps it from passing for success.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
}

FuseDrive::FuseDrive(const std::string& folder, FuseFormat format, unsigned kilobytes)
    : image_(folder + "/stick.img"), mountPoint_(folder + "/stick")
{
    std::filesystem::create_directories(mountPoint_);
    {
        const int fd = ::open(image_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        // ftruncate sets the length without writing the data: 8192 kilobytes give 8388608 bytes.
        // The cast comes first so that the product is worked out as off_t.
        const bool sized = fd >= 0 && ::ftruncate(fd, static_cast<off_t>(kilobytes) * 1024) == 0;
        if (fd >= 0) ::close(fd);
        if (!sized) {
            whyNot_ = "the image file cannot be made";
            return;
        }
    }
    mounted_ = mount(format);
}

bool FuseDrive::mount(FuseFormat format)
{
    // Opened only to learn whether FUSE can be used, before any program is run.
    const int fuse = ::open("/dev/fuse", O_RDWR | O_CLOEXEC);
    if (fuse < 0) {
        whyNot_ = std::string("/dev/fuse cannot be opened here (") + std::strerror(errno) + ")";
        return false;
    }
    ::close(fuse);
    const bool fat = format == FuseFormat::Fat;
    const std::vector<std::string> make = fat ? std::vector<std::string>{"mkfs.vfat", image_}
                                              : std::vector<std::string>{"mkntfs", "-F", "-Q", image_};
    if (runQuietly(make) != 0) {
        whyNot_ = make[0] + " cannot make the image (dosfstools and ntfs-3g make them)";
        return false;
    }
    const std::vector<std::string> mount = fat ? std::vector<std::string>{"fusefat", "-o", "rw+", image_, mountPoint_}
                                               : std::vector<std::string>{"lowntfs-3g", "-o", "ignore_case", image_,
                                                                          mountPoint_};
    if (runQuietly(mount) != 0 || !becomesMountPoint(mountPoint_)) {
        whyNot_ = mount[0] + " cannot mount the image here";
        return false;
    }
    return true;
}

FuseDrive::~FuseDrive()
{
    if (!mounted_) return;
    // umount2 needs rights an ordinary user lacks; fusermount3 then does it, and -z detaches the
    // drive even while it is busy.
    if (::umount2(mountPoint_.c_str(), 0) != 0) runQuietly({"fusermount3", "-u", "-z", mountPoint_});
}

} // namespace mubo::test

#endif

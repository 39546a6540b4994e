#include "platform/posix/posix_launcher.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <thread>

extern char** environ;

namespace mubo {

namespace {

// The child starts with no blocked and no ignored signals, whatever the
// threads of this program had set up, and away from its terminal.
class SpawnAttributes {
public:
    SpawnAttributes()
    {
        ::posix_spawnattr_init(&attr_);
        sigset_t none;
        sigset_t all;
        ::sigemptyset(&none);
        ::sigfillset(&all);
        ::posix_spawnattr_setsigmask(&attr_, &none);
        ::posix_spawnattr_setsigdefault(&attr_, &all);
        ::posix_spawnattr_setflags(&attr_, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF |
                                               POSIX_SPAWN_SETSID);
    }
    ~SpawnAttributes() { ::posix_spawnattr_destroy(&attr_); }
    SpawnAttributes(const SpawnAttributes&) = delete;
    SpawnAttributes& operator=(const SpawnAttributes&) = delete;

    const posix_spawnattr_t* get() const { return &attr_; }

private:
    posix_spawnattr_t attr_;
};

void reapInBackground(pid_t child)
{
    try {
        std::thread([child] {
            while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {}
        }).detach();
    } catch (const std::system_error&) {
        // Out of threads: the child is reaped by nobody until this program ends.
    }
}

} // namespace

bool PosixLauncher::launch(const std::vector<std::string>& argv, WindowStyle)
{
    if (argv.empty() || argv.front().find('/') == std::string::npos) return false;
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    SpawnAttributes attributes;
    pid_t child = 0;
    // A file that is no program (missing, not executable, not a known format) fails here.
    if (::posix_spawn(&child, args[0], nullptr, attributes.get(), args.data(), environ) != 0) return false;
    reapInBackground(child);
    return true;
}

} // namespace mubo

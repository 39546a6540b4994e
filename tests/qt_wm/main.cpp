// The Qt tests that need a real window manager: each run starts its own X
// server (Xvfb) with openbox on it, and stops both at the end.


#include <QApplication>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using namespace std::chrono_literals;

pid_t spawn(const std::vector<std::string>& argv)
{
    const pid_t pid = fork();
    if (pid == 0) {
        // The servers end with this program, however it ends: left behind they
        // would hold the test runner's output open.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        _exit(127);
    }
    return pid;
}

void stop(pid_t pid)
{
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
}

// Xvfb on a display number of its own choosing, told back through a pipe.
class XServer {
public:
    XServer()
    {
        int fds[2];
        if (pipe(fds) != 0) throw std::runtime_error("no pipe");
        pid_ = spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1280x1024x24", "-nolisten",
                      "tcp"});
        close(fds[1]);
        std::string number;
        char c;
        while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (number.empty()) throw std::runtime_error("Xvfb did not start");
        display_ = ":" + number;
    }
    ~XServer() { stop(pid_); }
    const std::string& display() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

// Openbox manages the display once it has announced itself on the root window.
class WindowManagerProcess {
public:
    WindowManagerProcess()
    {
        pid_ = spawn({"openbox", "--sm-disable"});
        // Slow on a loaded machine; an openbox that could not reach the display has ended.
        const auto cutOff = std::chrono::steady_clock::now() + 30s;
        while (std::chrono::steady_clock::now() < cutOff) {
            if (std::system("xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'") == 0) return;
            if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
                pid_ = -1;
                throw std::runtime_error("openbox ended before it managed the display");
            }
            std::this_thread::sleep_for(50ms);
        }
        stop(pid_);
        throw std::runtime_error("openbox did not start");
    }
    ~WindowManagerProcess() { stop(pid_); }

private:
    pid_t pid_ = -1;
};

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (::testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();
    std::optional<XServer> server;
    std::optional<WindowManagerProcess> manager;
    // Many X servers starting at once on a busy machine now and then hand out
    // a display that the window manager cannot reach: start both afresh.
    for (int attempt = 1;; ++attempt) {
        try {
            server.emplace();
            setenv("DISPLAY", server->display().c_str(), 1);
            manager.emplace();
            break;
        } catch (const std::exception& e) {
            manager.reset();
            server.reset();
            std::fprintf(stderr, "cannot start the window manager (attempt %d): %s\n", attempt, e.what());
            if (attempt == 3) return 1;
        }
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    int result = 0;
    {
        QApplication app(argc, argv);
        QApplication::setQuitOnLastWindowClosed(false);
            result = RUN_ALL_TESTS();
    }
    return result;
}

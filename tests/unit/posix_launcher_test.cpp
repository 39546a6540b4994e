#include "platform/posix/posix_launcher.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

using namespace mubo;

namespace {

namespace fs = std::filesystem;

// The processes whose parent is this one, zombies included.
std::vector<int> childProcesses()
{
    std::vector<int> children;
    const std::string self = std::to_string(::getpid());
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator("/proc", ec)) {
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        if (!std::getline(stat, line)) continue;
        // pid (command) state ppid ...: the command may hold spaces and parentheses.
        auto close = line.rfind(')');
        if (close == std::string::npos) continue;
        std::string state, ppid;
        std::istringstream rest(line.substr(close + 1));
        rest >> state >> ppid;
        if (ppid == self) children.push_back(std::stoi(entry.path().filename()));
    }
    return children;
}

template <typename Condition>
bool waitFor(Condition done)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

class PosixLauncherTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "mubo-launch-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    void TearDown() override { fs::remove_all(folder); }

    std::string folder;
    PosixLauncher launcher;
};

} // namespace

TEST_F(PosixLauncherTest, PassesEachArgumentAsItIsWithoutAShell)
{
    const std::string odd = folder + "/Band - Song; echo 'x' $(id) `id` >out *.mp3";
    launcher.launch({"touch", odd}, WindowStyle::MinimizedFocus);
    ASSERT_TRUE(waitFor([&] { return fs::exists(odd); }));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

TEST_F(PosixLauncherTest, LeavesNoZombieBehind)
{
    const std::string marker = folder + "/done";
    launcher.launch({"touch", marker}, WindowStyle::Normal);
    ASSERT_TRUE(waitFor([&] { return fs::exists(marker); }));
    EXPECT_TRUE(waitFor([] { return childProcesses().empty(); }));
}

TEST_F(PosixLauncherTest, AProgramThatCannotStartIsIgnored)
{
    launcher.launch({folder + "/no such program.exe", "list.m3u"}, WindowStyle::Normal);
    launcher.launch({}, WindowStyle::Normal);
    EXPECT_TRUE(waitFor([] { return childProcesses().empty(); }));
}

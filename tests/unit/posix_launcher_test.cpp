/*
 * Launches real programs and then looks at the file system and /proc for what came of it. The
 * fixture gives each test a temporary folder of its own, so a file turning up there shows that a
 * program ran. A started program runs in its own time, so its effects are polled for with waitFor,
 * while the launcher's return value is checked at once. childProcesses sees every child of the
 * test process, not just those of the launcher.
 */
#include "platform/posix/posix_launcher.h"
#include "tests/support/patience.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cctype>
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

// A program given by its full path, as the launcher wants it.
const std::string kTouch = fs::exists("/usr/bin/touch") ? "/usr/bin/touch" : "/bin/touch";

// The processes whose parent is this one, zombies included.
std::vector<int> childProcesses()
{
    std::vector<int> children;
    const std::string self = std::to_string(::getpid());
    std::error_code ec;
    // With an error_code, a /proc that cannot be opened gives an empty loop, and so an empty list,
    // instead of an exception.
    for (const auto& entry : fs::directory_iterator("/proc", ec)) {
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        // Skips entries without a stat line, and processes that ended since the folder was listed.
        if (!std::getline(stat, line)) continue;
        // pid (command) state ppid ...: the command may hold spaces and parentheses.
        auto close = line.rfind(')');
        if (close == std::string::npos) continue;
        std::string state, ppid;
        // From "42 (a) b) S 7" the last parenthesis leaves " S 7", so the state is S and the
        // parent 7.
        std::istringstream rest(line.substr(close + 1));
        rest >> state >> ppid;
        // The folder name is the process id. The "self" link never reaches stoi: it leads to this
        // very process, whose parent is another one.
        if (ppid == self) children.push_back(std::stoi(entry.path().filename()));
    }
    return children;
}

// Polls until the condition holds or the patience runs out. The condition is tried before the
// clock is read, so one that already holds returns true without a sleep.
template <typename Condition>
bool waitFor(Condition done)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(test::kPatienceMs);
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
        // mkdtemp replaces the XXXXXX in place, hence the writable string. If it fails, folder
        // stays empty and the test body is not run.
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
    EXPECT_TRUE(launcher.launch({kTouch, odd}, WindowStyle::MinimizedFocus));
    ASSERT_TRUE(waitFor([&] { return fs::exists(odd); }));
    // Had the name been split at its spaces, touch would have made "Band" here.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

TEST_F(PosixLauncherTest, LeavesNoZombieBehind)
{
    const std::string marker = folder + "/done";
    EXPECT_TRUE(launcher.launch({kTouch, marker}, WindowStyle::Normal));
    ASSERT_TRUE(waitFor([&] { return fs::exists(marker); }));
    // A zombie still counts as a child, so the list empties only once the program has been reaped.
    // The marker comes first, as a program that never started would leave the list empty too.
    EXPECT_TRUE(waitFor([] { return childProcesses().empty(); }));
}

// Files that are no program this launcher starts, each made in the test's folder.
struct NotAProgram {
    const char* name;
    const char* bytes;  // nullptr: no such file
    bool executable;
};

// GoogleTest takes only letters, digits and underscores in a case name: "no such program.exe"
// becomes "no_such_program_exe".
std::string caseName(const ::testing::TestParamInfo<NotAProgram>& param)
{
    std::string name = param.param.name;
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
}

class NotAProgramTest : public PosixLauncherTest, public ::testing::WithParamInterface<NotAProgram> {};

TEST_P(NotAProgramTest, StartsNothingAndSaysSo)
{
    const NotAProgram& c = GetParam();
    const std::string path = folder + "/" + c.name;
    if (c.bytes) {
        // The temporary stream closes at the end of this statement, so the file is complete before
        // it is launched.
        std::ofstream(path) << c.bytes;
        fs::permissions(path, c.executable ? fs::perms::owner_all : fs::perms::owner_read | fs::perms::owner_write);
    }
    EXPECT_FALSE(launcher.launch({path, folder + "/list.m3u"}, WindowStyle::MinimizedFocus));
    EXPECT_TRUE(waitFor([] { return childProcesses().empty(); }));
}

INSTANTIATE_TEST_SUITE_P(Files, NotAProgramTest,
                         ::testing::Values(NotAProgram{"no such program.exe", nullptr, false},
                                           NotAProgram{"not executable", "#!/bin/sh\ntouch ran\n", false},
                                           // No shell takes over a file of no known format.
                                           NotAProgram{"plain text", "touch ran\n", true}),
                         caseName);

TEST_F(PosixLauncherTest, ANameWithoutAFolderIsNoProgramEvenInTheSearchPath)
{
    EXPECT_FALSE(launcher.launch({"touch", folder + "/made"}, WindowStyle::Normal));
    EXPECT_FALSE(launcher.launch({}, WindowStyle::Normal));
    EXPECT_TRUE(waitFor([] { return childProcesses().empty(); }));
    // Checked after the children are gone, so that a touch still running could not make the file
    // later.
    EXPECT_FALSE(fs::exists(folder + "/made"));
}

TEST_F(PosixLauncherTest, AFolderNameIsNoProgram)
{
    // The folder carries its owner's execute permission, so that bit alone does not make a
    // program.
    EXPECT_FALSE(launcher.launch({folder, "x"}, WindowStyle::Normal));
}

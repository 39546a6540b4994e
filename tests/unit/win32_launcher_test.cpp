/*
 * Checks how an argument list becomes one Windows command line and how a program is started from
 * such a list. The first test compares text and starts nothing. The second copies the recorder
 * program to a path with spaces, launches it and reads back what it wrote; as that runs in a
 * process of its own, the test waits for the file and then for the program's end. The third
 * expects false from a launch that cannot succeed.
 */
#include "platform/win32/command_line.h"
#include "platform/win32/win32_launcher.h"
#include "platform/win32/win32_filesystem.h"
#include "tests/support/scenario.h"
#include "tests/support/started_programs.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace mubo;
using namespace mubo::test;

namespace {

// The recorder's output, once it has written it; empty after a while without.
std::string awaitFile(const std::string& path)
{
    // 2400 sleeps of 50 ms give up after about two minutes. The file's existence is enough to go
    // by, since the recorder renames a finished file into place.
    for (int i = 0; i < 2400 && !fileExists(path); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return fileExists(path) ? readBytes(path) : std::string();
}

} // namespace

TEST(CommandLine, EachPartIsQuotedSoThatItIsSplitBackTheSame)
{
    const struct {
        std::vector<std::string> argv;
        std::string line;
    } cases[] = {
        {{"C:\\Program Files\\Winamp\\WINAMP.EXE", "C:\\My Music\\list.m3u"},
         "\"C:\\Program Files\\Winamp\\WINAMP.EXE\" \"C:\\My Music\\list.m3u\""},
        {{"C:\\PROGRA~1\\WINAMP\\WINAMP.EXE", "C:\\MUBO\\LIST.M3U"},
         "\"C:\\PROGRA~1\\WINAMP\\WINAMP.EXE\" \"C:\\MUBO\\LIST.M3U\""},
        {{"a", ""}, "\"a\" \"\""},
        {{"C:\\folder\\"}, "\"C:\\folder\\\\\""},           // a closing backslash is doubled
        {{"say \"hi\""}, "\"say \\\"hi\\\"\""},             // quotes are escaped
        {{"a\\\"b"}, "\"a\\\\\\\"b\""},                      // backslashes before a quote are doubled
        {{"a\\\\b"}, "\"a\\\\b\""},                          // elsewhere they stay as they are
        {{}, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(win32::quotedCommandLine(c.argv), c.line) << c.line;
}

TEST(Win32Launcher, StartsAProgramWhosePathHasSpacesMinimizedWithEveryArgumentWhole)
{
    TempDir dir;
    Win32FileSystem fs;
    const std::string folder = joinPath(dir.path(), "Program Files");
    const std::string player = joinPath(folder, "My Player.exe");
    const std::string output = joinPath(dir.path(), "args.txt");
    writeBytes(joinPath(folder, "placeholder"), "");
    ASSERT_TRUE(fs.copyFile(MUBO_ARGV_RECORDER, player));

    Win32Launcher launcher;
    // The recorder takes its first argument as the file to write, so the three after it are the
    // ones expected back. The closing backslash and the inner quotes would merge or split
    // arguments if quoted wrongly.
    EXPECT_TRUE(launcher.launch({player, output, "C:\\My Music\\list.m3u", "ends in\\", "say \"hi\""},
                                WindowStyle::MinimizedFocus));

    EXPECT_EQ(awaitFile(output), "C:\\My Music\\list.m3u\nends in\\\nsay \"hi\"\nshow 2\n"); // 2: shown minimized
    // Windows does not delete the file of a running program, so the copy must have ended before
    // the temporary folder goes.
    EXPECT_TRUE(awaitProgramsEnded(player));
}

TEST(Win32Launcher, AProgramThatCannotBeStartedIsReportedAsNotStarted)
{
    TempDir dir;
    writeBytes(joinPath(dir.path(), "not a program.exe"), "plain text");
    Win32Launcher launcher;
    const struct {
        const char* name;
        std::vector<std::string> argv;
    } cases[] = {
        {"missing", {joinPath(dir.path(), "no such program.exe"), "list.m3u"}},
        {"no program inside", {joinPath(dir.path(), "not a program.exe")}},
        {"a folder", {dir.path()}},
        {"no argument", {}},
        {"a bare name, never looked up in the search path", {"cmd.exe", "/c", "exit"}},
    };
    for (const auto& c : cases) EXPECT_FALSE(launcher.launch(c.argv, WindowStyle::MinimizedFocus)) << c.name;
}

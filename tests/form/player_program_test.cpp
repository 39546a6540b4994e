// The player program "path.kel" names, found on disk in whatever letter case
// it has there, as the compact start with the external player uses it.

#include "tests/support/scenario.h"

#include <gtest/gtest.h>

using namespace mubo;
using namespace mubo::test;

namespace {

// A normal start with the external player, the given program files in a
// player folder, and "path.kel" naming winamp.exe there.
struct PlayerStart : Scenario {
    std::string folder;
    explicit PlayerStart(std::initializer_list<const char*> programFiles, bool compactStart = false)
    {
        TestDrive& d = drive();
        d.folder("Players/Amp");
        for (const char* name : programFiles) d.file(std::string("Players/Amp/") + name);
        folder = d.path("Players/Amp");
        writeFile("path.kel", "\"" + joinPath(folder, "winamp.exe") + "\"\r\n");
        writeFile("default.m3u", "/music/a.mp3\r\n");
        writeFile("mubo.kel", "");
        writeFile("mubo.ini", SettingsFile().externalPlayer().compactStart(compactStart).bytes());
        start();
    }
};

// The program file as the program names it: on Windows the stored name
// itself, since names differing in case alone name one file there.
std::string programNamed(const PlayerStart& s, const std::string& onDisk)
{
#ifdef _WIN32
    (void)onDisk;
    return joinPath(s.folder, "winamp.exe");
#else
    return joinPath(s.folder, onDisk);
#endif
}

} // namespace

TEST(PlayerProgram, TheStoredNameIsFoundInAnyLetterCaseTheExactNameFirst)
{
    struct Case {
        std::initializer_list<const char*> files;
        const char* found; // nullptr: none
    } cases[] = {
        {{"winamp.exe"}, "winamp.exe"},
        {{"WinAmp.EXE"}, "WinAmp.EXE"},
        {{"WINAMP.EXE", "winamp.exe"}, "winamp.exe"},
        {{"winamp.exe.bak"}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << &c - std::begin(cases));
        PlayerStart s(c.files);
        const auto program = s.form.playerProgram();
        if (c.found) EXPECT_EQ(program, programNamed(s, c.found));
        else EXPECT_EQ(program, std::nullopt);
    }
}

TEST(PlayerProgram, CompactStartLaunchesTheProgramAsItIsNamedOnDisk)
{
    PlayerStart s({"WINAMP.EXE"}, /*compactStart=*/true);
    ASSERT_EQ(s.launcher.launched.size(), 1u);
    EXPECT_EQ(s.launcher.launched[0],
              (std::vector<std::string>{s.fs.shortPath(programNamed(s, "WINAMP.EXE")),
                                        s.fs.shortPath(s.appPath("default.m3u"))}));
    EXPECT_EQ(s.readFile("path.kel"), "\"" + joinPath(s.folder, "winamp.exe") + "\"\r\n") << "the stored path is kept";
}

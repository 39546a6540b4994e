// Windows compares file names ordinally with letter case ignored, by the
// system's own upper-case table: the key of a path follows it exactly.

#include "platform/filesystem.h"

#include <gtest/gtest.h>

using namespace mubo;

TEST(Win32FileNameKey, PathsInOtherLetterCaseNameOneFileAndNothingElseDoes)
{
    const struct {
        const char* a;
        const char* b;
        bool oneFile;
    } cases[] = {
        {"C:\\Music\\ABBA - Gold - SOS.mp3", "c:\\music\\abba - gold - sos.MP3", true},
        {"C:\\Music\\\xC3\x89" "dith Piaf.mp3", "C:\\Music\\\xC3\xA9" "dith piaf.mp3", true}, // É, é
        {"C:\\\xC3\xBF.mp3", "C:\\\xC5\xB8.mp3", true},                                     // ÿ, Ÿ
        {"C:\\\xCF\x83\xCE\xAC\xCE\xBB.mp3", "C:\\\xCE\xA3\xCE\x86\xCE\x9B.mp3", true},      // σάλ, ΣΆΛ
        {"C:\\\xD0\xB4\xD0\xB0.mp3", "C:\\\xD0\x94\xD0\x90.mp3", true},                      // да, ДА
        {"C:\\Stra\xC3\x9F" "e.mp3", "C:\\STRASSE.mp3", false}, // no letter case of ß is "SS"
        {"C:\\Caf\xC3\xA9.mp3", "C:\\Cafe\xCC\x81.mp3", false}, // é as one character and as e with its accent
        {"C:\\Music\\a.mp3", "C:\\Music\\b.mp3", false},
        {"", "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " | " + c.b);
        EXPECT_EQ(fileNameKey(c.a) == fileNameKey(c.b), c.oneFile);
    }
}

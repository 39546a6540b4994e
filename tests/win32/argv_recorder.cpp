// Started by the launcher's test: writes the arguments it was given, one a
// line after the first (the file to write), then how its window was asked
// to show, into that file. Written beside and renamed, so that the test
// never reads half of it.

#include <windows.h>

#include <fstream>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 2) return 2;
    const std::string out = argv[1];
    const std::string part = out + ".part";
    {
        std::ofstream file(part, std::ios::binary);
        for (int i = 2; i < argc; ++i) file << argv[i] << "\n";
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        ::GetStartupInfoA(&startup);
        file << "show " << ((startup.dwFlags & STARTF_USESHOWWINDOW) ? startup.wShowWindow : -1) << "\n";
    }
    return ::MoveFileExA(part.c_str(), out.c_str(), MOVEFILE_REPLACE_EXISTING) ? 0 : 1;
}

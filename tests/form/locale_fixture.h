#pragma once

// Runs a test under a UTF-8 locale with real collation rules, made in a
// temporary folder when the system has none, and puts the C locale back.
// Windows orders lists in the user's locale, which is always there.

#include "tests/support/scenario.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <string>

namespace mubo::test {

class CollationLocale {
public:
    CollationLocale()
    {
#ifndef _WIN32
        for (const char* name : {"en_US.UTF-8", "en_GB.UTF-8", "de_DE.UTF-8", "fr_FR.UTF-8"})
            if (std::setlocale(LC_ALL, name)) return;
        // localedef writes the compiled locale into our folder; LOCPATH makes the C library look there.
        const std::string command =
            "localedef -i en_US -f UTF-8 '" + made_.path() + "/en_US.UTF-8' >/dev/null 2>&1";
        if (std::system(command.c_str()) == 0) {
            ::setenv("LOCPATH", made_.path().c_str(), 1);
            if (std::setlocale(LC_ALL, "en_US.UTF-8")) return;
        }
        failed_ = true;
#endif
    }
    ~CollationLocale()
    {
#ifndef _WIN32
        std::setlocale(LC_ALL, "C");
        ::unsetenv("LOCPATH");
#endif
    }
    CollationLocale(const CollationLocale&) = delete;
    CollationLocale& operator=(const CollationLocale&) = delete;
    // False when no such locale is installed and none could be made (no localedef, no locale sources).
    bool ready() const { return !failed_; }

private:
    TempDir made_;
    bool failed_ = false;
};

} // namespace mubo::test

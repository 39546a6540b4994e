#pragma once

#include "platform/launcher.h"

namespace mubo {

// Starts programs with CreateProcessW from a quoted command line, never
// through a shell; the window style is the started program's first show.
class Win32Launcher : public Launcher {
public:
    void launch(const std::vector<std::string>& argv, WindowStyle style) override;

    // False when the program could not be started.
    static bool start(const std::vector<std::string>& argv, WindowStyle style);
};

} // namespace mubo

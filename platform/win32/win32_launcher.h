#pragma once

#include "platform/launcher.h"

namespace mubo {

// Starts programs with CreateProcessW from a quoted command line, never
// through a shell; the window style is the started program's first show.
// False when CreateProcessW could not start the program.
class Win32Launcher : public Launcher {
public:
    bool launch(const std::vector<std::string>& argv, WindowStyle style) override;
};

} // namespace mubo

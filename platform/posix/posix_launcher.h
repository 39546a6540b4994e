#pragma once

#include "platform/launcher.h"

namespace mubo {

// Starts programs with posix_spawn, in a session of their own, and reaps
// them in the background so that none is left a zombie. The program is the
// file at the path given, never one looked up in the search path: a name
// without a folder starts nothing. The window style has no meaning here: the
// started program's windows are its own affair.
class PosixLauncher : public Launcher {
public:
    bool launch(const std::vector<std::string>& argv, WindowStyle style) override;
};

} // namespace mubo

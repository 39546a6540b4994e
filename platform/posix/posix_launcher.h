#pragma once

#include "platform/launcher.h"

namespace mubo {

// Starts programs with posix_spawnp, in a session of their own, and reaps
// them in the background so that none is left a zombie. The window style
// has no meaning here: the started program's windows are its own affair.
class PosixLauncher : public Launcher {
public:
    void launch(const std::vector<std::string>& argv, WindowStyle style) override;
};

} // namespace mubo

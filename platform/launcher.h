#pragma once

#include <string>
#include <vector>

namespace mubo {

enum class WindowStyle { Normal, MinimizedFocus };

class Launcher {
public:
    virtual ~Launcher() = default;
    // Starts a program from an argument vector, never through a shell; the result is not used.
    virtual void launch(const std::vector<std::string>& argv, WindowStyle style) = 0;
};

} // namespace mubo

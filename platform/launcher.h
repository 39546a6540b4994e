#pragma once

#include <string>
#include <vector>

namespace mubo {

enum class WindowStyle { Normal, MinimizedFocus };

class Launcher {
public:
    virtual ~Launcher() = default;
    // Starts a program from an argument vector, never through a shell. The first
    // argument is the program file's path; true when the program was started.
    virtual bool launch(const std::vector<std::string>& argv, WindowStyle style) = 0;
};

} // namespace mubo

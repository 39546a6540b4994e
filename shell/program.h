#pragma once

#include "shell/form1.h"
#include "shell/splash.h"

namespace mubo {

// The two windows of the program; the program ends when both are unloaded.
class Program {
public:
    explicit Program(Platform& platform);
    void start(); // loads the splash window, which loads the main window
    bool running() const { return splash.loaded() || form.loaded(); }

    Form1 form;
    frmSplash splash;

private:
    void endIfLastWindow();
    Platform& os_;
};

} // namespace mubo

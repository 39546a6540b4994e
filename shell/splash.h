#pragma once

#include "platform/controls.h"
#include "platform/platform.h"
#include "platform/window.h"

namespace mubo {

// The splash window: shown only at the first run, for about 300 ms.
class frmSplash : public Window {
public:
    frmSplash(Platform& platform, Window& mainWindow);

    Image Image1{"Image1", Picture::Splash};
    Timer Timer1{"Timer1"};

    static constexpr int kPictureWidthPx = 194;
    static constexpr int kPictureHeightPx = 141;

private:
    void splashLoad();
    void splashTimer();

    Platform& os_;
    Window& main_;
};

} // namespace mubo

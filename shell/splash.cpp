/*
 * Plays a short picture animation and then loads the main window. When something already stands at
 * the settings file's path, the animation is skipped and the main window loads at once.
 */
#include "shell/splash.h"

#include "shell/data_files.h"

#include <cmath>

namespace mubo {

frmSplash::frmSplash(Platform& platform, Window& mainWindow) : Window("frmSplash"), os_(platform), main_(mainWindow)
{
    setCaption("Mubo!");
    setBackColour(rgb(0, 0, 0));
    setInnerSize(kPictureWidthPx * 15.0, kPictureHeightPx * 15.0);
    Image1.move(0, 0, kPictureWidthPx * 15.0, kPictureHeightPx * 15.0);
    add(Image1);
    add(Timer1);
    onLoad.connect([this] { splashLoad(); });
    Timer1.tick.connect([this] { splashTimer(); });
}

void frmSplash::splashLoad()
{
    if (os_.fs.somethingAt(joinPath(os_.fs.currentFolder(), kSettingsFile))) {
        unload();
        main_.load();
        return;
    }
    show();
    const double width = innerWidth();
    // The picture sweeps right, back to 0, then out to a third of the width: with 194 * 15 = 2910
    // units, the last sweep stops at 970.
    for (double x = 0; x <= width - 1; ++x) Image1.move(x, Image1.top(), Image1.width(), Image1.height());
    for (double x = width; x >= 0; --x) Image1.move(x, Image1.top(), Image1.width(), Image1.height());
    const double third = std::round(width / 3);
    for (double x = 0; x <= third; ++x) Image1.move(x, Image1.top(), Image1.width(), Image1.height());
    Image1.move(0, 0, width, innerHeight());
    Image1.setStretch(true);
    // Set after the sweeps, so the wait begins with the stretched picture in place.
    Timer1.setInterval(300);
}

void frmSplash::splashTimer()
{
    Timer1.setInterval(0);
    unload();
    main_.load();
}

} // namespace mubo

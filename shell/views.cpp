/*
 * Moves the main window between its full and its compact view. With winampSetting on, compact
 * means minimised; otherwise the window shrinks around MediaPlayer1. compactstart opens the
 * default playlist first and then goes through compactClick, while largeClick gets back by running
 * formLoad again.
 */
#include "shell/form1.h"

#include "prefs/settings_files.h"
#include "shell/data_files.h"

namespace mubo {

namespace {
const char* const kNoDefaultPlaylist =
    "I could not find any default file to play. Please make one by making a playlist and saving it as default!";
} // namespace

void Form1::connectViews()
{
    Compact.click.connect([this] { compactClick(); });
    large.click.connect([this] { largeClick(); });
}

void Form1::compactClick()
{
    if (winampSetting) {
        setState(WindowState::Minimized);
        return;
    }
    // Set before the size changes, so that formResize returns at once and does not rescale the
    // controls.
    layoutFreeze = true;
    MediaPlayer1.setVisible(true);
    os.player.setSwitch('B', true);
    setState(WindowState::Normal);
    const double w = MediaPlayer1.width(), h = MediaPlayer1.height();
    // A player of 4000 by 1000 gives a window of 4100 by 2000.
    setOuterSize(w + w / 40, h + h);
    MediaPlayer1.move(0, 0, w, h);
}

void Form1::largeClick()
{
    showFocusFrames(true);
    // All three flags must be up before maximize and formLoad, which act on them directly or
    // through formResize.
    layoutFreeze = true;
    compactStartGuard = true;
    reloadFlag = true;
    maximize();
    formLoad();
}

void Form1::compactstart()
{
    const std::string playlist = dataFile(kDefaultPlaylist);
    if (!winampSetting) {
        MediaPlayer1.setVisible(true);
        os.player.setSwitch('B', true);
        os.player.stop();
        if (!os.fs.exists(playlist)) {
            os.dialogs.message(kNoDefaultPlaylist);
            return;
        }
        os.player.open(playlist);
        os.player.setActivation(true);
        os.player.setSwitch('A', true);
        compactClick();
        return;
    }
    const std::optional<std::string> program = playerProgram();
    if (!os.fs.exists(playlist)) {
        os.dialogs.message(kNoDefaultPlaylist);
        return;
    }
    // Without the program file there is nothing to start; the window still goes compact.
    if (program) os.launcher.launch({os.fs.shortPath(*program), os.fs.shortPath(playlist)}, WindowStyle::MinimizedFocus);
    compactClick();
}

} // namespace mubo

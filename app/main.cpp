// Mubo: the real platform wired to the program, and the Qt event loop.

#include "platform/mpv/embedded_player.h"
#include "platform/posix/posix_filesystem.h"
#include "platform/posix/posix_launcher.h"
#include "platform/qt/pictures.h"
#include "platform/qt/qt_convert.h"
#include "platform/qt/qt_dialogs.h"
#include "platform/qt/qt_front.h"
#include "platform/qt/qt_host.h"
#include "shell/program.h"

#include <QApplication>

#include <clocale>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C"); // libmpv needs it, and Qt has just set the locale
    // The program ends when its model says so, not when Qt sees no window.
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setWindowIcon(mubo::qt::windowIcon());
    mubo::qt::installFontSubstitutions();

    mubo::QtHost host;
    // Without libmpv the program still starts: its player's place says why nothing plays.
    mubo::EmbeddedPlayer player = mubo::startEmbeddedPlayer(host);
    mubo::PosixFileSystem fs;
    mubo::QtDialogs dialogs;
    mubo::PosixLauncher launcher;
    mubo::Platform platform{fs, dialogs, *player.player, launcher, host};
    mubo::Program program(platform);

    mubo::QtFront front(host, player.widget);
    front.attach(program.form, mubo::WindowLook::Main);
    front.attach(program.splash, mubo::WindowLook::Splash);

    program.start();
    // A refusal during start-up (the root folder) may end the program before the loop runs.
    if (!program.running()) return 0;
    return app.exec();
}

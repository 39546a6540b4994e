// Mubo: the real platform wired to the program, and the Qt event loop.

#include "library/songlist.h"
#include "platform/command_guard.h"
#include "platform/mpv/embedded_player.h"
#include "platform/posix/posix_filesystem.h"
#include "platform/posix/posix_launcher.h"
#include "platform/qt/font_database_warmup.h"
#include "platform/qt/guarded_application.h"
#include "platform/qt/pictures.h"
#include "platform/qt/qt_dialogs.h"
#include "platform/qt/qt_front.h"
#include "platform/qt/qt_host.h"
#include "shell/program.h"

#include <QApplication>

#include <clocale>

int main()
{
    // The program reads no command line, so Qt gets none either: only the program's name.
    int qtArgc = 1;
    char qtName[] = "mubo";
    char* qtArgv[] = {qtName, nullptr};
    mubo::qt::GuardedApplication app(qtArgc, qtArgv);
    std::setlocale(LC_NUMERIC, "C"); // libmpv needs it, and Qt has just set the locale
    mubo::qt::FontDatabaseWarmup fonts;
    // The program ends when its model says so, not when Qt sees no window.
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setWindowIcon(mubo::qt::windowIcon());
    // The installed desktop entry: where a compositor takes the window's icon and name from.
    QGuiApplication::setDesktopFileName("mubo");

    mubo::QtHost host;
    // Without libmpv the program still starts: its player's place says why nothing plays.
    // The player starts once the first window has been painted, or sooner if a command needs it.
    mubo::DeferredPlayer player(host);
    player.offerToTheDesktopWhenStarted(mubo::songlist::songNameOf); // named as the lists name it
    player.startAfterFirstPaint();
    mubo::PosixFileSystem fs;
    mubo::QtDialogs dialogs;
    app.tellShortagesTo(&dialogs);
    mubo::PosixLauncher launcher;
    mubo::Platform platform{fs, dialogs, player, launcher, host};
    mubo::Program program(platform);

    mubo::QtFront front(host, [&player](QWidget* parent) { return player.createPlayerWidget(parent); });
    front.attach(program.form, mubo::WindowLook::Main);
    front.attach(program.splash, mubo::WindowLook::Splash);
    // Building the windows has needed the fonts, so the fill is over or nearly: waiting for it
    // here keeps it from running beside the player's start, which sets the locale again.
    fonts.wait();

    // Start-up runs before the event loop, so it is a command of its own.
    mubo::runCommand(dialogs, [&program] { program.start(); });
    // A refusal during start-up (the root folder) may end the program before the loop runs.
    if (!program.running()) return 0;
    return app.exec();
}

// Mubo: the real platform wired to the program, and the Qt event loop.

#include "platform/command_guard.h"
#include "platform/mpv/mpv_player.h"
#include "platform/posix/posix_filesystem.h"
#include "platform/posix/posix_launcher.h"
#include "platform/qt/guarded_application.h"
#include "platform/qt/pictures.h"
#include "platform/qt/qt_convert.h"
#include "platform/qt/qt_dialogs.h"
#include "platform/qt/qt_front.h"
#include "platform/qt/qt_host.h"
#include "shell/program.h"

#include <QApplication>
#include <QMessageBox>

#include <clocale>
#include <exception>
#include <memory>
#include <stdexcept>

namespace {

std::unique_ptr<mubo::MpvPlayer> startPlayer()
{
    try {
        return std::make_unique<mubo::MpvPlayer>();
    } catch (const std::exception& e) {
        QMessageBox::critical(nullptr, "mubo", QString("Mubo cannot start its media player: %1").arg(e.what()));
        return nullptr;
    }
}

} // namespace

int main(int argc, char** argv)
{
    mubo::qt::GuardedApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C"); // libmpv needs it, and Qt has just set the locale
    // The program ends when its model says so, not when Qt sees no window.
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setWindowIcon(mubo::qt::windowIcon());
    mubo::qt::installFontSubstitutions();

    auto player = startPlayer();
    if (!player) return 1;
    mubo::PosixFileSystem fs;
    mubo::QtDialogs dialogs;
    app.tellShortagesTo(&dialogs);
    mubo::PosixLauncher launcher;
    mubo::QtHost host;
    mubo::Platform platform{fs, dialogs, *player, launcher, host};
    mubo::Program program(platform);

    mubo::QtFront front(host, [&player](QWidget* parent) { return player->createPlayerWidget(parent); });
    front.attach(program.form, mubo::WindowLook::Main);
    front.attach(program.splash, mubo::WindowLook::Splash);

    // Start-up runs before the event loop, so it is a command of its own.
    mubo::runCommand(dialogs, [&program] { program.start(); });
    // A refusal during start-up (the root folder) may end the program before the loop runs.
    if (!program.running()) return 0;
    return app.exec();
}

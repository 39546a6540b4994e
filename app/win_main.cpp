// Mubo on Windows: the real platform wired to the program, and the message loop.

#include "platform/command_guard.h"
#include "platform/win32/mci/mci_player.h"
#include "platform/win32/mci/player_strip.h"
#include "platform/win32/ui/win32_dialogs.h"
#include "platform/win32/ui/win32_front.h"
#include "platform/win32/ui/win32_host.h"
#include "platform/win32/win32_filesystem.h"
#include "platform/win32/win32_launcher.h"
#include "shell/program.h"

#include <windows.h>

// The program reads no command line.
int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    mubo::Win32Host host;
    mubo::MciPlayer player(host);
    mubo::Win32FileSystem fs;
    mubo::Win32Dialogs dialogs;
    host.tellShortagesTo(&dialogs);
    mubo::Win32Launcher launcher;
    mubo::Platform platform{fs, dialogs, player, launcher, host};
    mubo::Program program(platform);

    mubo::Win32Front front(host, [&player](HWND parent) { return mubo::createPlayerStrip(player, parent); });
    dialogs.setOwner(front.attach(program.form, mubo::WindowLook::Main));
    front.attach(program.splash, mubo::WindowLook::Splash);
    front.setMediaKeyTarget(front.controlWindow(program.form, "MediaPlayer1"));
    host.setTranslator([&front](MSG& msg) { return front.translate(msg); });

    // Start-up runs before the message loop, so it is a command of its own.
    mubo::runCommand(dialogs, [&program] { program.start(); });
    // A refusal during start-up (the root folder) may end the program before the loop runs.
    if (!program.running()) return 0;
    return host.run();
}

/*
 * Ties both windows to the host: when the main window unloads and neither is loaded, the host
 * quits; file refusals become messages.
 */
#include "shell/program.h"

namespace mubo {

Program::Program(Platform& platform) : form(platform), splash(platform, form), os_(platform)
{
    form.onUnload.connect([this] { endIfLastWindow(); });
    platform.fs.reportRefusalsTo([&platform](const std::string& why) { platform.dialogs.message(why); });
}

void Program::start() { splash.load(); }

void Program::endIfLastWindow()
{
    if (!running()) os_.host.quit();
}

} // namespace mubo

#pragma once

#include "platform/dialogs.h"
#include "platform/filesystem.h"
#include "platform/host.h"
#include "platform/launcher.h"
#include "platform/player.h"

namespace mubo {

// The operating system as the program sees it.
struct Platform {
    FileSystem& fs;
    Dialogs& dialogs;
    Player& player;
    Launcher& launcher;
    Host& host;
};

} // namespace mubo

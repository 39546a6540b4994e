#pragma once

// The player's quiet log: what libmpv and the sound libraries under it have to
// say goes here, never to the terminal. Off unless asked for, for instance
// with QT_LOGGING_RULES="mubo.player.debug=true".

#include <QLoggingCategory>

namespace mubo {

Q_DECLARE_LOGGING_CATEGORY(playerLog)

} // namespace mubo

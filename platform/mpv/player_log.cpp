/*
 * Defines the category with debug and info messages disabled by default.
 */
#include "platform/mpv/player_log.h"

namespace mubo {

Q_LOGGING_CATEGORY(playerLog, "mubo.player", QtWarningMsg)

} // namespace mubo

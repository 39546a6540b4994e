/*
 * Lists the font families on a second thread, which wait() joins, or the destructor at the latest.
 */
#include "platform/qt/font_database_warmup.h"

#include <QFontDatabase>
#include <QStringList>

namespace mubo::qt {

FontDatabaseWarmup::FontDatabaseWarmup() : thread_([] { QFontDatabase::families(); }) {}

FontDatabaseWarmup::~FontDatabaseWarmup() { wait(); }

void FontDatabaseWarmup::wait()
{
    if (thread_.joinable()) thread_.join();
}

} // namespace mubo::qt

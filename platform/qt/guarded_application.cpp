/*
 * Runs Qt's event delivery inside runCommand once a Dialogs is set, reporting false when a
 * delivery is cut short.
 */
#include "platform/qt/guarded_application.h"

#include "platform/command_guard.h"

namespace mubo::qt {

bool GuardedApplication::notify(QObject* receiver, QEvent* event)
{
    if (!dialogs_) return QApplication::notify(receiver, event);
    bool handled = false;
    runCommand(*dialogs_, [&] { handled = QApplication::notify(receiver, event); });
    return handled;
}

} // namespace mubo::qt

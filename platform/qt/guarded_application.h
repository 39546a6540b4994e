#pragma once

#include "platform/dialogs.h"

#include <QApplication>

namespace mubo::qt {

// Every command of the program starts from an event that Qt delivers here, so
// this is the one place where a command that runs out of memory is ended with
// a message instead of ending the program.
class GuardedApplication : public QApplication {
public:
    GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}
    // Where the message goes; without one (nullptr) events are delivered unguarded.
    void tellShortagesTo(Dialogs* dialogs) { dialogs_ = dialogs; }
    bool notify(QObject* receiver, QEvent* event) override;

private:
    Dialogs* dialogs_ = nullptr;
};

} // namespace mubo::qt

// The Qt tests run the real widgets, which need a QApplication.

#include "platform/qt/guarded_application.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // Also when started by hand or by test discovery: no window is ever shown.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    mubo::qt::GuardedApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

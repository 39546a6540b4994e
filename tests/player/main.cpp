// The player tests need a running Qt application: libmpv's reports reach the
// player as queued calls, and the player's widget needs a QApplication.

#include <QApplication>

#include <gtest/gtest.h>

#include <clocale>

int main(int argc, char** argv)
{
    // Also when started by hand or by test discovery: no window is ever shown.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C"); // libmpv needs it, and Qt has just set the locale
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

// The real window's state and sizes, offscreen: Qt's offscreen platform
// answers maximising and restoring as a window manager does.

#include "tests/qt/window_state_checks.h"

using namespace mubo;
using namespace mubo::test;

TEST(QtWindowState, TheFirstInnerSizeIsTheDesignSize)
{
    QtRun run;
    checkFirstInnerSizeIsTheDesignSize(run);
}

TEST(QtWindowState, CompactStartShrinksToThePlayerOfTheSpreadLayout)
{
    QtRun run;
    checkCompactStartShrinksToThePlayerOfTheSpreadLayout(run);
}

TEST(QtWindowState, LargeAfterACompactStartSpreadsTheListsOverTheMaximisedWindow)
{
    QtRun run;
    checkLargeAfterACompactStartSpreadsTheLists(run);
}

TEST(QtWindowState, TheExternalPlayersCompactStartRestoresToTheLargeView)
{
    QtRun run;
    checkTheExternalPlayersCompactStartRestoresToTheLargeView(run, [](QWidget* top) {
        top->setWindowState((top->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    });
}

// The real window under openbox: what a user of the compact start sees.

#include "tests/qt/window_state_checks.h"

#include <cstdlib>
#include <string>

using namespace mubo;
using namespace mubo::test;

TEST(WindowManager, TheFirstInnerSizeIsTheDesignSize)
{
    QtRun run;
    checkFirstInnerSizeIsTheDesignSize(run);
}

TEST(WindowManager, CompactStartShrinksToThePlayerOfTheSpreadLayout)
{
    QtRun run;
    checkCompactStartShrinksToThePlayerOfTheSpreadLayout(run);
}

TEST(WindowManager, LargeAfterACompactStartSpreadsTheListsOverTheMaximisedWindow)
{
    QtRun run;
    checkLargeAfterACompactStartSpreadsTheLists(run);
}

TEST(WindowManager, TheExternalPlayersCompactStartRestoresToTheLargeView)
{
    QtRun run;
    // As a click on the task bar entry does: the window manager is asked to activate the window.
    checkTheExternalPlayersCompactStartRestoresToTheLargeView(run, [](QWidget* top) {
        const std::string activate = "xdotool windowactivate " + std::to_string(top->winId());
        ASSERT_EQ(std::system(activate.c_str()), 0);
    });
}

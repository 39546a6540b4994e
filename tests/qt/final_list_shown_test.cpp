// On the real window one final-playlist box shows at a time: a redisplay
// that brings List6 back hides List4, which stands at the same place.

#include "tests/qt/qt_fixture.h"

using namespace mubo;
using namespace mubo::test;

TEST(QtFinalListShown, ARedisplayAfterASortShowsList6AndHidesList4)
{
    QtRun run;
    run.drive();
    run.writeFile("mubo.ini", SettingsFile().blackOnWhite().bytes());
    run.writeFile("mubo.kel", songRecord("/m/Band - Intro.mp3", "Band", "Don't know!", " Intro.mp3"));
    run.start();
    for (const char* t : {"b", "a"}) run.form.List4.addItem(t);
    run.dialogs.popupChoices.push_back("sort");
    run.form.List4.userMouseDown(MouseButton::Right);
    run.form.Scan.userClick();
    run.settle();
    EXPECT_TRUE(run.widget("List6")->isVisible());
    EXPECT_FALSE(run.widget("List4")->isVisible());
}

#include "tests/support/scenario.h"

#include <gtest/gtest.h>

using namespace mubo;
using namespace mubo::test;

TEST(StartUp, FirstRunShowsSplashThenWelcomeOverPreferences)
{
    Scenario s;
    s.drive(DriveType::Fixed);
    s.start();
    EXPECT_TRUE(s.form.Frame2.visible());
    EXPECT_TRUE(s.form.Frame1.visible());
}

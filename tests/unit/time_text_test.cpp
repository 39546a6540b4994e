#include "playback/time_text.h"

#include <gtest/gtest.h>

#include <limits>

using namespace mubo;

TEST(MinutesAndSeconds, WholeMinutesThenTheSecondsLeftRoundedHalfToEvenWithoutCarry)
{
    struct Case {
        double seconds;
        const char* text;
    } cases[] = {
        {205.4, "3 : 25"},
        {60, "1 : 0"},
        {45.5, "0 : 46"},  // halfway: to the even 46
        {44.5, "0 : 44"},  // halfway: to the even 44
        {58.5, "0 : 58"},
        {59.5, "0 : 60"},  // no carry into the minutes
        {67, "1 : 7"},
        {0, "0 : 0"},
        {239.6, "3 : 60"},
        {119.99999999999999, "1 : 60"}, // the minutes are counted, not divided and rounded
        {-3.2, "0 :-3"},   // the minus sign stands where the space was
        {-0.4, "0 : 0"},
        {-75, "0 :-75"},   // a negative time has no minutes
        {3600.25, "60 : 0"},
        {60.0 * 40000 + 1, "40000 : 1"}, // beyond a 16-bit count, still right
        {std::numeric_limits<double>::quiet_NaN(), "0 : 0"},
        {std::numeric_limits<double>::infinity(), "0 : 0"},
    };
    for (const Case& c : cases) EXPECT_EQ(minutesAndSeconds(c.seconds), c.text) << c.seconds;
}

// The font database filled on a thread while the user-interface thread goes
// on: fonts asked for meanwhile wait for the fill and come out as without it.
// Each test runs in a process of its own, so the fill is the first one.

#include "platform/qt/font_database_warmup.h"
#include "platform/qt/qt_convert.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>

#include <gtest/gtest.h>

using mubo::Font;
using mubo::qt::FontDatabaseWarmup;
using mubo::qt::toQFont;

TEST(FontDatabaseWarmup, FontsMeasuredDuringTheFillAreTheInstalledOnes)
{
    FontDatabaseWarmup warmup;
    const QFont lists = toQFont(Font{"Times New Roman", 12});
    EXPECT_EQ(QFontInfo(lists).family(), "Liberation Serif");
    EXPECT_GT(QFontMetrics(lists).height(), 0);
    warmup.wait();
    EXPECT_TRUE(QFontDatabase::families().contains("Liberation Serif"));
}

TEST(FontDatabaseWarmup, EndsWithoutBeingWaitedFor)
{
    {
        FontDatabaseWarmup warmup; // its end waits for the fill
    }
    EXPECT_FALSE(QFontDatabase::families().isEmpty());
}

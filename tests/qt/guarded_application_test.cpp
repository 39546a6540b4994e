// An event whose handling runs out of memory ends with a message, and the
// next event is delivered as usual.

#include "platform/command_guard.h"
#include "platform/qt/guarded_application.h"
#include "tests/support/doubles.h"

#include <QEvent>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <new>

using namespace mubo;

namespace {

class GuardedApplicationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The cast yields null unless the running application is a GuardedApplication; the
        // assertion then leaves SetUp before the pointer is used.
        app = dynamic_cast<qt::GuardedApplication*>(QCoreApplication::instance());
        ASSERT_NE(app, nullptr);
        app->tellShortagesTo(&dialogs);
    }
    void TearDown() override
    {
        // The application outlives the fixture, so it must let go of dialogs before that member is
        // destroyed. TearDown also runs after a failed SetUp, hence the null check.
        if (app) app->tellShortagesTo(nullptr);
    }

    qt::GuardedApplication* app = nullptr;
    test::ScriptedDialogs dialogs;
};

} // namespace

TEST_F(GuardedApplicationTest, AClickWhoseCommandRunsOutOfMemoryEndsWithAMessage)
{
    QPushButton button("Go");
    button.resize(80, 30);
    button.show();
    int clicks = 0;
    bool exhaust = true;
    QObject::connect(&button, &QPushButton::clicked, [&] {
        // Counted before the throw, so the first click registers even though its handler never
        // finishes.
        ++clicks;
        if (exhaust) throw std::bad_alloc();
    });

    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(dialogs.texts(), std::vector<std::string>{kOutOfMemoryMessage});

    exhaust = false;
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(clicks, 2);
    // Still the one message from the first click: the second was handled without a shortage.
    EXPECT_EQ(dialogs.texts().size(), 1u);
}
